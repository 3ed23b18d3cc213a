/*
 * Keeps a set of channels, lets guests in and starts their sends. Listen asks for one accept at a
 * time: OnComplete takes the finished operation from the I/O thread to the main thread,
 * OnAcceptComplete adopts the socket, and only then is the next accept asked for. Marked sends
 * wait in needStartSendChannel until Update.
 */
#include "game/net/service.h"

#include "engine/base/log.h"
#include "game/core/loom.h"
#include "game/net/channel.h"

namespace Varn::Net {

namespace {
constexpr int ListenBacklog = 1000;
} // namespace

Shared<Service> Service::Listen(int packetSizeLength, const EndPoint& endPoint,
                                Handler<Shared<Channel>> acceptCallback) {
    auto service = MakeShared<Service>(packetSizeLength);
    service->AcceptCallback.Add(std::move(acceptCallback));
    service->acceptor = Network::Current().Listen(endPoint, ListenBacklog);
    // AcceptAsync hands out a weak pointer, so it can run only once the service is in its Shared,
    // not from a constructor.
    service->AcceptAsync();
    return service;
}

Shared<Channel> Service::ConnectChannel(const EndPoint& endPoint) {
    return idChannels.emplace_back(MakeShared<Channel>(endPoint, shared_from_this()));
}

void Service::MarkNeedStartSend(const Shared<Channel>& channel) {
    if (!needStartSendChannel.Contains(channel)) needStartSendChannel.push_back(channel);
}

void Service::Update() {
    // The list is emptied first, so a channel marked during StartSend waits for the next Update
    // instead of changing the list under the loop.
    for (const auto& channel : std::exchange(needStartSendChannel, {})) {
        if (!idChannels.Contains(channel) || channel->IsSending()) continue;
        try {
            channel->StartSend();
        } catch (const std::exception& error) {
            Log::Error(error.what());
        }
    }
}

void Service::Dispose() {
    // Emptied before the walk, so a Remove that comes from a channel's Dispose does not disturb
    // the loop.
    for (const auto& channel : std::exchange(idChannels, {})) channel->Dispose();
    acceptor.reset();
    innArgs.reset();
}

void Service::Remove(const Shared<Channel>& channel) {
    idChannels.Remove(channel);
    needStartSendChannel.Remove(channel);
}

void Service::AcceptAsync() {
    innArgs->acceptedSocket.reset();
    acceptor->Accept(innArgs, std::bind_front(&Service::OnComplete, weak_from_this()));
}

// This runs on the I/O thread, which must not touch the service or even own it for a moment.
void Service::OnComplete(const std::weak_ptr<Service>& service, Shared<SocketOperation> operation) {
    if (operation->kind != SocketOperation::Kind::Accept) {
        throw NetworkError(FormatText("socket accept error: {0}", operation->KindName()));
    }
    Loom::QueueOnMainThread(
        [service](const Shared<SocketOperation>& completed) {
            if (const auto self = service.lock()) self->OnAcceptComplete(*completed);
        },
        std::move(operation));
}

void Service::OnAcceptComplete(SocketOperation& operation) {
    // Whichever branch follows, a socket that is not adopted is destroyed at the end, so a guest
    // over the limit is turned away.
    auto socket = std::move(operation.acceptedSocket);
    if (!acceptor) return;
    if (operation.error != 0) {
        Log::Error(FormatText("accept error {0}", SocketCode::Name(operation.error)));
    } else if (idChannels.Count() < ServiceConst::MaxAcceptedChannels) {
        // Whatever goes wrong with one guest, the next must still get in.
        Guard("an accepted connection", [&] { Adopt(std::move(socket)); });
    }
    // A handler may have called Dispose, after which innArgs is null too.
    if (acceptor) AcceptAsync();
}

void Service::Adopt(std::unique_ptr<TcpSocket> socket) {
    const auto channel = MakeShared<Channel>(std::move(socket), shared_from_this());
    idChannels.push_back(channel);
    AcceptCallback.Raise(channel);
}

} // namespace Varn::Net
