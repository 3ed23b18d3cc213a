#pragma once

#include "engine/render/renderer.h"

namespace engine {

/// A picture projected down its object's Y axis onto the colliders inside a box.
class Decal final : public Renderer {
public:
    /// The colliders of the scenery in the box that the handlers of `onCandidates` leave in the list.
    List<Ref<Collider>> Receivers();

    void Draw(WorldBatch& batch) override;

    /// A soft round spot when empty.
    Ref<Sprite> sprite;
    Color color;
    /// The box, centred on the object.
    Vec3 size{1};

    /// Handlers remove the colliders that the decal must not show on.
    Event<List<Ref<Collider>>&> onCandidates;

private:
    void Project(const Mat4& boxToWorld);

    /// The receivers' triangles, cut to the box and in the space of a unit box. Made anew when the decal
    /// moves.
    std::vector<Vec3> patch;
    std::optional<Mat4> projectedFrom;
};

} // namespace engine
