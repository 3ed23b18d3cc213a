#pragma once

// In a list text "|" stands between the elements, and "=" between a key and its value.

#include <array>

#include "game/core/big_integer.h"
#include "game/prelude.h"

/// Conversions between texts and numbers, lists and colours. A text that does not parse throws, unless a
/// function says otherwise.
namespace ConvertTools {

using Int3 = std::array<int, 3>;
using Int4 = std::array<int, 4>;
/// By column, then row.
template <class T>
using Matrix3x3 = std::array<std::array<T, 3>, 3>;

// Lists

/// One element at random. The list must not be empty.
template <class T>
T GetRamdom(const List<T>& list) {
    return list[Random::Range(0, list.Count())];
}

template <class Range, class T>
bool Contains(const Range& array, const T& value) {
    for (const auto& element : array) {
        if (element == value) return true;
    }
    return false;
}

int Summation(std::span<const int> numbers);

template <class T>
T GetByIndex(const Matrix3x3<T>& matrix, int index) {
    return matrix.at(index / 3).at(index % 3);
}

template <class T>
void SetByIndex(Matrix3x3<T>& matrix, int index, std::type_identity_t<T> value) {
    matrix.at(index / 3).at(index % 3) = value;
}

// To text

/// A short form with one decimal, or with none when `round` is set: 12345 is "12.3K". A failure is logged and
/// gives the empty text.
std::string NumToString(const BigInteger& num, bool round);
/// The suffix for 1000^index, from "K" for 1 to "vv" for 26; otherwise empty.
std::string Getflag(int index);
/// The Chinese unit for 10^(index + 1), for 2 to 34; otherwise empty.
std::string GetChineseflag(int index);
/// The Roman numeral for 1 to 9; otherwise empty.
std::string NumberToLuomaNumber(int num);
std::string LevelShow(int dalevel, int minilevel);

template <class Range>
std::string ToStringAll(const Range& elements) {
    std::string text;
    for (const auto& element : elements) text += ToText(element) + "|";
    text.erase(text.find_last_not_of('|') + 1);
    return text;
}

template <class K, class V>
std::string DicTostring(const Dictionary<K, V>& map) {
    List<std::string> pairs;
    for (const auto& [key, value] : map) pairs.push_back(ToText(key) + "=" + ToText(value));
    return Join(pairs, "|");
}

std::string ToBase64(std::string_view text);
std::string FromBase64(std::string_view text);

// From text

/// The types that Parse reads.
template <class T>
concept Scalar = std::same_as<T, bool> || std::same_as<T, std::uint8_t> || std::same_as<T, int> ||
                 std::same_as<T, std::int64_t> || std::same_as<T, float> || std::same_as<T, double>;

template <Scalar T>
T Parse(std::string_view text);

/// Also reads the form "1.5E+20", to five decimals. Any other text is logged and gives 0.
BigInteger ParseToBigInteger(std::string_view text);
List<BigInteger> ConvertStringToBigInts(std::string_view text);

/// A lone part that is no number gives the empty list.
List<int> ConvertStringToINTs(std::string_view text);
List<float> ConvertStringToFLOATs(std::string_view text);
List<int> ConvertStringArrayToIntArray(std::span<const std::string> texts);
/// Skips the parts that are not pairs.
Dictionary<std::string, int> ConvertStringToDic_S_I(std::string_view text);

// Missing parts leave 0.
Int3 ConvertStringToINT3(std::string_view text);
Int4 ConvertStringToINT4(std::string_view text);
Color32 ConvertStringToColor32(std::string_view text);
Vec3 ConvertStringArrayToVector3(std::span<const std::string> texts);

} // namespace ConvertTools

/// The forgiving forms for any element type: what does not parse is skipped with a warning.
namespace Varn::Util::ConvertTools {

using ::ConvertTools::Contains;
using ::ConvertTools::DicTostring;
using ::ConvertTools::Summation;

template <class T>
std::string ListTostring(const List<T>& list) {
    return ::ConvertTools::ToStringAll(list);
}

/// Reads a text, a scalar, or a class with a static Parse. Failure leaves the default value.
template <class T>
bool TryParse(const std::string& text, T& value) {
    value = T{};
    try {
        if constexpr (std::same_as<T, std::string>) {
            value = text;
        } else if constexpr (::ConvertTools::Scalar<T>) {
            value = ::ConvertTools::Parse<T>(text);
        } else if constexpr (requires { T::Parse(text); }) {
            value = T::Parse(text);
        } else {
            Log::Error(TypeOf<T>().name + "类型没有对应Parse(string)函数,转换失败");
            return false;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void WarnOfSkipped(const std::string& part);

template <class T>
List<T> ConvertStringToList(std::string_view text) {
    List<T> list;
    if (text.empty()) return list;
    for (const std::string& part : Split(text, "|")) {
        if (T value; TryParse(part, value)) {
            list.push_back(std::move(value));
        } else {
            WarnOfSkipped(part);
        }
    }
    return list;
}

template <class K, class V>
Dictionary<K, V> ConvertStringToDic(std::string_view text) {
    Dictionary<K, V> map;
    for (const std::string& part : Split(text, "|")) {
        const List<std::string> pieces = Split(part, "=");
        if (pieces.Count() != 2) continue;
        K key;
        V value;
        if (TryParse(pieces[0], key) && TryParse(pieces[1], value)) {
            map.Add(key, std::move(value));
        } else {
            WarnOfSkipped(part);
        }
    }
    return map;
}

Vec3 GetIntersectWithLineAndPlane(Vec3 point, Vec3 direction, Vec3 planeNormal, Vec3 planePoint);

} // namespace Varn::Util::ConvertTools
