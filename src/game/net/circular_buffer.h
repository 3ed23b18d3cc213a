#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "game/prelude.h"

namespace Varn::Net {

/// A queue of bytes in chunks of one size, which are recycled, so steady traffic allocates nothing.
/// Sockets work on the chunks in place and move the two offsets themselves.
class CircularBuffer {
public:
    /// Shared, because a pending socket operation may outlive the buffer.
    using Chunk = Shared<std::vector<char>>;

    static constexpr int ChunkSize = 8192;

    CircularBuffer() { AddLast(); }
    CircularBuffer(const CircularBuffer&) = delete;
    CircularBuffer& operator=(const CircularBuffer&) = delete;

    std::int64_t Length() const;

    /// Both add a chunk when there is none, and the offsets of a drained buffer would count that one as
    /// full: test Length first.
    Chunk First();
    Chunk Last();

    void AddLast();
    void RemoveFirst();

    void Write(std::span<const char> bytes, int offset, int count);
    /// Takes up to `count` bytes and tells how many there were.
    int Read(std::span<char> bytes, int offset, int count);

    /// A queue supports none of these: they throw.
    [[noreturn]] void Seek(std::int64_t position);
    [[noreturn]] void SetLength(std::int64_t length);
    [[noreturn]] void Flush();

    /// The write offset in the last chunk.
    int LastIndex = 0;
    /// The read offset in the first chunk.
    int FirstIndex = 0;
    /// Every stream has one. This one never moves.
    std::int64_t Position = 0;

private:
    std::deque<Chunk> bufferQueue;
    std::deque<Chunk> bufferCache;
    Chunk lastBuffer;
};

} // namespace Varn::Net
