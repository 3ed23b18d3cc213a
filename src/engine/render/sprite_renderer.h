#pragma once

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

/// How a flat thing is turned in the world.
enum class Facing {
    Camera, ///< Toward the viewer, however its object is turned.
    Object, ///< In its object's XY plane, to be read from -Z.
    Up,     ///< In its object's XZ plane, with its top toward +Z.
};

/// Shows a sprite in the world, unlit and centred on its object.
class SpriteRenderer final : public Renderer {
public:
    void Draw(WorldBatch& batch) override;

    Ref<Sprite> sprite;
    Color color;
    /// The length of the sprite's longer side, in metres.
    float size = 1;
    Facing facing = Facing::Camera;
};

} // namespace engine
