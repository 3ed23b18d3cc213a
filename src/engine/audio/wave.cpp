/*
 * Finds the format and sample chunks of a RIFF/WAVE file in memory, and accepts only uncompressed
 * 16-bit mono. Parse checks the file header, FindChunk walks the chunks and LittleEndian decodes
 * their numbers. No bytes are copied, so the file's buffer must outlive the Wave.
 */
#include "engine/audio/wave.h"

#include <cstdint>

namespace engine {
namespace {

constexpr std::size_t FileHeaderSize = 12;
constexpr std::size_t ChunkHeaderSize = 8;
constexpr std::size_t FormatSize = 16;

// Goes from the last byte to the first: the bytes 44 AC give 0xAC44, which is 44100.
std::size_t LittleEndian(std::string_view bytes) {
    std::size_t value = 0;
    for (std::size_t i = bytes.size(); i-- > 0;) value = value << 8 | static_cast<std::uint8_t>(bytes[i]);
    return value;
}

/// Empty when the chunk is missing or cut short.
std::string_view FindChunk(std::string_view file, std::string_view id) {
    for (std::size_t at = FileHeaderSize; at + ChunkHeaderSize <= file.size();) {
        const std::size_t size = LittleEndian(file.substr(at + 4, 4));
        const std::string_view body = file.substr(at + ChunkHeaderSize, size);
        // substr shortens a body that runs past the end of the file, which shows as a mismatch
        // here.
        if (body.size() < size) break;
        if (file.substr(at, 4) == id) return body;
        // An odd body is followed by a padding byte that its size leaves out: 5 bytes move on by 8
        // + 5 + 1 = 14.
        at += ChunkHeaderSize + size + size % 2;
    }
    return {};
}

} // namespace

std::optional<Wave> Wave::Parse(std::string_view file) {
    if (file.size() < FileHeaderSize || !file.starts_with("RIFF") || file.substr(8, 4) != "WAVE") return {};
    const std::string_view format = FindChunk(file, "fmt ");
    const std::string_view samples = FindChunk(file, "data");
    if (format.size() < FormatSize || samples.empty() || samples.size() % 2 != 0) return {};

    const bool uncompressed = LittleEndian(format.substr(0, 2)) == 1;
    const std::size_t channels = LittleEndian(format.substr(2, 2));
    const int sampleRate = static_cast<int>(LittleEndian(format.substr(4, 4)));
    const std::size_t bits = LittleEndian(format.substr(14, 2));
    if (!uncompressed || channels != 1 || bits != 16 || sampleRate <= 0) return {};
    return Wave{samples, sampleRate};
}

} // namespace engine
