/*
 * Looks up named shading values with a fallback for names that were never set, and holds the one
 * global set of values and the default material. Both are shared, so a change to either reaches
 * everyone who uses it.
 */
#include "engine/render/material.h"

#include "engine/base/per_run.h"
#include "engine/content/reflect.h"

namespace engine {

namespace {

PerRun<ShaderValues> globalValues;
PerRun<Ref<Material>> defaultMaterial;

template <class T>
T ValueOr(const Dictionary<std::string, T>& values, const std::string& name, T unset) {
    const T* value = values.Find(name);
    return value ? *value : unset;
}

} // namespace

float ShaderValues::GetFloat(const std::string& name, float unset) const {
    return ValueOr(floats, name, unset);
}

Vec4 ShaderValues::GetVector(const std::string& name, Vec4 unset) const {
    return ValueOr(vectors, name, unset);
}

Color ShaderValues::GetColor(const std::string& name, Color unset) const {
    return ValueOr(colors, name, unset);
}

void ShaderValues::SetKeyword(const std::string& keyword, bool enabled) {
    // Taking the keyword out first keeps it from being listed twice when it is enabled again.
    keywords.Remove(keyword);
    if (enabled) keywords.push_back(keyword);
}

ShaderValues& GlobalShaderValues() {
    return *globalValues;
}

Ref<Material> Material::Default() {
    // Made on the first call; later calls return the same material.
    if (!*defaultMaterial) {
        *defaultMaterial = CreateAsset<Material>();
        (*defaultMaterial)->SetName("Default");
    }
    return *defaultMaterial;
}

} // namespace engine

REFLECT(engine::Material, engine::DataAsset) {
    FIELDS(color, texture, tileSize, scroll, sway, unlit, additive, onTop, grey);
    FIELDS(floats, vectors, colors, keywords);
}
