/*
 * Replaces the game's sockets with peers in memory, whose data and errors a test decides. The test
 * holds a ScriptedPeer and the game a ScriptedSocket that shares it, so what one side writes the
 * other finds there. A receive or an accept is parked until the test provides something, while a
 * connect, or a send to a peer that is not stalled, finishes within the call. Framed and
 * TakeFrames translate between texts and the length-prefixed bytes on the wire.
 */
#include "net/scripted_network.h"

#include <algorithm>

namespace {

using Kind = SocketOperation::Kind;
constexpr std::size_t PrefixSize = 4;

// The game passes every completion through its dispatcher, so completing at once is still later.
void Complete(Shared<SocketOperation> operation, const SocketCompletion& done, Kind kind, int error,
              std::size_t transferred = 0) {
    operation->kind = kind;
    operation->error = error;
    operation->bytesTransferred = static_cast<int>(transferred);
    done(std::move(operation));
}

class ScriptedUdpSocket final : public UdpSocket {
public:
    explicit ScriptedUdpSocket(ScriptedNetwork& network) : network(network) {}

    void Send(const std::string&, const EndPoint&) override {
        ++network.datagramSends;
        throw NetworkError("unreachable");
    }

    std::optional<Datagram> Receive() override {
        ++network.datagramReceives;
        network.datagramReceives.notify_all();
        // Does not wait, so it hands out the same datagram on every call until the test changes
        // it.
        return network.incoming;
    }

    void Interrupt() override {}

private:
    ScriptedNetwork& network;
};

} // namespace

std::string Framed(std::string_view text) {
    std::string frame;
    // Lowest byte first: 14 bytes of text get the prefix 0E 00 00 00.
    for (std::size_t i = 0; i < PrefixSize; ++i) frame += static_cast<char>(text.size() >> (8 * i));
    return frame.append(text);
}

List<std::string> TakeFrames(std::string& bytes) {
    List<std::string> texts;
    std::string_view rest = bytes;
    while (rest.size() >= PrefixSize) {
        std::size_t size = 0;
        // Goes from the last byte down to the first. The cast keeps bytes from 80 up from being
        // widened as negative numbers.
        for (std::size_t i = PrefixSize; i-- > 0;) size = size << 8 | static_cast<unsigned char>(rest[i]);
        if (rest.size() < PrefixSize + size) break;
        texts.emplace_back(rest.substr(PrefixSize, size));
        rest.remove_prefix(PrefixSize + size);
    }
    // Drops the frames that were taken and keeps an unfinished one for the next call.
    bytes.erase(0, bytes.size() - rest.size());
    return texts;
}

void ScriptedPeer::Write(std::string_view piece) {
    // An empty piece would complete a receive with no bytes and no error, just as Close(0) does.
    if (!piece.empty()) pieces.emplace_back(piece);
    Deliver();
}

void ScriptedPeer::Close(int error) {
    closeError = error;
    Deliver();
}

void ScriptedPeer::Deliver() {
    if (!receive) return;
    if (!pieces.empty()) {
        const std::size_t count = pieces.front().copy(receive->Bytes().data(), receive->Bytes().size());
        // What exceeds the buffer stays in front for the next receive, and two pieces are never
        // joined in one.
        if (pieces.front().erase(0, count).empty()) pieces.pop_front();
        Complete(std::move(receive), receiveDone, Kind::Receive, 0, count);
    } else if (closeError) {
        // Reached when no pieces are left, so everything written before Close is read first.
        Complete(std::move(receive), receiveDone, Kind::Receive, *closeError);
    }
}

class ScriptedSocket final : public TcpSocket {
public:
    explicit ScriptedSocket(Shared<ScriptedPeer> peer) : peer(std::move(peer)) {}

    ~ScriptedSocket() override {
        peer->isOpen = false;
        // A waiting receive is let go without completing. The peer itself may live on in the test,
        // which can then see that it was dropped.
        peer->receive.reset();
    }

    void SetNoDelay() override {}
    EndPoint Peer() const override { return {IpAddress::Loopback()}; }

    void Connect(Shared<SocketOperation> operation, SocketCompletion done) override {
        Complete(operation, done, Kind::Connect, 0);
    }

    void Disconnect(Shared<SocketOperation> operation, SocketCompletion done) override {
        Complete(operation, done, Kind::Disconnect, 0);
    }

    void Receive(Shared<SocketOperation> operation, SocketCompletion done) override {
        peer->receive = std::move(operation);
        peer->receiveDone = std::move(done);
        peer->Deliver();
    }

    void Send(Shared<SocketOperation> operation, SocketCompletion done) override {
        // The operation never completes, so the game's further data for this peer has to wait.
        if (peer->isStalled) return;
        const std::size_t count = peer->sendError ? 0 : std::min(operation->Bytes().size(), peer->sendLimit);
        peer->received.append(operation->Bytes().data(), count);
        Complete(operation, done, Kind::Send, peer->sendError, count);
    }

private:
    Shared<ScriptedPeer> peer;
};

class ScriptedNetwork::Acceptor final : public TcpAcceptor {
public:
    // Keeps a plain reference, so the network has to outlive its acceptor.
    explicit Acceptor(ScriptedNetwork& network) : network(network) {}

    void Accept(Shared<SocketOperation> operation, SocketCompletion done) override {
        network.accept = std::move(operation);
        network.acceptDone = std::move(done);
    }

private:
    ScriptedNetwork& network;
};

Shared<ScriptedNetwork> ScriptedNetwork::Install() {
    auto network = MakeShared<ScriptedNetwork>();
    Network::Replace(network);
    return network;
}

Shared<ScriptedPeer> ScriptedNetwork::Dial(int error) {
    auto peer = MakeShared<ScriptedPeer>();
    // The game must have an accept waiting. It is used up here, so the game has to accept again
    // before the next Dial.
    if (error == 0) accept->acceptedSocket = std::make_unique<ScriptedSocket>(peer);
    Complete(std::move(accept), acceptDone, Kind::Accept, error);
    return peer;
}

std::unique_ptr<TcpSocket> ScriptedNetwork::OpenTcp() {
    lastCalled = MakeShared<ScriptedPeer>();
    return std::make_unique<ScriptedSocket>(lastCalled);
}

std::unique_ptr<TcpAcceptor> ScriptedNetwork::Listen(const EndPoint&, int) {
    return std::make_unique<Acceptor>(*this);
}

std::unique_ptr<UdpSocket> ScriptedNetwork::OpenUdp(const std::optional<EndPoint>&) {
    if (!canOpenUdp) throw NetworkError("no sockets left");
    return std::make_unique<ScriptedUdpSocket>(*this);
}
