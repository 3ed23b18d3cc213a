/*
 * Works on SVG as plain text, without building a tree. Attribute returns views into the tag it was
 * given, and the two rewriting helpers use such a view's distance from the tag's start to know
 * where to edit. Simplified cuts the text at each "<", edits the pieces one by one and joins them
 * again.
 */
#include "engine/render/svg.h"

#include <cctype>

#include "engine/base/color.h"
#include "engine/base/text.h"

namespace engine::svg {

namespace {

void WriteFractionsAsPercentages(std::string& tag) {
    // With userSpaceOnUse the numbers are coordinates and not fractions, so they must stay.
    if (Attribute(tag, "gradientUnits") == "userSpaceOnUse") return;
    for (const std::string_view name : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
        const std::string_view value = Attribute(tag, name);
        if (const std::optional<float> fraction = ParseFloat(value)) {
            // "0.5" becomes "50%". The edit can move the tag's text, so each turn of the loop
            // looks its attribute up afresh.
            tag.replace(value.data() - tag.data(), value.size(), ToText(*fraction * 100) + "%");
        }
    }
}

void SplitOffOpacity(std::string& tag, std::string_view colorName, const std::string& opacityName) {
    constexpr std::size_t OpaqueLength = std::string_view("#RRGGBB").size();
    const std::string_view value = Attribute(tag, colorName);
    // Only a value longer than "#RRGGBB" can carry opacity: "#FF000080" becomes "#FF0000" with an
    // opacity of about 0.5.
    const std::optional<Color> color = value.size() > OpaqueLength ? ParseColor(value) : std::nullopt;
    if (!color) return;

    const std::size_t start = value.data() - tag.data();
    // The insertion comes first because it lies behind the digits to erase and so leaves their
    // position alone. The extra 1 steps over the closing quote.
    tag.insert(start + value.size() + 1, " " + opacityName + "=\"" + ToText(color->a) + "\"");
    tag.erase(start + OpaqueLength, 2);
}

} // namespace

std::string_view RootTag(std::string_view text) {
    const std::size_t start = text.find("<svg");
    // Without a closing ">" the length is huge, and substr then stops at the end of the text.
    return start == text.npos ? std::string_view() : text.substr(start, text.find('>', start) - start);
}

std::string_view Attribute(std::string_view tag, std::string_view name) {
    const std::string opening = std::string(name) + "=";
    // Starting at 1 guarantees a character before the match. That character must be a space, or
    // "width" would also be found inside "stroke-width".
    for (std::size_t at = tag.find(opening, 1); at != tag.npos; at = tag.find(opening, at + 1)) {
        const std::size_t quote = at + opening.size();
        if (!std::isspace(static_cast<unsigned char>(tag[at - 1])) || quote >= tag.size()) continue;
        const std::size_t end = tag.find(tag[quote], quote + 1);
        return end == tag.npos ? std::string_view() : tag.substr(quote + 1, end - quote - 1);
    }
    return {};
}

std::string Simplified(std::string_view text) {
    List<std::string> tags = Split(text, "<");
    for (std::string& tag : tags) {
        if (tag.starts_with("linearGradient") || tag.starts_with("radialGradient"))
            WriteFractionsAsPercentages(tag);
        SplitOffOpacity(tag, "fill", "fill-opacity");
        SplitOffOpacity(tag, "stroke", "stroke-opacity");
        SplitOffOpacity(tag, "stop-color", "stop-opacity");
    }
    return Join(tags, "<");
}

} // namespace engine::svg
