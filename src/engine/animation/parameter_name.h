#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// The name of an animator's parameter, boiled down to a number. A literal costs nothing at run time.
class ParameterName {
public:
    consteval ParameterName(const char* literal) : ParameterName(std::string_view(literal)) {}
    ParameterName(const std::string& name) : ParameterName(std::string_view(name)) {}
    constexpr ParameterName(std::string_view name) {
        for (const char letter : name) hash = (hash ^ static_cast<unsigned char>(letter)) * FnvPrime;
    }

    bool operator==(const ParameterName&) const = default;

private:
    static constexpr std::uint64_t FnvPrime = 0x100000001b3;
    static constexpr std::uint64_t FnvBasis = 0xcbf29ce484222325;

    std::uint64_t hash = FnvBasis;
};

} // namespace engine
