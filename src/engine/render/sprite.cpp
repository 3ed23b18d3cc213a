#include "engine/render/sprite.h"

#include <cctype>

#include "engine/base/text.h"
#include "engine/content/content.h"
#include "engine/content/reflect.h"

namespace engine {

namespace {

const bool svgFilesAreSprites = Content::RegisterFileType(".svg", TypeOf<Sprite>());

constexpr Vec2 UnstatedSize{100, 100};

std::string_view RootElement(std::string_view svg) {
    const std::size_t start = svg.find("<svg");
    return start == svg.npos ? std::string_view() : svg.substr(start, svg.find('>', start) - start);
}

std::string_view Attribute(std::string_view element, std::string_view name) {
    const std::string opening = std::string(name) + "=";
    for (std::size_t at = element.find(opening); at != element.npos; at = element.find(opening, at + 1)) {
        const std::size_t quote = at + opening.size();
        if (!std::isspace(static_cast<unsigned char>(element[at - 1])) || quote >= element.size()) continue;
        return element.substr(quote + 1, element.find(element[quote], quote + 1) - quote - 1);
    }
    return {};
}

List<float> Numbers(std::string_view text) {
    List<float> numbers;
    for (const std::string& piece : Split(ReplaceAll(text, "px", ""), " ,")) {
        if (const std::optional<float> number = ParseFloat(piece)) numbers.push_back(*number);
    }
    return numbers;
}

Vec2 SizeOf(std::string_view root) {
    const List<float> width = Numbers(Attribute(root, "width"));
    const List<float> height = Numbers(Attribute(root, "height"));
    if (!width.empty() && !height.empty()) return {width[0], height[0]};
    const List<float> viewBox = Numbers(Attribute(root, "viewBox"));
    return viewBox.Count() == 4 ? Vec2(viewBox[2], viewBox[3]) : UnstatedSize;
}

SliceBorder BorderOf(std::string_view root) {
    const List<float> sides = Numbers(Attribute(root, "data-slice"));
    if (sides.Count() == 1) return {sides[0], sides[0], sides[0], sides[0]};
    if (sides.Count() == 4) return {sides[0], sides[1], sides[2], sides[3]};
    return {};
}

} // namespace

std::string Sprite::Svg() const {
    return Content::ReadFile(Path() + ".svg").value_or("");
}

const Sprite::Measures& Sprite::Measure() const {
    if (!measures) {
        const std::string svg = Svg();
        const Vec2 size = SizeOf(RootElement(svg));
        measures = {size.x > 0 && size.y > 0 ? size : UnstatedSize, BorderOf(RootElement(svg))};
    }
    return *measures;
}

Ref<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    for (const Ref<Sprite>& sprite : sprites) {
        if (sprite && sprite->Name() == name) return sprite;
    }
    for (const std::string& folder : folders) {
        if (const Ref<Sprite> found = Content::Find(folder + "/" + std::string(name)).As<Sprite>())
            return found;
    }
    return {};
}

} // namespace engine

REFLECT(engine::Sprite, engine::DataAsset) {}

REFLECT(engine::SpriteAtlas, engine::DataAsset) {
    FIELDS(sprites, folders);
}
