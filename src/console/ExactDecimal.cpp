#include "console/ExactDecimal.h"

#include "console/DigitCarry.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace ballistics {

namespace {

// A whole number in limbs of nine decimal digits, least significant first.
using DecimalLimbs = std::vector<std::uint32_t>;
constexpr std::uint32_t limbBase = 1'000'000'000;
constexpr int limbDigits = 9;

// The largest powers of 2 and 5 whose product with a limb stays inside 64 bits.
constexpr std::uint32_t twoToThe31 = 2'147'483'648U;
constexpr std::uint32_t fiveToThe13 = 1'220'703'125U;

DecimalLimbs limbsOf(std::uint64_t value) {
    DecimalLimbs limbs;
    do {
        limbs.push_back(static_cast<std::uint32_t>(value % limbBase));
        value /= limbBase;
    } while (value != 0);
    return limbs;
}

void multiply(DecimalLimbs& limbs, std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product % limbBase);
        carry = product / limbBase;
    }
    while (carry != 0) {
        limbs.push_back(static_cast<std::uint32_t>(carry % limbBase));
        carry /= limbBase;
    }
}

// Multiplies by base^count, taking the factor in the largest steps that fit.
void multiplyByPower(DecimalLimbs& limbs, std::uint32_t base, int count) {
    const std::uint32_t step = base == 2 ? twoToThe31 : fiveToThe13;
    const int stepCount = base == 2 ? 31 : 13;
    for (; count >= stepCount; count -= stepCount) multiply(limbs, step);
    std::uint32_t rest = 1;
    for (; count > 0; --count) rest *= base;
    multiply(limbs, rest);
}

std::string textOf(const DecimalLimbs& limbs) {
    std::string text = std::to_string(limbs.back());
    for (auto limb = limbs.rbegin() + 1; limb != limbs.rend(); ++limb) {
        const std::string part = std::to_string(*limb);
        text.append(static_cast<std::size_t>(limbDigits) - part.size(), '0').append(part);
    }
    return text;
}

}  // namespace

int ExactDecimal::digitAt(int power) const {
    if (power < powerOfLast || power > powerOfFirst()) return 0;
    return digits[static_cast<std::size_t>(powerOfFirst() - power)] - '0';
}

ExactDecimal ExactDecimal::roundedAt(int power) const {
    if (power <= powerOfLast) return *this;
    const bool roundUp = digitAt(power - 1) >= 5;
    ExactDecimal rounded;
    rounded.powerOfLast = power;
    if (powerOfFirst() >= power)
        rounded.digits = digits.substr(0, static_cast<std::size_t>(powerOfFirst() - power + 1));
    if (roundUp) {
        if (rounded.digits.empty()) rounded.digits.push_back('0');
        addOneToLastDigit(rounded.digits);
    }
    const std::size_t lastNonZero = rounded.digits.find_last_not_of('0');
    if (lastNonZero == std::string::npos) return {"0", 0};
    rounded.powerOfLast += static_cast<int>(rounded.digits.size() - 1 - lastNonZero);
    rounded.digits.resize(lastNonZero + 1);
    return rounded;
}

ExactDecimal exactDecimal(double magnitude) {
    if (magnitude == 0) return {"0", 0};
    // magnitude = mantissa * 2^binaryPower with a whole mantissa of at most 53 bits; a
    // subnormal value has fewer bits, and frexp still returns them exactly.
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int binaryPower = exponent - 53;
    while (mantissa % 2 == 0 && binaryPower < 0) {
        mantissa /= 2;
        ++binaryPower;
    }

    // m * 2^-k is m * 5^k / 10^k: the fraction becomes a whole number and a decimal point.
    DecimalLimbs limbs = limbsOf(mantissa);
    ExactDecimal exact;
    if (binaryPower >= 0) {
        multiplyByPower(limbs, 2, binaryPower);
    } else {
        multiplyByPower(limbs, 5, -binaryPower);
        exact.powerOfLast = binaryPower;
    }
    exact.digits = textOf(limbs);
    const std::size_t lastNonZero = exact.digits.find_last_not_of('0');
    exact.powerOfLast += static_cast<int>(exact.digits.size() - 1 - lastNonZero);
    exact.digits.resize(lastNonZero + 1);
    return exact;
}

}  // namespace ballistics
