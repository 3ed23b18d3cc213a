/*
 * Checks the message parser, the room host and the room client. A guest sends a join request and
 * hears an admission or a refusal. A call from an admitted guest is kept, relayed to the admitted
 * guests, its sender included, and replayed to those who join later. Most tests pump over real
 * loopback sockets until an answer has come, while those of the size limits use scripted peers and
 * a fixed number of frames. The answer to a later frame often proves that the earlier ones were
 * handled.
 */
#include <nlohmann/json.hpp>

#include "game/net/lan.h"
#include "net/lan_fixture.h"

using namespace Varn::Net;
using namespace Varn::Net::Room;
using namespace std::string_literals;
using testing::ElementsAre;

namespace {

/// A call in the compact form in which the host relays it.
std::string Call(std::string_view value) {
    // The value is raw JSON, so a string brings its own quotes. Doubled braces come out as single
    // ones.
    return FormatText(R"({{"msg_code":4,"rpc_code":0,"v":{0}}})", value);
}

std::string CallOfSize(std::size_t size) {
    // With an empty string a call has 34 bytes, so a size of 1000 is filled up with 966 letters.
    // The size must be at least 34, or the subtraction wraps round.
    return Call('"' + std::string(size - Call("\"\"").size(), 'x') + '"');
}

std::string Nested(int levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

std::string ObjectOf(int members) {
    List<std::string> pairs;
    for (int i = 0; i < members; ++i) pairs.push_back(FormatText("\"{0}\":0", i));
    return "{" + Join(pairs, ",") + "}";
}

using MessageTest = LanTest;

TEST_F(MessageTest, OnlyWellFormedOnesWithinTheLimitsPass) {
    // Nested(63) makes 64 levels with the object around it, the deepest that passes; Nested(64) is
    // refused below. An rpc_code that is no number passes while msg_code is not 4.
    for (const std::string& text :
         {R"({"msg_code":2147483647})"s, R"({"msg_code":-2147483648,"rpc_code":"x"})"s, Call(Nested(63)),
          Call(ObjectOf(1024)), Call(R"([null,true,-1,0.5,"部落",{"b":{},"a":[]}])")}) {
        const auto message = Room::Utility::ParseMsg(text);
        ASSERT_TRUE(message) << text;
        EXPECT_EQ(message->dump(), text);
    }
    // Cut to 32 bits before the check, 4294967296 would turn into 0, a valid code, and
    // 18446744073709551615 into -1. 1e999 does not fit a double, and C0 80 is an overlong form
    // that UTF-8 forbids.
    const List<std::string> malformed{"",
                                      "4",
                                      "[1]",
                                      "{}",
                                      "{\"msg_code\":1",
                                      R"({"msg_code":"1"})",
                                      R"({"msg_code":1.0})",
                                      R"({"msg_code":2147483648})",
                                      R"({"msg_code":-2147483649})",
                                      R"({"msg_code":18446744073709551615})",
                                      R"({"msg_code":4})",
                                      R"({"msg_code":4,"rpc_code":4294967296})",
                                      Call("1") + "x",
                                      Call("1") + "\0\xFF"s,
                                      "\xEF\xBB\xBF" + Call("1"),
                                      Call("\"\xC0\x80\""),
                                      Call(R"("\ud800")"),
                                      Call("1e999"),
                                      Call(Nested(64)),
                                      Call(Nested(400'000)),
                                      Call(ObjectOf(1025))};
    for (const std::string& text : malformed) EXPECT_FALSE(Room::Utility::ParseMsg(text)) << LogExcerpt(text);
    EXPECT_EQ(Logged("malformed"), malformed.Count());
}

TEST(LogExcerpt, EndsBetweenCharacters) {
    // An excerpt holds up to 1024 bytes, counted after escaping. 1021 and the three bytes of one
    // character fill it exactly; with one more letter the character no longer fits and is left out
    // whole. An escaped line break takes two bytes, so it fits after 1022 but not after 1023.
    const std::string start(1021, 'a');
    EXPECT_EQ(LogExcerpt(start + "部落"), start + "部");
    EXPECT_EQ(LogExcerpt(start + "a部落"), start + "a");
    EXPECT_EQ(LogExcerpt(start + "ab\n"), start + "ab");
    EXPECT_EQ(LogExcerpt(start + "a\n"), start + R"(a\n)");
}

/// A room whose guests are real sockets.
class HostTest : public LanTest {
public:
    HostTest() { room.CreateRoom(5); }

    Shared<PlainSocket> Connect() {
        const int before = room.AllSessions().Count();
        auto guest = PlainSocket::Connect(roomPort);
        // Waiting for the session keeps the order of connections known. No other may close
        // meanwhile, or the count would not rise.
        EXPECT_TRUE(PumpUntil([&] { return room.AllSessions().Count() > before; }));
        return guest;
    }

    Shared<PlainSocket> Join() {
        auto guest = Connect();
        guest->Write(Framed(JoinRequest));
        Heard(guest, 1);
        return guest;
    }

    // The list grows over the guest's whole life, so atLeast counts from its first frame and not
    // from the last check.
    List<std::string> Heard(const Shared<PlainSocket>& guest, int atLeast) {
        EXPECT_TRUE(PumpUntil([&] { return guest->Frames().Count() >= atLeast; }));
        return guest->Frames();
    }

    RoomServer& room = *Manager().roomServer;
};

TEST_F(HostTest, AdmitsFourGuestsAndKeepsTheFifthOutOfTheCalls) {
    const List<Shared<PlainSocket>> guests{Join(), Join(), Join(), Join()};
    const auto fifth = Join();
    guests[0]->Write(Framed(Call("1")));
    // The second refusal shows that the call before it was read, and follows anything relayed.
    Heard(guests[0], 2);
    fifth->Write(Framed(Call("5")) + Framed(JoinRequest));
    EXPECT_THAT(Heard(fifth, 2), ElementsAre(Refused, Refused));

    guests[3]->Write(Framed(Call("4")));
    for (const auto& guest : guests)
        EXPECT_THAT(Heard(guest, 3), ElementsAre(Admitted, Call("1"), Call("4")));
    EXPECT_THAT(room.RpcList(), ElementsAre(Call("1"), Call("4")));
    EXPECT_FALSE(fifth->IsClosedByPeer());
}

TEST_F(HostTest, SilentConnectionsTakeUpPlacesUntilTheyClose) {
    List<Shared<PlainSocket>> silent{Connect(), Connect(), Connect(), Connect()};
    // This fifth connection is refused although nobody has been admitted yet, because the silent
    // ones count too.
    const auto guest = Join();
    silent.pop_back();
    // The host has to notice the closed socket first, or the second request would be refused as
    // well.
    ASSERT_TRUE(PumpUntil([&] { return room.AllSessions().Count() == 4; }));
    guest->Write(Framed(JoinRequest));
    EXPECT_THAT(Heard(guest, 2), ElementsAre(Refused, Admitted));
}

TEST_F(HostTest, RelaysCallsRewrittenButReplaysThemAsReceived) {
    std::string chinese;
    while (chinese.size() < 10'000) chinese += "部落";
    const List<std::string> calls{R"( { "z": "\u0041", "msg_code": 4, "rpc_code": 77 } )",
                                  Call('"' + chinese + '"'), Call("1e2")};
    const auto early = Join();
    // Connected but not admitted, so it must not hear the relays; its first frame is the
    // admission.
    const auto late = Connect();
    for (const auto& call : calls) early->Write(Framed(call));
    EXPECT_THAT(Heard(early, 4),
                ElementsAre(Admitted, R"({"z":"A","msg_code":4,"rpc_code":77})", calls[1], Call("100.0")));

    late->Write(Framed(JoinRequest));
    EXPECT_THAT(Heard(late, 4), ElementsAre(Admitted, calls[0], calls[1], calls[2]));
    EXPECT_EQ(Logged("客户端发来的消息:   " + calls[0]), 1);
    EXPECT_EQ(Logged(chinese.substr(0, 1024)), 0);
}

TEST_F(HostTest, QuotesAGuestOnOneLineOfTheLog) {
    const auto guest = Connect();
    guest->Write(Framed("hi\n    0.500 FAULT   forged\x1B[2K\r") + Framed(JoinRequest));
    Heard(guest, 1);
    EXPECT_EQ(Logged(R"(客户端发来的消息:   hi\n    0.500 FAULT   forged\x1B[2K\r)"), 1);
    EXPECT_EQ(Logged("forged"), 1);
}

TEST_F(HostTest, IgnoresNonsenseAndDropsOnlyThePeerWithAnOversizedFrame) {
    const auto guest = Join();
    const auto vandal = Join();
    // Four frames that the host passes over, then a call whose relay shows that the connection
    // outlived them.
    vandal->Write(Framed("{broken") + Framed(Call(Nested(5000))) + Framed(R"({"msg_code":99})") + Framed("") +
                  Framed(Call("1")));
    EXPECT_THAT(Heard(vandal, 2), ElementsAre(Admitted, Call("1")));

    // A length prefix of 2,147,483,647 with no body; the host closes on the prefix alone.
    vandal->Write("\xFF\xFF\xFF\x7F");
    ASSERT_TRUE(PumpUntil([&] { return vandal->IsClosedByPeer(); }));
    guest->Write(Framed(Call("2")));
    EXPECT_THAT(Heard(guest, 3), ElementsAre(Admitted, Call("1"), Call("2")));
    EXPECT_EQ(room.AllSessions().Count(), 1);
}

TEST_F(HostTest, HoldsAtMost32Connections) {
    List<Shared<PlainSocket>> crowd;
    for (int i = 0; i < 32; ++i) crowd.push_back(Connect());
    // The fixture's Connect would wait for a session that is never added, so the socket is opened
    // directly.
    const auto surplus = PlainSocket::Connect(roomPort);
    ASSERT_TRUE(PumpUntil([&] { return surplus->IsClosedByPeer(); }));
    crowd.pop_back();
    ASSERT_TRUE(PumpUntil([&] { return room.AllSessions().Count() == 31; }));
    // The room has space for a 32nd connection, but the 31 silent ones take up its places, so the
    // request is refused.
    EXPECT_THAT(Join()->Frames(), ElementsAre(Refused));
}

using CreateRoomTest = LanTest;

TEST_F(CreateRoomTest, LeavesNoRoomOnFailureAndNeverMakesASecond) {
    RoomServer& room = *Manager().roomServer;
    auto squatter = PlainSocket::Listen(roomPort);
    const auto beacons = PlainSocket::BindUdp(beaconPort);
    room.CreateRoom(5);
    // Longer than the half second between beacons, so a running one would have been heard.
    PumpFor(600);
    EXPECT_FALSE(room.HasRoom());
    EXPECT_EQ(beacons->Bytes(), "");

    squatter.reset();
    room.CreateRoom(5);
    room.CreateRoom(2);
    EXPECT_TRUE(room.HasRoom());
    EXPECT_EQ(room.RoomMaxPlayerCount(), 5);
    EXPECT_EQ(Logged("cannot create a room"), 1);
}

TEST_F(CreateRoomTest, NeedsItsBeaconToo) {
    ScriptedNetwork::Install()->canOpenUdp = false;
    Manager().roomServer->CreateRoom(5);
    EXPECT_FALSE(Manager().roomServer->HasRoom());
}

/// A room whose guests are scripted, so that megabytes pass without the clock.
class HostLimitsTest : public LanTest {
public:
    static constexpr std::size_t MiB = 1'048'576;

    HostLimitsTest() { room.CreateRoom(5); }

    Shared<ScriptedPeer> Join() {
        auto guest = network->Dial();
        Say(guest, JoinRequest);
        guest->received.clear();
        return guest;
    }

    void Say(const Shared<ScriptedPeer>& guest, std::string_view text) {
        guest->Write(Framed(text));
        Pump(300);
    }

    // Declared before the room and installed before CreateRoom runs, so the host opens its sockets
    // here.
    Shared<ScriptedNetwork> network = ScriptedNetwork::Install();
    RoomServer& room = *Manager().roomServer;
};

TEST_F(HostLimitsTest, DropsCallsThatItCannotKeepOrRelay) {
    const auto guest = Join();
    // About 400,000 bytes arrive, but each 1e9 is rewritten as 1000000000.0, which makes about
    // 1,300,000 to relay, more than the calls of 1 MiB that pass below.
    Say(guest, Call("[" + engine::Join(List<std::string>(100'000, "1e9"), ",") + "]"));
    EXPECT_EQ(Logged("too long to relay"), 1);

    // The first four add up to 4 MiB less 100 bytes. 101 more do not fit, but the last 100 fill
    // the store exactly, so five are kept.
    for (const std::size_t size : {MiB, MiB, MiB, MiB - 100, std::size_t{101}, std::size_t{100}}) {
        Say(guest, CallOfSize(size));
    }
    EXPECT_EQ(Logged("can keep no more"), 1);
    EXPECT_EQ(room.RpcList().Count(), 5);
    EXPECT_TRUE(TakeFrames(guest->received) == room.RpcList());
}

TEST_F(HostLimitsTest, ARelayGoesOnPastAGuestWhomItOverflows) {
    const auto stalled = Join();
    const auto guest = Join();
    stalled->isStalled = true;
    Say(guest, CallOfSize(MiB - 100));
    // Each request replays the call, until less room is left than the next one takes.
    for (int i = 0; i < 7; ++i) Say(stalled, JoinRequest);
    // The relay and seven replays hold 8 times 1,048,476 bytes, 800 below 8 MiB, before prefixes
    // and answers. The next call of 1000 goes past that.
    ASSERT_TRUE(stalled->isOpen);

    guest->received.clear();
    Say(guest, CallOfSize(1000));
    EXPECT_FALSE(stalled->isOpen);
    EXPECT_EQ(room.AllSessions().Count(), 1);
    EXPECT_THAT(TakeFrames(guest->received), ElementsAre(CallOfSize(1000)));
}

class ClientTest : public LanTest {
public:
    ClientTest() {
        ClientMsgHandler::MsgHandlerAct->Add([this](MsgCode code, const Json&) {
            heard.push_back(FormatText("msg {0}", static_cast<int>(code)));
        });
        ClientMsgHandler::RpcHandlerAct->Add([this](RpcCode code, const Json& call) {
            heard.push_back(FormatText("rpc {0} {1}", static_cast<int>(code), call.at("v").dump()));
        });
        ClientMsgHandler::ErrorHandlerAct->Add(
            [this](const Shared<Session>&, int code) { heard.push_back(FormatText("error {0}", code)); });
    }

    List<std::string> Heard(int atLeast) {
        EXPECT_TRUE(PumpUntil([&] { return heard.Count() >= atLeast; }));
        // Empties the list, unlike the host fixture's method, so each check names just what came
        // since the last.
        return std::exchange(heard, {});
    }

    RoomClient& client = *Manager().client;
    List<std::string> heard;
};

TEST_F(ClientTest, JoinsALiveHostAfterOneThatHasGone) {
    client.Send("to nobody");
    client.DeConnect();
    client.Connect(IpAddress::Loopback());
    EXPECT_THAT(Heard(1), ElementsAre("error 1"));

    Manager().roomServer->CreateRoom(5);
    client.Connect(IpAddress::Loopback());
    // Sent before the connection is up, yet it must reach the host after the join request to be
    // relayed.
    client.Send(Call("7"));
    EXPECT_THAT(Heard(3), ElementsAre("msg 2", "msg 4", "rpc 0 7"));
}

TEST_F(ClientTest, HandsOnUnknownCodesButNothingMalformed) {
    const auto listener = PlainSocket::Listen(roomPort);
    client.Connect(IpAddress::Loopback());
    Shared<PlainSocket> host;
    ASSERT_TRUE(PumpUntil([&] { return (host = listener->Accept()) != nullptr; }));
    ASSERT_TRUE(PumpUntil([&] { return !host->Frames().empty(); }));
    EXPECT_THAT(host->Frames(), ElementsAre(JoinRequest));

    host->Write(Framed(R"({"msg_code":4})") + Framed("]") + Framed(R"({"msg_code":-9})") +
                Framed(R"({"msg_code":4,"rpc_code":12,"v":[]})"));
    // Closing after the writes still lets the frames arrive first, so the error comes last. The
    // join request has been read by then; unread bytes would turn the close into a reset.
    host.reset();
    EXPECT_THAT(Heard(4), ElementsAre("msg -9", "msg 4", "rpc 12 []", "error 0"));
    EXPECT_EQ(Logged("服务器发来的消息：]"), 1);
}

TEST_F(ClientTest, QuotesTheHostOnOneLineOfTheLog) {
    const auto listener = PlainSocket::Listen(roomPort);
    client.Connect(IpAddress::Loopback());
    Shared<PlainSocket> host;
    ASSERT_TRUE(PumpUntil([&] { return (host = listener->Accept()) != nullptr; }));
    host->Write(Framed("{\r\n    0.500 error   forged\u2028") + Framed(R"({"msg_code":2})"));
    EXPECT_THAT(Heard(1), ElementsAre("msg 2"));
    EXPECT_EQ(Logged(R"(服务器发来的消息：{\r\n    0.500 error   forged\u2028)"), 1);
    EXPECT_EQ(Logged("forged"), 1);
}

TEST_F(ClientTest, ConnectingAgainQuietlyGivesUpTheEarlierPlace) {
    RoomServer& room = *Manager().roomServer;
    room.CreateRoom(5);
    // A room of five admits four guests, so if earlier places were kept the fifth connection would
    // be refused.
    for (int i = 0; i < 6; ++i) {
        client.Connect(IpAddress::Loopback());
        EXPECT_THAT(Heard(1), ElementsAre("msg 2"));
        ASSERT_TRUE(PumpUntil([&] { return room.AllSessions().Count() == 1; }));
    }
}

} // namespace
