#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// The sound within the bytes of a .wav file: 16-bit mono samples, which point into those bytes.
struct Wave {
    std::string_view samples;
    int sampleRate = 0;

    /// None for a damaged file, and for any other sample format.
    static std::optional<Wave> Parse(std::string_view file);
};

} // namespace engine
