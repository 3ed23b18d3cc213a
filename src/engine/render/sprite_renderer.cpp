/*
 * Draws a sprite as one quad round its object's position, with the axes taken from the batch and
 * the proportions from the sprite.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/content/reflect.h"
#include "engine/render/world_batch.h"

namespace engine {

void SpriteRenderer::Draw(WorldBatch& batch) {
    if (!sprite) return;
    // A 64 x 32 sprite of size 2 gets halves of 1 and 0.5.
    const Vec2 half = sprite->Size() * (size / 2 / std::max(sprite->Size().x, sprite->Size().y));
    const auto [right, up] = batch.AxesOf(Node(), facing);
    batch.AddQuad(Position(), {right * half.x, up * half.y}, color,
                  {SharedMaterial(), WorldImage::SpriteOrDot(sprite)});
}

} // namespace engine

REFLECT_ENUM(engine::Facing, Camera, Object, Up);

REFLECT(engine::SpriteRenderer, engine::Renderer) {
    FIELDS(sprite, color, size, facing);
}
