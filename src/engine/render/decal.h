#pragma once

#include "engine/render/renderer.h"

namespace engine {

/// A picture projected down its object's Y axis onto the colliders inside a box.
class Decal final : public Renderer {
public:
    /// The solid colliders in the box that the handlers of `onCandidates` leave in the list.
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
    void Project();

    /// Where each point of a grid over the picture has landed, if anywhere.
    std::vector<std::optional<Ray>> landings;
    std::optional<Mat4> projectedFrom;
};

} // namespace engine
