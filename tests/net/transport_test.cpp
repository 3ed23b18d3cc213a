/*
 * Checks the chunked byte buffer by itself, then channels and sessions over a scripted network
 * that cuts, stalls and breaks connections on demand. The fixture opens one client session whose
 * callbacks collect texts and error codes, and keeps the peer at its far end. A test writes bytes
 * or sets faults on the peer, lets service and frames run, then compares what arrived on either
 * side. Sent texts stay queued until the service is updated.
 */
#include <cerrno>

#include "game/net/channel.h"
#include "game/net/service.h"
#include "game/net/session.h"
#include "net/lan_fixture.h"

using namespace Varn::Net;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int ChunkSize = CircularBuffer::ChunkSize;

/// No two chunks of it are alike.
std::string Pattern(std::size_t size) {
    std::string text(size, ' ');
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('!' + i % 89);
    return text;
}

TEST(CircularBuffer, KeepsOrderAcrossChunksAndRecyclesThem) {
    CircularBuffer buffer;
    const auto firstChunk = buffer.First();
    // Positions carry over from round to round: 1 and ChunkSize - 1 together end on a chunk
    // border, and after 3 * ChunkSize + 5 the last full chunk straddles one.
    for (const int size : {ChunkSize, 1, ChunkSize - 1, 3 * ChunkSize + 5, 0, ChunkSize}) {
        const std::string written = Pattern(size + 2);
        buffer.Write(written, 2, size);
        EXPECT_EQ(buffer.Length(), size);
        if (size == 1) EXPECT_EQ(buffer.First(), firstChunk);

        std::string read(size + 10, '?');
        EXPECT_EQ(buffer.Read(read, 1, size + 9), size);
        EXPECT_EQ(read.substr(1, size), written.substr(2));
        EXPECT_EQ(buffer.Length(), 0);
    }
    std::string small(4, ' ');
    // 2 + 3 exceeds the four bytes of the target, and the text of the message must match in full.
    EXPECT_THAT([&] { buffer.Read(small, 2, 3); },
                testing::ThrowsMessage<std::out_of_range>("bufferList length < coutn, buffer length: 4 2 3"));
}

/// One session over a scripted connection that is still being made.
class ChannelTest : public LanTest {
public:
    Shared<Session> Open() {
        return Session::Open(
            service->ConnectChannel({IpAddress::Loopback(), roomPort}),
            [this](const Shared<Session>&, const std::string& text) {
                // Recorded first, so a text whose callback throws or disposes still counts as
                // delivered.
                texts.push_back(text);
                onText();
            },
            [this](const Shared<Session>&, int code) { errors.push_back(code); });
    }

    void Settle(int frames = 200) {
        for (int i = 0; i < frames; ++i) {
            if (service) service->Update();
            RunFrames();
        }
    }

    List<std::string> texts;
    List<int> errors;
    Action onText;
    // From here the order of the members matters: the network must be installed before the session
    // connects, and lastCalled is set by that connection.
    Shared<ScriptedNetwork> network = ScriptedNetwork::Install();
    Shared<Service> service = MakeShared<Service>(4);
    Shared<Session> session = Open();
    Shared<ScriptedPeer> peer = network->lastCalled;
};

TEST_F(ChannelTest, DeliversFramesHoweverTheBytesAreCut) {
    // With its four-byte length the first text fills exactly one chunk.
    const List<std::string> sent{Pattern(ChunkSize - 4), "", "部落", Pattern(2 * ChunkSize + 1), "last"};
    std::string stream;
    for (const auto& text : sent) stream += Framed(text);

    // Three-byte pieces also cut through the length itself.
    for (const std::size_t pieceSize : {stream.size(), std::size_t{3}, std::size_t{ChunkSize - 1}}) {
        texts.clear();
        for (std::size_t at = 0; at < stream.size(); at += pieceSize)
            peer->Write(stream.substr(at, pieceSize));
        while (peer->HasUnreadBytes()) Settle(1);
        Settle(1);
        EXPECT_EQ(texts, sent) << pieceSize;
    }
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(ChannelTest, SendsAtTheNextUpdateInOrderAlsoInPartialWrites) {
    peer->sendLimit = 3000;
    session->Send("部落");
    RunFrames(5);
    EXPECT_EQ(peer->received, "");
    Settle();
    EXPECT_EQ(std::exchange(peer->received, ""), "\x06\0\0\0部落"s);

    // The first ends on the chunk's last byte, which leaves the buffer without any chunk.
    for (const auto& text : {Pattern(ChunkSize - 14), Pattern(3 * ChunkSize), ""s}) {
        // 4 + 6 = 10 bytes went before, and the first frame here adds 4 + ChunkSize - 14, which
        // makes one full chunk.
        session->Send(text);
        Settle();
        EXPECT_EQ(std::exchange(peer->received, ""), Framed(text));
    }
    EXPECT_FALSE(session->channel->IsSending());
}

TEST_F(ChannelTest, TakesFramesUpToTheLimitAndStopsAtAnyOtherLength) {
    const std::string longest = Pattern(1'048'576);
    peer->Write(Framed(longest));
    // One byte over the limit: it is logged and dropped, and the next text still goes out.
    session->Send(longest + "!");
    session->Send(longest);
    Settle();
    EXPECT_TRUE(texts == List<std::string>{longest});
    EXPECT_TRUE(peer->received == Framed(longest));
    EXPECT_EQ(Logged("too long to send"), 1);

    // Read as little-endian int these are 1'048'577, -1 and the lowest int.
    for (const auto& prefix : {"\x01\0\x10\0"s, "\xFF\xFF\xFF\xFF"s, "\0\0\0\x80"s}) {
        texts.clear();
        errors.clear();
        session = Open();
        network->lastCalled->Write(Framed("before") + prefix + Framed("behind"));
        network->lastCalled->Write(Framed("later"));
        Settle();
        EXPECT_THAT(texts, ElementsAre("before"));
        EXPECT_THAT(errors, ElementsAre(EMSGSIZE));
    }
}

TEST_F(ChannelTest, ReportsAPeerThatFallsTooFarBehind) {
    peer->isStalled = true;
    // Each frame is 4 + 1'048'572 bytes, so eight make exactly 8 MiB, which is still accepted. The
    // four bytes of an empty frame tip it over, and Send reports that at once, without an update.
    for (int i = 0; i < 8; ++i) session->Send(Pattern(1'048'576 - 4));
    EXPECT_THAT(errors, IsEmpty());
    session->Send("");
    EXPECT_THAT(errors, ElementsAre(ENOBUFS));
}

TEST_F(ChannelTest, ReportsErrorsButLeavesDisposingToItsOwner) {
    peer->Close();
    Settle();
    peer->sendError = EPIPE;
    session->Send("anyone?");
    Settle();
    EXPECT_THAT(errors, ElementsAre(0, EPIPE));
    EXPECT_EQ(Logged("socket error"), 2);
    EXPECT_TRUE(peer->isOpen);
}

TEST_F(ChannelTest, FallsSilentAndIsFreedWhenItsOwnCallbackDisposesIt) {
    const std::weak_ptr<Channel> channel = session->channel;
    onText = [this] {
        // Still queued when the channel is disposed, so it must not reach the peer.
        session->Send("never sent");
        session->channel->Dispose();
        session->channel->Dispose();
        session->Send("nor this");
    };
    peer->Write(Framed("one") + Framed("two"));
    Settle();
    EXPECT_THAT(texts, ElementsAre("one"));
    EXPECT_EQ(peer->received, "");
    EXPECT_FALSE(peer->isOpen);
    session.reset();
    EXPECT_TRUE(channel.expired());
}

TEST_F(ChannelTest, IgnoresACompletionWhoseOwnersAreGone) {
    Settle();
    peer->Write(Framed("queued"));
    session.reset();
    service.reset();
    Settle();
    EXPECT_THAT(texts, IsEmpty());
}

TEST_F(ChannelTest, GoesOnReceivingAfterACallbackThrows) {
    onText = [] { throw std::runtime_error("a subscriber's mistake"); };
    peer->Write(Framed("one") + Framed("two"));
    peer->Write(Framed("three"));
    Settle();
    EXPECT_THAT(texts, ElementsAre("one", "two", "three"));
    EXPECT_EQ(TakeFaults().Count(), 3);
}

TEST_F(ChannelTest, NumbersHostAndClientSessionsInOneSeries) {
    Manager().roomServer->CreateRoom(5);
    // The failed accept takes no number and the listener goes on waiting, so the next dial gets 1.
    network->Dial(EMFILE);
    Pump();
    EXPECT_EQ(Logged("accept error "), 1);
    network->Dial();
    Pump();
    EXPECT_EQ(session->CurrentID, 0);
    EXPECT_EQ(Manager().roomServer->AllSessions()[0]->CurrentID, 1);
    EXPECT_EQ(Open()->CurrentID, 2);
}

} // namespace
