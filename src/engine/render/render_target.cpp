/*
 * Creates render targets from code; the asset holds only a size, while the painter keeps the
 * picture drawn for it.
 */
#include "engine/render/render_target.h"

#include "engine/content/reflect.h"

namespace engine {

Ref<RenderTarget> RenderTarget::Create(int width, int height) {
    const Ref<RenderTarget> target = CreateAsset<RenderTarget>();
    target->width = width;
    target->height = height;
    return target;
}

} // namespace engine

REFLECT(engine::RenderTarget, engine::DataAsset) {
    FIELDS(width, height);
}
