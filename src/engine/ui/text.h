#pragma once

#include <string>

#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"

namespace engine {

/// Words in a rectangle, plain or with rich-text tags. Along an axis where the rectangle has no extent, the
/// text takes the room it needs.
class Text final : public Graphic {
public:
    Text() { blocksPointers = false; }

    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    int FontSize() const { return fontSize; }
    void SetFontSize(int value);
    bool Bold() const { return bold; }
    void SetBold(bool value);
    void SetAlign(TextAlign value);
    bool ShrinksToFit() const { return shrinkToFit; }
    void SetShrinkToFit(bool value);
    /// A rim of that width around each letter; 0 for none.
    float Outline() const { return outline; }
    Color OutlineColor() const { return outlineColor; }
    void SetOutline(float width, Color color) {
        outline = width;
        outlineColor = color;
    }

    /// The width without wrapping, and the height at the present width. Both are up to date at once.
    float PreferredWidth() const;
    float PreferredHeight() const;
    std::optional<float> PreferredSize(UiAxis axis) const override;

    /// The letters as they are shown.
    const TextLayout& Letters() const { return Typeset().layout; }
    /// Whether it reaches out of its rectangle or has to cut a word in two. One that clips never does.
    bool Overflows() const;

    Rect ScreenBounds() const override;
    void Paint(Overlay& overlay, float opacity, float canvasScale) const override;
    void OnLoaded() override { Invalidate(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct Reflection<Text>;

    struct Setting {
        /// The size of the rectangle that it was made for.
        Vec2 room;
        int fontSize = 0;
        TextLayout layout;
    };

    void Invalidate();
    TextLayout LayOut(int size, float width) const;
    const Setting& Typeset() const;
    /// The point of the rectangle that the letters are aligned to.
    Vec2 Origin() const;
    void PaintLetters(Overlay& overlay, float opacity, float canvasScale) const;

    std::string text;
    int fontSize = 40;
    TextAlign align = TextAlign::Center;
    bool bold = false;
    bool wrap = true;
    bool richText = true;
    /// Uses a smaller size, down to half, where the text would overflow.
    bool shrinkToFit = false;
    /// Cuts off what reaches out of the rectangle.
    bool clip = false;
    float lineSpacing = 1;
    float outline = 0;
    Color outlineColor = Colors::Black;
    TextIcons icons;

    mutable std::optional<Setting> setting;
};

} // namespace engine
