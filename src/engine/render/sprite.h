#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/list.h"
#include "engine/base/math.h"
#include "engine/scene/data_asset.h"

namespace engine {

/// The margins of a sliced sprite that are not stretched, in the sprite's own units.
struct SliceBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    bool operator==(const SliceBorder&) const = default;
};

/// A picture that is sharp at any size. Every SVG file of the content is one.
class Sprite final : public DataAsset {
public:
    /// The `width` and `height` of the file's root element, or else those of its `viewBox`.
    Vec2 Size() const { return Measure().size; }
    /// The root element's `data-slice`: one number for all sides, or "left bottom right top".
    SliceBorder Border() const { return Measure().border; }

    std::string Svg() const;

private:
    struct Measures {
        Vec2 size;
        SliceBorder border;
    };

    const Measures& Measure() const;

    mutable std::optional<Measures> measures;
};

/// A set of sprites that are looked up by name.
class SpriteAtlas final : public DataAsset {
public:
    /// Empty when there is none of that name.
    Ref<Sprite> GetSprite(std::string_view name) const;

    List<Ref<Sprite>> sprites;
    /// Content folders, such as "sprites/ui", whose sprites all belong to the atlas.
    List<std::string> folders;
};

} // namespace engine
