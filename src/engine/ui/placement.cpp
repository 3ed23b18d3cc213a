/*
 * Reads anchors, points and insets from content, and does the sums on rectangles and frames that
 * place widgets on the screen. The ReadLiteral overloads share two helpers: NumbersIn yields the
 * numbers in a value and FindPreset looks up a name, and each comes back empty when the value is
 * of the other kind. An overload that can use neither throws and leaves its target unchanged.
 */
#include "engine/ui/placement.h"

#include <algorithm>
#include <glm/common.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace engine {

namespace {

struct Preset {
    std::string_view name;
    Vec2 min;
    Vec2 max;
};

constexpr Preset Presets[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"left", {0, 0.5f}, {0, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}},
    {"top", {0.5f, 1}, {0.5f, 1}},
    {"bottom", {0.5f, 0}, {0.5f, 0}},
    {"top-left", {0, 1}, {0, 1}},
    {"top-right", {1, 1}, {1, 1}},
    {"bottom-left", {0, 0}, {0, 0}},
    {"bottom-right", {1, 0}, {1, 0}},
    {"stretch", {0, 0}, {1, 1}},
    {"top-stretch", {0, 1}, {1, 1}},
    {"middle-stretch", {0, 0.5f}, {1, 0.5f}},
    {"bottom-stretch", {0, 0}, {1, 0}},
    {"left-stretch", {0, 0}, {0, 1}},
    {"center-stretch", {0.5f, 0}, {0.5f, 1}},
    {"right-stretch", {1, 0}, {1, 1}},
};

const Preset* FindPreset(const Json& json) {
    if (!json.is_string()) return nullptr;
    const auto* found = std::ranges::find(Presets, json.get<std::string>(), &Preset::name);
    return found == std::end(Presets) ? nullptr : found;
}

/// Empty unless it is a number or an array of numbers.
std::vector<float> NumbersIn(const Json& json) {
    if (json.is_number()) return {json.get<float>()};
    const bool allNumbers = json.is_array() && std::all_of(json.begin(), json.end(),
                                                           [](const Json& each) { return each.is_number(); });
    return allNumbers ? json.get<std::vector<float>>() : std::vector<float>();
}

// The pivot lies midway between the corners, so the preset top-left gets the pivot (0, 1). Anchors
// given as numbers do not come through here and keep the pivot in the centre.
Anchor AnchorBetween(Vec2 min, Vec2 max) {
    return {.min = min, .max = max, .pivot = (min + max) / 2.f, .isSet = true};
}

} // namespace

Vec2 ScreenFrame::ToLocal(Vec2 point) const {
    const Vec2 offset = point - origin;
    // The determinant of the two axes, with which Cramer's rule solves offset = right * x + up *
    // y. With right (2, 0), up (0, 4) and offset (6, 8) it is 8, and the result is (3, 2).
    const float area = right.x * up.y - right.y * up.x;
    if (area == 0) return {};
    return Vec2(offset.x * up.y - offset.y * up.x, right.x * offset.y - right.y * offset.x) / area;
}

std::array<Vec2, 4> ScreenFrame::Corners(Rect local) const {
    return {ToScreen(local.min), ToScreen({local.min.x, local.max.y}), ToScreen(local.max),
            ToScreen({local.max.x, local.min.y})};
}

Rect ScreenFrame::BoxAround(Rect local) const {
    const auto [a, b, c, d] = Corners(local);
    // In a turned or mirrored frame any of the corners may be the outermost.
    return {glm::min(glm::min(a, b), glm::min(c, d)), glm::max(glm::max(a, b), glm::max(c, d))};
}

Rect Intersection(Rect a, Rect b) {
    const Vec2 min = glm::max(a.min, b.min);
    // The outer max stops the result from turning inside out: 0 to 10 and 20 to 30 give 20 to 20.
    return {min, glm::max(min, glm::min(a.max, b.max))};
}

bool Touches(Rect box, Rect view) {
    // The comparisons are strict, so sharing an edge is not touching, yet a point inside the view
    // is.
    return view.Size().x > 0 && view.Size().y > 0 && box.min.x < view.max.x && box.max.x > view.min.x &&
           box.min.y < view.max.y && box.max.y > view.min.y;
}

void ReadLiteral(const Json& json, Anchor& value) {
    const std::vector<float> n = NumbersIn(json);
    if (const Preset* preset = FindPreset(json)) {
        value = AnchorBetween(preset->min, preset->max);
    } else if (n.size() == 2 || n.size() == 4) {
        // With two numbers both corners read the same pair, which makes the anchor a point.
        value = {.min = {n[0], n[1]}, .max = {n[n.size() - 2], n.back()}, .isSet = true};
    } else {
        std::string expected = "expected [x, y], [left, bottom, right, top] or one of:";
        for (const Preset& each : Presets) expected.append(" ").append(each.name);
        throw std::invalid_argument(expected);
    }
}

void ReadLiteral(const Json& json, OptionalPoint& value) {
    const std::vector<float> n = NumbersIn(json);
    // A preset that stretches is not a point and ends in the exception.
    if (const Preset* preset = FindPreset(json); preset && preset->min == preset->max) {
        value = {preset->min};
    } else if (n.size() == 2) {
        value = {Vec2(n[0], n[1])};
    } else {
        throw std::invalid_argument(R"(expected [x, y] or a point such as "center" or "top-left")");
    }
}

void ReadLiteral(const Json& json, Insets& value) {
    const std::vector<float> n = NumbersIn(json);
    switch (n.size()) {
        case 1: value = {n[0], n[0], n[0], n[0]}; break;
        case 2: value = {n[0], n[1], n[0], n[1]}; break;
        case 4: value = {n[0], n[1], n[2], n[3]}; break;
        default:
            throw std::invalid_argument(
                "expected a number, [horizontal, vertical] or [left, top, right, bottom]");
    }
}

} // namespace engine
