#pragma once

#include <string>

#include "engine/content/shape.h"

/// Turns the value of a save key into JSON and back. Such a value is a bool, number or text, or else a
/// record, list or dictionary; a record's members are the fields of its REFLECT block.
namespace Varn::Save::ObjectMapper {

/// Throws when the value, or anything in it, has no stored form.
engine::Json ToJson(const engine::Shape& shape, const void* value);

/// Fills a newly constructed value, and throws when the node does not fit it. A missing member keeps its
/// constructed value, and nothing that is Shared comes back empty.
void FromJson(const engine::Json& node, const engine::Shape& shape, void* value);

/// The type, for a log line.
std::string NameOf(const engine::Shape& shape);

} // namespace Varn::Save::ObjectMapper
