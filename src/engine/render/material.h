#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/base/dictionary.h"
#include "engine/base/math.h"
#include "engine/scene/data_asset.h"

namespace engine {

class Renderer;
class Sprite;

/// Named values and keywords for shading. Any name can be set; docs/content/looks.md lists those that show.
class ShaderValues {
public:
    float GetFloat(const std::string& name, float unset = 0) const;
    Vec4 GetVector(const std::string& name, Vec4 unset = {}) const;
    Color GetColor(const std::string& name, Color unset = Colors::Black) const;
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords.Contains(keyword); }

    void SetFloat(const std::string& name, float value) { floats.Set(name, value); }
    void SetVector(const std::string& name, Vec4 value) { vectors.Set(name, value); }
    void SetColor(const std::string& name, Color value) { colors.Set(name, value); }
    void SetKeyword(const std::string& keyword, bool enabled);

protected:
    Dictionary<std::string, float> floats;
    Dictionary<std::string, Vec4> vectors;
    Dictionary<std::string, Color> colors;
    List<std::string> keywords;
};

/// The values that hold for everything drawn, such as the wind.
ShaderValues& GlobalShaderValues();

/// How a surface looks beyond its own colour. Many renderers may share one; `Instantiate` makes a copy.
class Material final : public DataAsset, public ShaderValues {
public:
    /// What a renderer uses where it was given no material: white, opaque and lit.
    static Ref<Material> Default();

    /// Multiplies the colour of whatever is drawn. An opacity below 1 makes that see-through.
    Color color;
    Ref<Sprite> texture;
    /// When above 0, the texture is laid over a model from above and repeats after this many metres.
    float tileSize = 0;
    /// Lengths of the texture that pass in one second of the value "_time".
    float scroll = 0;
    /// How far the wind bends the surface: 1 suits grass, 0.2 a tree.
    float sway = 0;
    bool unlit = false;
    /// Adds its light to what lies behind.
    bool additive = false;
    /// Shows over things that stand in front of it.
    bool onTop = false;
    /// Takes all colour out, also from a UI image.
    bool grey = false;

private:
    friend class Renderer;
    friend struct Reflection<Material>;

    /// Set in a copy that a renderer made for itself.
    Ref<Renderer> owner;
};

} // namespace engine
