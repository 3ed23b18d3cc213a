/*
 * Converts JSON to vectors, rotations, colours, curves and layer masks, with one ReadLiteral
 * overload for each type. JSON of the wrong form throws std::invalid_argument, whose text says
 * what was expected. The vector overloads share ReadVector, and Color32 goes through Color.
 */
#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/content/shape.h"

namespace engine {

namespace {

bool IsNumbers(const Json& json, std::size_t count) {
    return json.is_array() && json.size() == count &&
           std::all_of(json.begin(), json.end(), [](const Json& each) { return each.is_number(); });
}

/// One number stands for all components.
template <class V>
void ReadVector(const Json& json, V& value, const char* expected) {
    // For a Vec3, 2 gives (2, 2, 2) and [1, 2] is refused, as the count must match exactly.
    if (!json.is_number() && !IsNumbers(json, V::length())) throw std::invalid_argument(expected);
    for (int i = 0; i < V::length(); ++i) value[i] = (json.is_number() ? json : json[i]).get<float>();
}

} // namespace

void ReadLiteral(const Json& json, Vec2& value) {
    ReadVector(json, value, "expected [x, y]");
}

void ReadLiteral(const Json& json, Vec3& value) {
    ReadVector(json, value, "expected [x, y, z]");
}

void ReadLiteral(const Json& json, Vec4& value) {
    ReadVector(json, value, "expected four numbers");
}

void ReadLiteral(const Json& json, Quat& value) {
    // A lone number is refused here, unlike for vectors.
    if (!IsNumbers(json, 3)) throw std::invalid_argument("expected [pitch, yaw, roll] in degrees");
    value = Euler(json[0].get<float>(), json[1].get<float>(), json[2].get<float>());
}

void ReadLiteral(const Json& json, Color& value) {
    const auto color = json.is_string() ? ParseColor(json.get<std::string>()) : std::nullopt;
    if (!color) throw std::invalid_argument(R"(expected a colour, "#RRGGBB" or "#RRGGBBAA")");
    value = *color;
}

void ReadLiteral(const Json& json, Color32& value) {
    Color color;
    ReadLiteral(json, color);
    value = ToColor32(color);
}

void ReadLiteral(const Json& json, Curve& value) {
    constexpr const char* Expected = "expected [[time, value], ...] in order of time";
    if (!json.is_array()) throw std::invalid_argument(Expected);
    // Drops keys from a default or an earlier read, which would also upset the order check below.
    value.keys.clear();
    for (const Json& key : json) {
        // Equal times pass, so [[0, 0], [1, 1], [1, 5]] is accepted, while [[1, 0], [0, 1]]
        // throws.
        if (!IsNumbers(key, 2) || (!value.keys.empty() && key[0].get<float>() < value.keys.back().time)) {
            throw std::invalid_argument(Expected);
        }
        value.keys.push_back({key[0].get<float>(), key[1].get<float>()});
    }
}

void ReadLiteral(const Json& json, LayerMask& value) {
    if (json == "Everything") {
        value = LayerMask::Everything();
        return;
    }
    if (!json.is_array()) throw std::invalid_argument(R"(expected a list of layer names, or "Everything")");
    value = {};
    for (const Json& name : json) {
        // A name that is not text becomes -1 and so shares the error for unknown layers.
        const int layer = name.is_string() ? Layers::Find(name.get<std::string>()) : -1;
        if (layer < 0) throw std::invalid_argument("there is no layer " + name.dump());
        value = value | LayerMask::Of(layer);
    }
}

} // namespace engine
