/*
 * Turns a row of points into a flat band of triangles and adds it to the batch as a sheet.
 * LineRenderer passes on its given points, moved out of the object's space if needed, while
 * TrailRenderer first updates a list of timed places and passes on those.
 */
#include "engine/render/line_renderer.h"

#include "engine/base/time.h"
#include "engine/content/reflect.h"
#include "engine/render/world_batch.h"

namespace engine {

void RibbonRenderer::DrawRibbon(WorldBatch& batch, std::span<const Vec3> points) const {
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) length += Distance(points[i - 1], points[i]);
    // Leaves for fewer than two points or points that coincide, as the length is a divisor below.
    // Written this way, it also catches a length that is not a number.
    if (!(length > 0)) return;

    std::vector<WorldBatch::SheetVertex> corners;
    std::vector<std::uint32_t> triangles;
    float covered = 0;
    for (std::uint32_t i = 0; i < points.size(); ++i) {
        const Vec3 point = points[i];
        const Vec3 before = points[i == 0 ? i : i - 1];
        const Vec3 after = points[i + 1 == points.size() ? i : i + 1];
        covered += Distance(before, point);

        const float along = covered / length;
        // Adding the unit directions of both neighbouring segments makes the band's edge at a bend
        // halve the angle, whatever the segments' lengths.
        const Vec3 heading = Normalize(point - before) + Normalize(after - point);
        // Half the width goes to either side: width 0.1 and taper 0.5 give 0.0375 at the middle of
        // the way.
        const Vec3 side = Normalize(Cross(heading, flat ? Axis::Up : batch.TowardViewer(point))) *
                          (width * Lerp(1, taper, along) / 2);
        corners.push_back({point - side, {along, 0}, color.Evaluate(along)});
        corners.push_back({point + side, {along, 1}, color.Evaluate(along)});
        if (i > 0)
            triangles.insert(triangles.end(), {2 * i - 2, 2 * i - 1, 2 * i, 2 * i - 1, 2 * i + 1, 2 * i});
    }
    batch.AddSheet(corners, triangles, {SharedMaterial()});
}

void LineRenderer::Draw(WorldBatch& batch) {
    std::vector<Vec3> points = positions;
    if (!worldSpace) {
        for (Vec3& point : points) point = Node().TransformPoint(point);
    }
    DrawRibbon(batch, points);
}

void TrailRenderer::Draw(WorldBatch& batch) {
    const double now = Time::GameExact();
    // Places are recorded only as the trail is drawn. An object at rest adds none until its last
    // mark expires, and a single mark draws nothing.
    std::erase_if(marks, [&](const Mark& mark) { return now - mark.time > time; });
    if (marks.empty() || !Approximately(marks.front().position, Position())) {
        marks.insert(marks.begin(), {Position(), now});
    }

    std::vector<Vec3> points;
    for (const Mark& mark : marks) points.push_back(mark.position);
    DrawRibbon(batch, points);
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    // Otherwise enabling it elsewhere soon after could draw a streak from the old place.
    Clear();
}

} // namespace engine

REFLECT(engine::RibbonRenderer, engine::Renderer) {
    FIELDS(width, taper, color, flat);
}

REFLECT(engine::LineRenderer, engine::RibbonRenderer) {
    FIELDS(positions, worldSpace);
}

REFLECT(engine::TrailRenderer, engine::RibbonRenderer) {
    FIELDS(time);
    METHODS(Clear);
}
