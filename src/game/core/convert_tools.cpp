/*
 * Converts between texts and numbers, lists, dictionaries and colours, and shortens numbers for
 * display. The readers of plain numbers split a text and send each part through Parse, which
 * throws on a part it cannot read. Big numbers go through BigInteger instead, with the scientific
 * form scaled in two steps. The functions keep no state between calls.
 */
#include "game/core/convert_tools.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "game/core/utility.h"

namespace ConvertTools {

namespace {

constexpr std::string_view Base64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

[[noreturn]] void ThrowUnreadable(std::string_view text, std::string_view expected) {
    throw std::invalid_argument(fmt::format("\"{}\" is no {}", text, expected));
}

std::optional<bool> ParseBool(std::string_view text) {
    const std::string word = Utility::ToLower(Trim(text));
    return word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt;
}

std::optional<std::uint8_t> ParseByte(std::string_view text) {
    const std::optional<int> number = ParseInt(text);
    // The range is checked before narrowing, since 256 would otherwise wrap to 0.
    if (!number || *number < 0 || *number > UINT8_MAX) return std::nullopt;
    return static_cast<std::uint8_t>(*number);
}

template <class T>
List<T> ParseEach(std::span<const std::string> parts) {
    List<T> values;
    for (const std::string& part : parts) values.push_back(Parse<T>(part));
    return values;
}

template <class T, std::size_t Count>
std::array<T, Count> ParseComponents(std::span<const std::string> parts) {
    std::array<T, Count> components{};
    // Parts beyond Count are ignored, and components without a part keep the 0 they were
    // initialised with.
    for (std::size_t i = 0; i < std::min(Count, parts.size()); ++i) components[i] = Parse<T>(parts[i]);
    return components;
}

// Takes the mantissa to a whole number of 10^-5 steps, then shifts by the rest of the exponent:
// 1.5E+20 becomes 150000 times 10^15.
BigInteger FromScientific(std::string_view mantissa, std::string_view exponent) {
    constexpr int Decimals = 5;
    // Shifted as text: multiplying would leave 1.15 just short of 115000.
    const double shifted = Parse<double>(fmt::format("{}E{}", Trim(mantissa), Decimals));
    // Further decimals are cut, so 1.234567 gives 123456. The fixed format writes no exponent,
    // which TryParse would refuse.
    const std::optional<BigInteger> whole = BigInteger::TryParse(fmt::format("{:.0f}", std::trunc(shifted)));
    const int power = Parse<int>(exponent);
    if (!whole || power < 0) ThrowUnreadable(fmt::format("{}E+{}", mantissa, exponent), "number");
    // For a power below 5 this shift is negative and drops the fraction: 1.5E+0 gives 150000, then
    // 1.
    return whole->TimesPowerOfTen(power - Decimals);
}

} // namespace

template <Scalar T>
T Parse(std::string_view text) {
    std::optional<T> value;
    if constexpr (std::same_as<T, bool>) value = ParseBool(text);
    if constexpr (std::same_as<T, std::uint8_t>) value = ParseByte(text);
    if constexpr (std::same_as<T, int>) value = ParseInt(text);
    if constexpr (std::same_as<T, std::int64_t>) value = ParseLong(text);
    if constexpr (std::same_as<T, float>) value = ParseFloat(text);
    if constexpr (std::same_as<T, double>) value = ParseDouble(text);
    if (!value) ThrowUnreadable(text, TypeName<T>());
    return *value;
}

// The body of Parse is visible only here, so other files link against these instantiations. A new
// Scalar type needs a branch above and a line here.
template bool Parse<bool>(std::string_view);
template std::uint8_t Parse<std::uint8_t>(std::string_view);
template int Parse<int>(std::string_view);
template std::int64_t Parse<std::int64_t>(std::string_view);
template float Parse<float>(std::string_view);
template double Parse<double>(std::string_view);

int Summation(std::span<const int> numbers) {
    // The wide sum keeps partial sums from overflowing; a total outside int's range wraps in the
    // cast.
    std::int64_t sum = 0;
    for (const int number : numbers) sum += number;
    return static_cast<int>(sum);
}

std::string NumToString(const BigInteger& num, bool round) {
    try {
        // Each unit covers three digits: 12345 has five, so its unit is 1. Zero and negative
        // numbers get unit 0 and are shown without a suffix.
        const int unit = num.IsPositive() ? (num.DigitCount() - 1) / 3 : 0;
        // The shift leaves one digit more than the unit needs, and dividing by 10 makes it the
        // decimal: 12345 becomes 123, then 12.3. The shift truncates, so 12399 also shows 12.3.
        const float value = unit == 0 ? Parse<float>(num.ToString())
                                      : Parse<float>(num.TimesPowerOfTen(1 - 3 * unit).ToString()) / 10;
        return ToText(round ? Round(value) : value) + Getflag(unit);
    } catch (const std::exception& failure) {
        Log::Error("解析出错  " + num.ToString() + " msg: " + failure.what());
        return {};
    }
}

std::string Getflag(int index) {
    constexpr std::string_view Named = "KMBT";
    constexpr int FirstDoubled = 5;
    constexpr int Last = 26;
    if (index < 1 || index > Last) return {};
    // 1 to 4 take a single letter; from 5 on the letter is doubled, starting at "aa".
    if (index < FirstDoubled) return {Named[index - 1]};
    const char letter = static_cast<char>('a' + index - FirstDoubled);
    return {letter, letter};
}

std::string GetChineseflag(int index) {
    constexpr std::array Prefixes{"", "十", "百", "千"};
    constexpr std::array Units{"", "万", "亿", "兆", "京", "垓", "秭", "穰", "沟"};
    if (index < 2 || index > 34) return {};
    // Units step by 10^4 and prefixes fill the powers between: index 4 is 10^5, so 5 % 4 picks 十
    // and 5 / 4 picks 万. The limit of 34 gives power 35, which reaches the last entry of both
    // tables.
    const int power = index + 1;
    return std::string(Prefixes[power % 4]) + Units[power / 4];
}

std::string NumberToLuomaNumber(int num) {
    constexpr std::array Numerals{"Ⅰ", "Ⅱ", "Ⅲ", "Ⅳ", "Ⅴ", "Ⅵ", "Ⅶ", "Ⅷ", "Ⅸ"};
    return num >= 1 && num <= std::ssize(Numerals) ? Numerals[num - 1] : "";
}

// A number outside 1 to 9 leaves its side of the dash empty.
std::string LevelShow(int dalevel, int minilevel) {
    return NumberToLuomaNumber(dalevel) + "-" + NumberToLuomaNumber(minilevel);
}

std::string ToBase64(std::string_view text) {
    std::string encoded;
    unsigned bits = 0;
    int held = 0;
    for (const unsigned char byte : text) {
        // held counts the low bits not written yet; older bits stay above them and are masked off
        // when a digit is taken.
        bits = bits << 8 | byte;
        for (held += 8; held >= 6; held -= 6) encoded += Base64Digits[bits >> (held - 6) & 63];
    }
    // The leftover bits are filled with zeros on the right: "A" writes Q, keeps the bits 01, which
    // become another Q, and is padded to "QQ==".
    if (held > 0) encoded += Base64Digits[bits << (6 - held) & 63];
    while (encoded.size() % 4 != 0) encoded += '=';
    return encoded;
}

std::string FromBase64(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](unsigned char letter) { return std::isspace(letter); });
    // When nothing but padding is there, npos + 1 wraps to 0, which is the right length.
    const std::size_t length = digits.find_last_not_of('=') + 1;
    if (digits.size() % 4 != 0 || digits.size() - length > 2) ThrowUnreadable(text, "Base64");
    digits.resize(length);

    std::string decoded;
    unsigned bits = 0;
    int held = 0;
    for (const char digit : digits) {
        const std::size_t value = Base64Digits.find(digit);
        if (value == std::string_view::npos) ThrowUnreadable(text, "Base64");
        bits = bits << 6 | static_cast<unsigned>(value);
        // Bits left at the end are dropped: the two digits of "QQ==" carry 12 bits, of which 8
        // make the byte.
        for (held += 6; held >= 8; held -= 8) decoded += static_cast<char>(bits >> (held - 8));
    }
    return decoded;
}

BigInteger ParseToBigInteger(std::string_view text) {
    if (const std::optional<BigInteger> plain = BigInteger::TryParse(text)) return *plain;
    constexpr std::string_view Exponent = "E+";
    const std::size_t at = text.find(Exponent);
    // The first and the last match must coincide, so a text with two exponents is refused.
    if (at != std::string_view::npos && at == text.rfind(Exponent)) {
        return FromScientific(text.substr(0, at), text.substr(at + Exponent.size()));
    }
    Log::Error(std::string(text) + "  解析成BigInteger失败");
    return 0;
}

List<BigInteger> ConvertStringToBigInts(std::string_view text) {
    List<BigInteger> numbers;
    for (const std::string& part : Split(text, "|")) numbers.push_back(ParseToBigInteger(part));
    return numbers;
}

List<int> ConvertStringToINTs(std::string_view text) {
    const List<std::string> parts = Split(text, "|");
    // This tells a placeholder text from a broken list: "abc" gives no numbers, while "1|abc"
    // throws.
    if (parts.Count() == 1 && !ParseInt(text)) return {};
    return ParseEach<int>(parts);
}

List<float> ConvertStringToFLOATs(std::string_view text) {
    return ParseEach<float>(Split(text, "|"));
}

List<int> ConvertStringArrayToIntArray(std::span<const std::string> texts) {
    return ParseEach<int>(texts);
}

Dictionary<std::string, int> ConvertStringToDic_S_I(std::string_view text) {
    Dictionary<std::string, int> map;
    for (const std::string& part : Split(text, "|")) {
        const List<std::string> pieces = Split(part, "=");
        // "a=1|b" keeps only a, but a pair whose value is no integer still throws.
        if (pieces.Count() == 2) map.Add(pieces[0], Parse<int>(pieces[1]));
    }
    return map;
}

Int3 ConvertStringToINT3(std::string_view text) {
    return ParseComponents<int, 3>(Split(text, "|"));
}

Int4 ConvertStringToINT4(std::string_view text) {
    return ParseComponents<int, 4>(Split(text, "|"));
}

Color32 ConvertStringToColor32(std::string_view text) {
    // A text of three parts leaves alpha at 0.
    const auto [r, g, b, a] = ParseComponents<std::uint8_t, 4>(Split(text, "|"));
    return {r, g, b, a};
}

Vec3 ConvertStringArrayToVector3(std::span<const std::string> texts) {
    const auto [x, y, z] = ParseComponents<float, 3>(texts);
    return {x, y, z};
}

} // namespace ConvertTools

namespace Varn::Util::ConvertTools {

void WarnOfSkipped(const std::string& part) {
    Log::Warning(part + "    Parse失败");
}

Vec3 GetIntersectWithLineAndPlane(Vec3 point, Vec3 direction, Vec3 planeNormal, Vec3 planePoint) {
    const Vec3 along = Normalize(direction);
    // The quotient is the signed distance along the unit direction, so the point may lie behind
    // the start. The normal's length cancels out. The direction must not be parallel to the plane,
    // or the divisor is 0. From height 10 straight down to a floor at 0 it is -10 / -1 = 10.
    return point + along * (Dot(planePoint - point, planeNormal) / Dot(along, planeNormal));
}

} // namespace Varn::Util::ConvertTools
