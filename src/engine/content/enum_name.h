#pragma once

#include "engine/content/type_info.h"

namespace engine {

/// The name that REFLECT_ENUM gives the value, or else its number.
template <class Enum>
std::string EnumName(Enum value) {
    for (const auto& [name, number] : TypeOf<Enum>().enumerators) {
        if (number == static_cast<int>(value)) return std::string(name);
    }
    return std::to_string(static_cast<int>(value));
}

} // namespace engine
