/*
 * Collects one frame's flat shapes as items that point into a single shared list of vertices.
 * Quads and rectangles all end in AddTriangles, which stores the clip of that moment with the
 * item, so a later SetClip leaves earlier items alone.
 */
#include "engine/render/overlay.h"

#include "engine/base/per_run.h"

namespace engine {

namespace {
PerRun<Event<Overlay&>> paintEvent;
} // namespace

Event<Overlay&>& Overlay::OnPaint() {
    return *paintEvent;
}

void Overlay::Clear() {
    items.clear();
    vertices.clear();
    clip.reset();
}

void Overlay::AddTriangles(const OverlayImage& image, std::span<const OverlayVertex> triangles,
                           OverlayPaint paint) {
    // What cannot be seen takes up no item and no vertices.
    if (triangles.empty() || paint.tint.a <= 0) return;
    // The item must come before the vertices, as the list's present size is its first vertex.
    items.push_back(
        {image, paint, clip, static_cast<int>(vertices.size()), static_cast<int>(triangles.size())});
    vertices.insert(vertices.end(), triangles.begin(), triangles.end());
}

void Overlay::AddQuad(const OverlayImage& image, const Corners& corners, OverlayPaint paint, Rect uv) {
    const OverlayVertex bottomLeft{corners[0], uv.min};
    const OverlayVertex topLeft{corners[1], {uv.min.x, uv.max.y}};
    const OverlayVertex topRight{corners[2], uv.max};
    const OverlayVertex bottomRight{corners[3], {uv.max.x, uv.min.y}};
    // Split along the diagonal from bottom left to top right.
    AddTriangles(image, std::array{bottomLeft, topLeft, topRight, bottomLeft, topRight, bottomRight}, paint);
}

void Overlay::AddRect(const OverlayImage& image, Rect area, OverlayPaint paint, Rect uv) {
    AddQuad(image, {area.min, {area.min.x, area.max.y}, area.max, {area.max.x, area.min.y}}, paint, uv);
}

} // namespace engine
