/*
 * Finds a sprite's size and slice border in the root tag of its SVG text, and looks up an atlas's
 * sprites by name. Size and Border both go through Measure, which parses the file at the first
 * request and keeps the result in the sprite. Svg keeps nothing and reads the file at each call. A
 * file that cannot be read counts as empty text, so it measures as the unstated size without a
 * border.
 */
#include "engine/render/sprite.h"

#include "engine/base/text.h"
#include "engine/content/content.h"
#include "engine/content/reflect.h"
#include "engine/render/svg.h"

namespace engine {

namespace {

const bool svgFilesAreSprites = Content::RegisterFileType(".svg", TypeOf<Sprite>());

constexpr Vec2 UnstatedSize{100, 100};

List<float> Numbers(std::string_view text) {
    List<float> numbers;
    for (const std::string& piece : Split(ReplaceAll(text, "px", ""), " ,")) {
        // Pieces that do not parse are skipped, so callers check the count before they index.
        if (const std::optional<float> number = ParseFloat(piece)) numbers.push_back(*number);
    }
    return numbers;
}

Vec2 SizeOf(std::string_view root) {
    const List<float> width = Numbers(svg::Attribute(root, "width"));
    const List<float> height = Numbers(svg::Attribute(root, "height"));
    if (!width.empty() && !height.empty()) return {width[0], height[0]};
    const List<float> viewBox = Numbers(svg::Attribute(root, "viewBox"));
    // A viewBox of "0 0 64 32" gives 64 x 32.
    return viewBox.Count() == 4 ? Vec2(viewBox[2], viewBox[3]) : UnstatedSize;
}

SliceBorder BorderOf(std::string_view root) {
    const List<float> sides = Numbers(svg::Attribute(root, "data-slice"));
    if (sides.Count() == 1) return {sides[0], sides[0], sides[0], sides[0]};
    // "4 8 4 8" gives left 4, bottom 8, right 4 and top 8; a count other than one or four means no
    // border.
    if (sides.Count() == 4) return {sides[0], sides[1], sides[2], sides[3]};
    return {};
}

} // namespace

std::string Sprite::Svg() const {
    return Content::ReadFile(Path() + ".svg").value_or("");
}

const Sprite::Measures& Sprite::Measure() const {
    if (!measures) {
        const std::string text = Svg();
        const Vec2 size = SizeOf(svg::RootTag(text));
        // Both sides must be above zero, because drawing code divides by them.
        measures = {size.x > 0 && size.y > 0 ? size : UnstatedSize, BorderOf(svg::RootTag(text))};
    }
    return *measures;
}

Ref<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    for (const Ref<Sprite>& sprite : sprites) {
        // Sprites listed directly win over those in the folders, and empty entries of the list are
        // passed over.
        if (sprite && sprite->Name() == name) return sprite;
    }
    for (const std::string& folder : folders) {
        if (const Ref<Sprite> found = Content::Find(folder + "/" + std::string(name)).As<Sprite>())
            return found;
    }
    return {};
}

} // namespace engine

REFLECT(engine::Sprite, engine::DataAsset) {
    type.Check([](const engine::Sprite& sprite, const engine::ReportMistake& report) {
        if (engine::svg::RootTag(sprite.Svg()).empty()) report("expected an <svg> element");
    });
}

REFLECT(engine::SpriteAtlas, engine::DataAsset) {
    FIELDS(sprites, folders);
}
