#pragma once

#include <optional>
#include <string>
#include <string_view>

/// A whole number of any size, for showing. It is kept in decimal, since all it does is shift by powers of
/// ten.
class BigInteger {
public:
    BigInteger(long long value = 0);

    /// Digits with an optional sign, and blanks around them.
    static std::optional<BigInteger> TryParse(std::string_view text);

    bool IsPositive() const { return !negative && digits != "0"; }
    int DigitCount() const { return static_cast<int>(digits.size()); }
    /// This times 10^exponent, truncated toward zero.
    BigInteger TimesPowerOfTen(int exponent) const;

    std::string ToString() const { return negative ? "-" + digits : digits; }
    bool operator==(const BigInteger&) const = default;

private:
    bool negative = false;
    /// Without leading zeros.
    std::string digits;
};
