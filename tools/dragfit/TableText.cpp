#include "dragfit/TableText.h"

#include <charconv>

namespace ballistics::dragfit {

namespace {

// CR LF is the line end of drag table files: to a reader that keeps to the file format strictly,
// a line feed alone joins the numbers on either side into one.
constexpr const char* lineEnd = "\r\n";

}  // namespace

std::string shortestNumberText(double value) {
    char digits[64];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    std::string text(digits, result.ptr);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

std::string dragTableText(const std::vector<TableBand>& bands) {
    std::string text = std::to_string(bands.size()) + lineEnd;
    for (const TableBand& band : bands) {
        text += shortestNumberText(band.thresholdFps);
        text += ", ";
        text += shortestNumberText(band.dragA);
        text += ", ";
        text += shortestNumberText(band.dragM);
        text += lineEnd;
    }
    return text;
}

}  // namespace ballistics::dragfit
