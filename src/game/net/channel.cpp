/*
 * Runs one TCP connection that carries length-prefixed messages. Start connects if need be, and
 * the finished connect calls Start again, which begins the receive loop and asks the service to
 * send. Received bytes go straight into recvBuffer, ParseFrames cuts them into messages for the
 * read callback, and the next receive follows. Send only queues bytes in sendBuffer; StartSend and
 * OnSendComplete then drain it piece by piece. Socket completions are handed from the I/O thread
 * to the main thread, where all the channel's state is used.
 */
#include "game/net/channel.h"

#include <algorithm>
#include <exception>

#include "engine/base/log.h"
#include "game/core/loom.h"
#include "game/net/service.h"

namespace Varn::Net {

namespace {

using ServiceConst::PacketSizeLength;
constexpr int ChunkSize = CircularBuffer::ChunkSize;

// Turns a range error into a NetworkError that carries the numbers, with the original nested
// inside it.
void SetBuffer(SocketOperation& operation, const CircularBuffer::Chunk& chunk, int offset, int count) {
    try {
        operation.SetBuffer(chunk, offset, count);
    } catch (const std::out_of_range&) {
        std::throw_with_nested(
            NetworkError(FormatText("socket set buffer error: {0}, {1}, {2}", chunk->size(), offset, count)));
    }
}

/// No bytes without an error means that the peer has closed, which is reported as the code 0.
bool TransferFailed(const SocketOperation& operation) {
    return operation.error != 0 || operation.bytesTransferred == 0;
}

} // namespace

Channel::Channel(const EndPoint& endPoint, const Shared<Net::Service>& service)
    : ChannelType(ChannelType::Connect),
      RemoteAddress(endPoint),
      socket(Network::Current().OpenTcp()),
      Service(service) {
    socket->SetNoDelay();
}

// RemoteAddress is declared before `socket` in the class, so Peer() is read before the socket is
// moved away. Swapping those two members would make it read through an empty pointer.
Channel::Channel(std::unique_ptr<TcpSocket> accepted, const Shared<Net::Service>& service)
    : ChannelType(ChannelType::Accept),
      RemoteAddress(accepted->Peer()),
      socket(std::move(accepted)),
      isConnected(true),
      Service(service) {
    socket->SetNoDelay();
}

void Channel::Start() {
    if (IsDisposed()) return;
    if (!isConnected) {
        // A target in outArgs marks a connect under way, so a second Start in the meantime does
        // nothing.
        const bool isConnecting = outArgs->target.has_value();
        if (isConnecting) return;
        outArgs->target = RemoteAddress;
        socket->Connect(outArgs, Completion());
        return;
    }
    // Only one receive may run at a time, as each uses innArgs and the end of recvBuffer.
    if (!isRecving) {
        isRecving = true;
        StartRecv();
    }
    // Texts may have been queued before the connection stood; StartSend leaves them alone until
    // then, so they are announced again here.
    MarkForSending();
}

void Channel::Send(std::string_view text) {
    if (IsDisposed()) return;
    if (text.size() > ServiceConst::MaxPacketSize) {
        Log::Error(FormatText("a message of {0} bytes is too long to send", text.size()));
        return;
    }
    const int size = static_cast<int>(text.size());
    // Counts what is still unsent, the new prefix and the text. On overflow nothing is written, so
    // the queue never holds half a frame.
    if (sendBuffer.Length() + PacketSizeLength + size > ServiceConst::MaxSendBufferSize) {
        OnError(SocketCode::NoBufferSpace);
        return;
    }
    // A size of 300 becomes the bytes 44, 1, 0, 0, since 300 = 44 + 1 * 256. ReadPacketSize
    // reverses this.
    for (int i = 0; i < PacketSizeLength; ++i) packetSizeCache[i] = static_cast<char>(size >> (8 * i));
    sendBuffer.Write(packetSizeCache, 0, PacketSizeLength);
    sendBuffer.Write(text, 0, size);
    MarkForSending();
}

void Channel::Dispose() {
    if (IsDisposed()) return;
    // An empty socket is what IsDisposed tests, so it goes first: a call that comes back in
    // through the service returns at once.
    socket.reset();
    innArgs.reset();
    outArgs.reset();
    if (const auto service = Service.lock()) service->Remove(shared_from_this());
}

void Channel::MarkForSending() {
    if (const auto service = Service.lock()) service->MarkNeedStartSend(shared_from_this());
}

void Channel::OnError(int code) {
    // Keeps the channel alive through the callback, in which the owner may dispose it and drop the
    // last reference.
    const Shared<Channel> self = shared_from_this();
    Log::Error("socket error");
    errorCallback.Raise(self, code);
}

SocketCompletion Channel::Completion() {
    return std::bind_front(&Channel::OnComplete, weak_from_this());
}

// This runs on the I/O thread, which must not touch the channel or even own it for a moment.
void Channel::OnComplete(const std::weak_ptr<Channel>& channel, Shared<SocketOperation> operation) {
    const auto handler = [&] {
        switch (operation->kind) {
            case SocketOperation::Kind::Connect: return &Channel::OnConnectComplete;
            case SocketOperation::Kind::Disconnect: return &Channel::OnDisconnectComplete;
            case SocketOperation::Kind::Receive: return &Channel::OnRecvComplete;
            case SocketOperation::Kind::Send: return &Channel::OnSendComplete;
            default: throw NetworkError(FormatText("socket error: {0}", operation->KindName()));
        }
    }();
    Loom::QueueOnMainThread(
        [channel, handler](const Shared<SocketOperation>& completed) {
            // The channel may have gone or been disposed while the completion was queued; the
            // result is then dropped.
            const auto self = channel.lock();
            if (self && !self->IsDisposed()) std::invoke(handler, self, *completed);
        },
        std::move(operation));
}

void Channel::OnConnectComplete(const SocketOperation& operation) {
    // Cleared on failure too, so that a later Start can try to connect again.
    outArgs->target.reset();
    if (operation.error != 0) {
        OnError(static_cast<int>(ErrorCode::ConnectFailed));
        return;
    }
    isConnected = true;
    Start();
}

void Channel::OnDisconnectComplete(const SocketOperation& operation) {
    OnError(operation.error);
}

void Channel::StartRecv() {
    // Receives into the free rest of the last chunk. That is never empty, because OnRecvComplete
    // adds a new chunk as soon as one is full.
    SetBuffer(*innArgs, recvBuffer.Last(), recvBuffer.LastIndex, ChunkSize - recvBuffer.LastIndex);
    socket->Receive(innArgs, Completion());
}

void Channel::OnRecvComplete(const SocketOperation& operation) {
    if (TransferFailed(operation)) {
        OnError(operation.error);
        return;
    }
    // The socket wrote into the chunk directly, so the write position is moved by hand.
    recvBuffer.LastIndex += operation.bytesTransferred;
    if (recvBuffer.LastIndex == ChunkSize) {
        recvBuffer.AddLast();
        recvBuffer.LastIndex = 0;
    }
    if (ParseFrames()) StartRecv();
}

bool Channel::ParseFrames() {
    using enum RecvState::State;
    // Checked on each round, since the read callback may dispose the channel between two frames.
    // The state outlives the call: if a prefix says 300 and only 120 bytes have come, it returns
    // true in Body, and the next receive goes on from there without reading a prefix again.
    while (!IsDisposed()) {
        switch (recvState.revState) {
            case Head:
                if (recvBuffer.Length() < PacketSizeLength) return true;
                recvState.packetSize = ReadPacketSize();
                // The prefix is read as a signed number, so a top byte of 128 or more gives a
                // negative size. Zero is allowed and delivers an empty text.
                if (recvState.packetSize < 0 || recvState.packetSize > ServiceConst::MaxPacketSize) {
                    OnError(SocketCode::MessageTooLong);
                    return false;
                }
                recvState.revState = Body;
                break;
            case Body:
                if (recvBuffer.Length() < recvState.packetSize) return true;
                recvState.revState = Finish;
                break;
            case Finish:
                OnRead();
                recvState.revState = Head;
                break;
        }
    }
    return false;
}

int Channel::ReadPacketSize() {
    recvBuffer.Read(packetSizeCache, 0, PacketSizeLength);
    std::uint32_t bits = 0;
    for (int i = 0; i < PacketSizeLength; ++i) {
        // Going through unsigned char keeps a byte such as 0xFF at 255; a signed char would spread
        // its sign over the higher bits.
        bits |= std::uint32_t{static_cast<unsigned char>(packetSizeCache[i])} << (8 * i);
    }
    return static_cast<std::int32_t>(bits);
}

void Channel::OnRead() {
    Stream.resize(recvState.packetSize);
    recvBuffer.Read(Stream, 0, recvState.packetSize);
    // An exception that got past here would leave the connection open but deaf.
    Guard("a network message", [this] { readCallback.Raise(Stream); });
}

void Channel::StartSend() {
    // Must not be called while a send is under way, as outArgs is shared; IsSending tells.
    if (!isConnected) return;
    const std::int64_t length = sendBuffer.Length();
    isSending = length > 0;
    if (!isSending) return;
    // One send covers a single chunk at most. With 50 bytes queued inside the first chunk all 50
    // go; a queue that runs on into the next chunk is cut at the boundary.
    const auto count = static_cast<int>(std::min<std::int64_t>(ChunkSize - sendBuffer.FirstIndex, length));
    SetBuffer(*outArgs, sendBuffer.First(), sendBuffer.FirstIndex, count);
    socket->Send(outArgs, Completion());
}

void Channel::OnSendComplete(const SocketOperation& operation) {
    if (TransferFailed(operation)) {
        OnError(operation.error);
        return;
    }
    // The socket may take fewer bytes than offered. Only those are passed over, and the StartSend
    // below offers the rest or clears isSending when nothing is left.
    sendBuffer.FirstIndex += operation.bytesTransferred;
    if (sendBuffer.FirstIndex == ChunkSize) {
        sendBuffer.FirstIndex = 0;
        sendBuffer.RemoveFirst();
    }
    StartSend();
}

} // namespace Varn::Net
