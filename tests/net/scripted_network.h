#pragma once

#include <atomic>
#include <deque>

#include "engine/platform/network.h"
#include "game/prelude.h"

/// The text behind its length, as it travels.
std::string Framed(std::string_view text);
/// Removes the complete frames from the front of the bytes and returns their texts.
List<std::string> TakeFrames(std::string& bytes);

/// The far end of a scripted connection. It decides how the bytes are cut and when things break.
class ScriptedPeer {
public:
    /// The piece arrives in a receive of its own, or in several when it does not fit the buffer.
    void Write(std::string_view piece);
    /// Follows what was written. 0 is an orderly close.
    void Close(int error = 0);
    bool HasUnreadBytes() const { return isOpen && !pieces.empty(); }

    std::string received;
    /// False once the game has closed its socket.
    bool isOpen = true;
    /// The most that one send transfers.
    std::size_t sendLimit = SIZE_MAX;
    int sendError = 0;
    /// Sends never complete, as with a peer that does not read.
    bool isStalled = false;

private:
    friend class ScriptedSocket;

    void Deliver();

    std::deque<std::string> pieces;
    std::optional<int> closeError;
    Shared<SocketOperation> receive;
    SocketCompletion receiveDone;
};

/// A network without sockets, for what real ones cannot be made to do on cue. Datagrams go nowhere.
class ScriptedNetwork final : public Network {
public:
    /// Becomes this run's network.
    static Shared<ScriptedNetwork> Install();

    /// Connects to the game's listener, which must be waiting. With an error the accept fails instead.
    Shared<ScriptedPeer> Dial(int error = 0);

    std::unique_ptr<TcpSocket> OpenTcp() override;
    std::unique_ptr<TcpAcceptor> Listen(const EndPoint& local, int backlog) override;
    std::unique_ptr<UdpSocket> OpenUdp(const std::optional<EndPoint>& local) override;

    /// The far end of the socket that the game opened last.
    Shared<ScriptedPeer> lastCalled;
    bool canOpenUdp = true;
    /// Every one of them fails.
    std::atomic<int> datagramSends = 0;
    /// What each receive gets. Set it before the search starts.
    Datagram incoming;
    std::atomic<int> datagramReceives = 0;

private:
    class Acceptor;

    Shared<SocketOperation> accept;
    SocketCompletion acceptDone;
};
