/*
 * Formats a number into a fixed-width field followed by the template's unit text. The template is
 * split into field and literal, the magnitude is rounded in exact decimal, and its digits are then
 * cut at the point, signed, and padded or marked as too wide.
 */
#include "console/UsingField.h"

#include "console/ExactDecimal.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ballistics {

std::string usingFieldText(std::string_view templateText, double value) {
    const std::size_t fieldStart = templateText.find_first_of("#.");
    const std::size_t fieldEnd = templateText.find_first_not_of("#.", fieldStart);
    const std::string_view field = templateText.substr(fieldStart, fieldEnd - fieldStart);
    // The template needs text after its field: with none, fieldEnd is npos and this substr throws.
    const std::string_view literal = templateText.substr(fieldEnd);
    const std::size_t point = field.find('.');
    const int decimals = point == std::string_view::npos
                             ? 0
                             : static_cast<int>(field.size() - point - 1);

    // Halves round away from zero on the exact decimal expansion of the value; then the whole
    // part and the kept places.
    const ExactDecimal rounded = exactDecimal(std::fabs(value)).roundedAt(-decimals);
    std::string digits;
    for (int power = std::max(rounded.powerOfFirst(), 0); power >= -decimals; --power)
        digits.push_back(static_cast<char>('0' + rounded.digitAt(power)));
    std::string integerPart = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    const std::size_t firstNonZero = integerPart.find_first_not_of('0');
    integerPart = firstNonZero == std::string::npos ? "0" : integerPart.substr(firstNonZero);
    std::string number = integerPart;
    if (decimals > 0)
        number.append(1, '.').append(digits, digits.size() - static_cast<std::size_t>(decimals));
    if (value < 0) number.insert(0, 1, '-');

    // In the five places of "###.#", 12.34 becomes " 12.3", while 1234.5 has six characters and
    // becomes "%1234.5". A minus sign takes a place too.
    if (number.size() <= field.size())
        number = std::string(field.size() - number.size(), ' ') + number;
    else
        number.insert(0, 1, '%');
    return number + std::string(literal);
}

}  // namespace ballistics
