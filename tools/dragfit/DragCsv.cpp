/*
 * Turns CSV text into checked drag points, one line at a time. The reading loop cuts off a line,
 * trims it, splits it at its comma and passes it to a reader object, which compares it with the
 * point accepted before it and stores it. The first problem ends the reading with a DragFitError
 * that names the source and, where there is one, the line. The check on the number of points has
 * to wait until all lines are in.
 */
#include "dragfit/DragCsv.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace ballistics::dragfit {

namespace {

// The views point into the caller's text, so a line is usable only as long as that text lives.
struct CsvLine {
    std::string_view text;  // without blanks at either end
    std::string_view speedText;
    std::string_view cdText;
    int number = 0;
};

std::string_view trimmed(std::string_view text) {
    // Counting '\r' as a blank is what makes CR LF files work, since lines are cut at '\n' only.
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The whole field must be one finite number; from_chars alone would also take "inf" and "nan".
std::optional<double> fieldNumber(std::string_view field) {
    // from_chars accepts no leading plus, so one is dropped here; "+-5" keeps its plus and is
    // refused.
    if (field.size() > 1 && field.front() == '+' && field[1] != '-') field.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
    // The end pointer catches trailing text: "0.9x" parses as 0.9 but stops before the x.
    if (result.ec != std::errc() || result.ptr != field.data() + field.size()) return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::string notTwoNumbers(std::string_view lineText) {
    return "not two numbers separated by a comma: \"" + std::string(lineText) + "\"";
}

class PointReader {
public:
    PointReader(std::string_view sourceName, std::string_view speedName)
        : sourceName_(sourceName), speedName_(speedName) {}

    // Line number 0 stands for the input as a whole and leaves the number out: "g7.csv:4: ..."
    // against "g7.csv: ...". Callers rely on it not returning.
    [[noreturn]] void fail(int lineNumber, const std::string& problem) const {
        std::string message(sourceName_);
        if (lineNumber > 0) message += ":" + std::to_string(lineNumber);
        throw DragFitError(message + ": " + problem);
    }

    void add(const CsvLine& line) {
        const std::optional<double> speed = fieldNumber(line.speedText);
        const std::optional<double> cd = fieldNumber(line.cdText);
        // Has to come first, as the checks below dereference both numbers.
        if (!speed || !cd) fail(line.number, notTwoNumbers(line.text));
        if (*speed < 0)
            fail(line.number, std::string(speedName_) + " " + std::string(line.speedText) +
                                  " is below 0");
        // An equal speed is refused too: fitBands divides by the logarithm of the ratio of
        // adjacent speeds, which would be 0.
        if (!points_.empty() && *speed <= points_.back().speed)
            fail(line.number, std::string(speedName_) + " " + std::string(line.speedText) +
                                  " is not above " + std::string(speedName_) + " " +
                                  std::string(lastSpeedText_) + " of line " +
                                  std::to_string(lastLine_));
        if (*cd < 0) fail(line.number, "Cd " + std::string(line.cdText) + " is negative");
        // A point without drag lies on no power law of positive coefficient.
        if (*cd == 0 && *speed > 0)
            fail(line.number, "Cd at " + std::string(speedName_) + " " +
                                  std::string(line.speedText) + " is 0");
        points_.push_back({*speed, *cd});
        lastLine_ = line.number;
        // Kept as written in the input, so the message can quote "0.90" and not a reformatted
        // number.
        lastSpeedText_ = line.speedText;
    }

    // Speeds rise strictly from 0, so at most the first point is at rest; an input that starts at
    // speed 0 needs three points.
    std::vector<DragPoint> finish() const {
        int moving = 0;
        for (const DragPoint& point : points_)
            if (point.speed > 0) ++moving;
        if (moving < 2)
            fail(0, "fewer than two points with " + std::string(speedName_) + " above 0");
        return points_;
    }

private:
    std::string_view sourceName_;
    std::string_view speedName_;
    std::vector<DragPoint> points_;
    int lastLine_ = 0;
    std::string_view lastSpeedText_;
};

}  // namespace

std::vector<DragPoint> readDragCsv(std::string_view text, std::string_view sourceName,
                                   std::string_view speedName) {
    PointReader reader(sourceName, speedName);
    bool headerAllowed = true;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // For a last line without a line end, `end` is npos and substr takes the rest.
        const std::string_view rawLine = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Empty lines count as well, so the numbers in messages match an editor's.
        ++lineNumber;

        const std::string_view lineText = trimmed(rawLine);
        if (lineText.empty()) continue;
        const std::size_t comma = lineText.find(',');
        if (comma == std::string_view::npos || lineText.find(',', comma + 1) != std::string_view::npos)
            reader.fail(lineNumber, notTwoNumbers(lineText));
        const CsvLine line{lineText, trimmed(lineText.substr(0, comma)),
                           trimmed(lineText.substr(comma + 1)), lineNumber};
        // Both fields must fail to parse for a header; "mach,0.3" is reported as an error. Only
        // the first line that isn't empty gets this chance.
        if (headerAllowed && !fieldNumber(line.speedText) && !fieldNumber(line.cdText)) {
            headerAllowed = false;
            continue;
        }
        headerAllowed = false;
        reader.add(line);
    }
    return reader.finish();
}

}  // namespace ballistics::dragfit
