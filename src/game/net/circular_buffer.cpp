/*
 * Keeps a first-in, first-out queue of bytes in chunks of equal size. Writing goes on at LastIndex
 * in the last chunk and reading at FirstIndex in the first, and emptied chunks move to a cache for
 * reuse. A caller may also fill or drain a chunk directly through Last and First, but must then
 * move the indices and add or remove chunks itself.
 */
#include "game/net/circular_buffer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/log.h"

namespace Varn::Net {

namespace {

bool Holds(std::span<const char> bytes, int offset, int count) {
    // Subtracting avoids the overflow that offset + count could have. For 10 bytes, offset 8 and
    // count 3, 3 <= 2 fails.
    return offset >= 0 && count >= 0 && count <= std::ssize(bytes) - offset;
}

[[noreturn]] void ThrowNotImplemented(std::string_view operation) {
    throw std::logic_error(FormatText("CircularBuffer::{0} is not implemented", operation));
}

} // namespace

std::int64_t CircularBuffer::Length() const {
    if (bufferQueue.empty()) return 0;
    // With one chunk, LastIndex 30 and FirstIndex 10 the length is 20; each further chunk adds
    // ChunkSize.
    const std::int64_t length = ChunkSize * (std::ssize(bufferQueue) - 1) + LastIndex - FirstIndex;
    if (length < 0) {
        Log::Error(
            FormatText("CircularBuffer count < 0: {0}, {1}, {2}", bufferQueue.size(), LastIndex, FirstIndex));
    }
    return length;
}

CircularBuffer::Chunk CircularBuffer::First() {
    if (bufferQueue.empty()) AddLast();
    return bufferQueue.front();
}

CircularBuffer::Chunk CircularBuffer::Last() {
    if (bufferQueue.empty()) AddLast();
    return lastBuffer;
}

// Leaves LastIndex alone, so the caller sets it to 0. A chunk from the cache still holds its old
// bytes.
void CircularBuffer::AddLast() {
    if (bufferCache.empty()) {
        lastBuffer = MakeShared<std::vector<char>>(ChunkSize);
    } else {
        lastBuffer = std::move(bufferCache.front());
        bufferCache.pop_front();
    }
    bufferQueue.push_back(lastBuffer);
}

void CircularBuffer::RemoveFirst() {
    if (bufferQueue.empty()) throw std::logic_error("CircularBuffer has no chunk to remove");
    bufferCache.push_back(std::move(bufferQueue.front()));
    bufferQueue.pop_front();
}

void CircularBuffer::Write(std::span<const char> bytes, int offset, int count) {
    if (!Holds(bytes, offset, count)) throw std::out_of_range("CircularBuffer cannot write past its source");
    for (int copied = 0; copied < count;) {
        // Also covers a queue that Read has emptied: that happens only after a full last chunk, so
        // LastIndex is still ChunkSize.
        if (LastIndex == ChunkSize) {
            AddLast();
            LastIndex = 0;
        }
        const int piece = std::min(count - copied, ChunkSize - LastIndex);
        std::copy_n(bytes.begin() + offset + copied, piece, lastBuffer->begin() + LastIndex);
        LastIndex += piece;
        copied += piece;
    }
}

int CircularBuffer::Read(std::span<char> bytes, int offset, int count) {
    if (!Holds(bytes, offset, count)) {
        throw std::out_of_range(
            FormatText("bufferList length < coutn, buffer length: {0} {1} {2}", bytes.size(), offset, count));
    }
    // Asking for more than is queued is no error; the result tells how many bytes were copied.
    count = static_cast<int>(std::min<std::int64_t>(count, Length()));
    for (int copied = 0; copied < count;) {
        const int piece = std::min(count - copied, ChunkSize - FirstIndex);
        std::copy_n(First()->begin() + FirstIndex, piece, bytes.begin() + offset + copied);
        FirstIndex += piece;
        copied += piece;
        if (FirstIndex == ChunkSize) {
            FirstIndex = 0;
            RemoveFirst();
        }
    }
    return count;
}

// Seek, SetLength and Flush just throw std::logic_error.
void CircularBuffer::Seek(std::int64_t) {
    ThrowNotImplemented("Seek");
}

void CircularBuffer::SetLength(std::int64_t) {
    ThrowNotImplemented("SetLength");
}

void CircularBuffer::Flush() {
    ThrowNotImplemented("Flush");
}

} // namespace Varn::Net
