/*
 * Builds, parses and shifts whole numbers held as a sign and a string of decimal digits.
 */
#include "game/core/big_integer.h"

#include "engine/base/text.h"

BigInteger::BigInteger(long long value)
    : negative(value < 0), digits(std::to_string(value), negative ? 1 : 0) {}

std::optional<BigInteger> BigInteger::TryParse(std::string_view text) {
    text = engine::Trim(text);
    const bool minus = text.starts_with('-');
    if (minus || text.starts_with('+')) text.remove_prefix(1);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;

    BigInteger number;
    // Leading zeros go, so 007 equals 7; zeros alone keep the default, so -0 equals 0.
    if (const std::size_t first = text.find_first_not_of('0'); first != std::string_view::npos) {
        number.negative = minus;
        number.digits = text.substr(first);
    }
    return number;
}

BigInteger BigInteger::TimesPowerOfTen(int exponent) const {
    // Such a shift drops every digit, as 123 by -3 does; the resize below needs at least one left.
    if (digits == "0" || exponent <= -DigitCount()) return 0;
    BigInteger shifted = *this;
    shifted.digits.resize(digits.size() + exponent, '0');
    return shifted;
}
