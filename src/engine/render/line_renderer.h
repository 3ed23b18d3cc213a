#pragma once

#include "engine/render/gradient.h"
#include "engine/render/renderer.h"

namespace engine {

/// What lines and trails share: an unlit band through a row of points.
class RibbonRenderer : public Renderer {
public:
    /// In metres, at the first point.
    float width = 0.1f;
    /// The width at the last point, as a fraction of that.
    float taper = 1;
    /// From the first point to the last.
    Gradient color;
    /// Lies level, as on the ground, and does not turn toward the viewer.
    bool flat = false;

protected:
    void DrawRibbon(WorldBatch& batch, std::span<const Vec3> points) const;
};

/// A band through given points.
class LineRenderer final : public RibbonRenderer {
public:
    void Draw(WorldBatch& batch) override;

    List<Vec3> positions;
    /// Otherwise the positions are in the space of the renderer's object.
    bool worldSpace = true;
};

/// A band along the way that its object has lately been seen to take, starting at the object.
class TrailRenderer final : public RibbonRenderer {
public:
    /// Forgets the way so far, so that a jump leaves no streak.
    void Clear() { marks.clear(); }

    void Draw(WorldBatch& batch) override;
    void OnDisable() override;

    /// The seconds of game time for which a place stays in the trail.
    float time = 0.25f;

private:
    struct Mark {
        Vec3 position;
        double time = 0;
    };

    std::vector<Mark> marks; ///< The newest first.
};

} // namespace engine
