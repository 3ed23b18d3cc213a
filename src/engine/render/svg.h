#pragma once

#include <string>
#include <string_view>

/// The little that the engine reads of an SVG text by itself.
namespace engine::svg {

/// The opening tag of the <svg> element; empty when there is none.
std::string_view RootTag(std::string_view text);

/// A view of the attribute's value inside the tag; empty when the tag lacks it.
std::string_view Attribute(std::string_view tag, std::string_view name);

/// The same picture without two things that the rasteriser gets wrong: a gradient's places given as
/// fractions, and colours that carry their opacity.
std::string Simplified(std::string_view text);

} // namespace engine::svg
