// The exceptions of the checked handles and containers, kept out of line so that their headers stay light.

#include <fmt/core.h>

#include <stdexcept>

#include "engine/base/dictionary.h"
#include "engine/base/object.h"
#include "engine/base/shared.h"

namespace engine {

void ThrowBadIndex(std::ptrdiff_t index, std::size_t size) {
    throw std::out_of_range(fmt::format("index {} in a list of {}", index, size));
}

void ThrowBadKey(const char* problem) {
    throw std::out_of_range(problem);
}

void ThrowEmptyPointer() {
    throw std::logic_error("followed an empty pointer");
}

void detail::ThrowDeadRef(bool wasSet, std::string_view typeName) {
    throw std::logic_error(
        fmt::format("followed a reference to {} that {}", typeName, wasSet ? "is gone" : "was never set"));
}

} // namespace engine
