#pragma once

#include <string>

namespace ballistics {

// Adds one to the last of a string of decimal digits, carrying through nines. Returns true when
// the carry ran past the first digit, which leaves a "1" in front of all zeros.
inline bool addOneToLastDigit(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

}  // namespace ballistics
