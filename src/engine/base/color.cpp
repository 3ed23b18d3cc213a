/*
 * Converts colours between floats, bytes and hex text, and blends them. Float parts may leave the
 * range from 0 to 1, as when two colours are added, so ToColor32 clamps them.
 */
#include "engine/base/color.h"

#include <algorithm>
#include <cmath>

#include "engine/base/numbers.h"

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Lets ParseColor tell a bad character from the digit 0.
    return -1;
}

/// The light that the screen gives off for a colour, from 0 to 1, as the eye weighs its three parts.
float Luminance(Color color) {
    const auto linear = [](float channel) {
        // Undoes the sRGB curve, which is straight near black and a power above that: 0.5 becomes
        // about 0.214.
        return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
}

} // namespace

Color ToColor(Color32 bytes) {
    return {bytes.r / 255.f, bytes.g / 255.f, bytes.b / 255.f, bytes.a / 255.f};
}

Color32 ToColor32(Color color) {
    // Clamping comes before the cast, so 1.2 gives 255 and does not wrap round.
    const auto byte = [](float value) { return static_cast<std::uint8_t>(RoundToInt(Clamp01(value) * 255)); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

float ContrastRatio(Color a, Color b) {
    const auto [darker, lighter] = std::minmax(Luminance(a), Luminance(b));
    return (lighter + 0.05f) / (darker + 0.05f);
}

Color Lerp(Color from, Color to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

std::optional<Color> ParseColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return {};
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    // Half the length, rounded down, is the number of digit pairs: 3 for 7 characters, 4 for 9.
    // With 3 pairs the opacity keeps its 255.
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        const int high = HexDigit(text[2 * i + 1]);
        const int low = HexDigit(text[2 * i + 2]);
        if (high < 0 || low < 0) return {};
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return ToColor({bytes[0], bytes[1], bytes[2], bytes[3]});
}

} // namespace engine
