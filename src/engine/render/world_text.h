#pragma once

#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/text/text_layout.h"

namespace engine {

/// Rich text that stands in the world, centred on its object.
class WorldText final : public Renderer {
public:
    void Draw(WorldBatch& batch) override;
    /// The letters and icons in ems, as they are shown.
    TextLayout LaidOut() const;

    std::string text;
    Color color;
    /// The size of the letters, in metres.
    float size = 0.5f;
    /// Lines wrap at this many metres; 0 for never.
    float width = 0;
    Facing facing = Facing::Camera;
    /// What the sprite tags show. A tag whose number has no picture leaves its room empty.
    TextIcons icons;
};

/// Moves the letters of its object's WorldText that stand inside the tags <wiggle> and <rot>.
class TextAnimator final : public Component {
public:
    bool animateLetters = true;
};

} // namespace engine
