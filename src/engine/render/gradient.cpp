/*
 * Reads a gradient from JSON into keys sorted by time, and blends between the two keys round a
 * given time. Evaluate searches by halves, so it depends on the order that ReadLiteral enforces.
 */
#include "engine/render/gradient.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/content/shape.h"

namespace engine {

Color Gradient::Evaluate(float time) const {
    if (keys.empty()) return Colors::White;
    // Finds the first key strictly later than `time`, so the two keys blended below are never at
    // the same time. Where keys share a time, the last one counts from there on.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return keys.front().color;
    if (next == keys.end()) return keys.back().color;
    const Key& last = *(next - 1);
    return Lerp(last.color, next->color, InverseLerp(last.time, next->time, time));
}

void ReadLiteral(const Json& json, Gradient& value) {
    // A list that starts with a number is a single colour.
    const bool isOneColor = !json.is_array() || (!json.empty() && json[0].is_number());
    const Json entries = isOneColor ? Json::array({json}) : json;
    // Three colours get a spacing of 0.5 and so the times 0, 0.5 and 1.
    const float spacing = entries.size() > 1 ? 1 / static_cast<float>(entries.size() - 1) : 0;

    value.keys.clear();
    for (const Json& entry : entries) {
        const bool isTimed = entry.is_array() && entry.size() == 2 && entry[0].is_number();
        Gradient::Key key{isTimed ? entry[0].get<float>() : spacing * static_cast<float>(value.keys.size())};
        ReadLiteral(isTimed ? entry[1] : entry, key.color);
        value.keys.push_back(key);
    }
    if (!std::ranges::is_sorted(value.keys, {}, &Gradient::Key::time)) {
        throw std::invalid_argument("expected colours in order of time");
    }
}

} // namespace engine
