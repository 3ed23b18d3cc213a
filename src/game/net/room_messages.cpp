/*
 * Writes and reads the JSON messages of a room. ParseMsg lets BoundedReader build the value under
 * limits on depth and members, then checks the codes, so that MsgCodeOf and RpcCodeOf can read
 * them without further tests. Whatever fails on the way ends as an empty optional and one line in
 * the log.
 */
#include "game/net/room_messages.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/base/log.h"

namespace Varn::Net::Room {

namespace {

constexpr const char* MsgCodeKey = "msg_code";
constexpr const char* RpcCodeKey = "rpc_code";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

/// Builds a JSON value from the parser's events, and stops the parser at the first level or member too many.
class BoundedReader final : public Json::json_sax_t {
public:
    static std::optional<Json> Read(std::string_view text) {
        // The parser would skip the mark and take a zero byte for the end, leaving the rest unchecked.
        if (text.starts_with(ByteOrderMark) || text.find('\0') != std::string_view::npos) return std::nullopt;
        BoundedReader reader;
        if (!Json::sax_parse(text, &reader)) return std::nullopt;
        // A member of a local is not moved by itself, so without std::move this would copy the
        // whole tree.
        return std::move(reader.root);
    }

    bool null() override { return Add(nullptr); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(number_integer_t value) override { return Add(value); }
    bool number_unsigned(number_unsigned_t value) override { return Add(value); }
    bool number_float(number_float_t value, const string_t&) override { return Add(value); }
    bool string(string_t& value) override { return Add(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    // Returning false ends the parse without an exception, and Read then gives nothing.
    bool parse_error(std::size_t, const std::string&, const Json::exception&) override { return false; }

    bool start_array(std::size_t) override { return Descend(); }
    bool end_array() override { return Add(Ascend().values); }

    bool start_object(std::size_t) override { return Descend(); }

    bool key(string_t& name) override {
        levels.back().keys.push_back(std::move(name));
        // Repeated names count too. The 1024th key is accepted and the 1025th stops the parser.
        return levels.back().keys.Count() <= Utility::MaxMsgMembers;
    }

    // An object that grows copies all that its members hold, so it is made only once its size is known.
    bool end_object() override {
        Level level = Ascend();
        Json::object_t object;
        object.reserve(level.keys.size());
        // Keys and values pair up by index, because each key is followed by one value at the same
        // level. When a name is repeated, the last value wins.
        for (int i = 0; i < level.keys.Count(); ++i) object[level.keys[i]] = std::move(level.values[i]);
        return Add(std::move(object));
    }

private:
    /// An array or object that is still open.
    struct Level {
        List<std::string> keys;
        Json::array_t values;
    };

    bool Descend() {
        levels.emplace_back();
        // The 65th open level stops the parser. It has been added by then, but Read discards the
        // reader.
        return levels.Count() <= Utility::MaxMsgDepth;
    }

    Level Ascend() {
        Level level = std::move(levels.back());
        levels.pop_back();
        return level;
    }

    // A finished value joins the level around it, or becomes the root when none is open. For
    // {"a":[1]}, the 1 goes into the array's level, the array into the object's level, and the
    // object into the root. The closing events therefore call Ascend before they add.
    bool Add(Json value) {
        if (levels.empty()) {
            root = std::move(value);
        } else {
            levels.back().values.push_back(std::move(value));
        }
        return true;
    }

    List<Level> levels;
    std::optional<Json> root;
};

// The range check keeps a number from wrapping into a known code: 4294967297 would become 1, which
// is RequireJoinRoom. Unsigned values are tested first, since is_number_integer holds for them too
// and 18446744073709551615 would read as -1. A fraction such as 1.0 is refused.
bool HasInt32(const Json& object, const char* key) {
    const auto member = object.find(key);
    if (member == object.end()) return false;
    if (member->is_number_unsigned()) return std::in_range<std::int32_t>(member->get<std::uint64_t>());
    return member->is_number_integer() && std::in_range<std::int32_t>(member->get<std::int64_t>());
}

bool HasItsCodes(const Json& message) {
    if (!message.is_object() || !HasInt32(message, MsgCodeKey)) return false;
    // MsgCodeOf throws when the code is absent, so it may run only after the test above.
    return Utility::MsgCodeOf(message) != MsgCode::Rpc || HasInt32(message, RpcCodeKey);
}

} // namespace

std::string Utility::CreateBaseMsg(MsgCode msgCode) {
    return Json{{MsgCodeKey, static_cast<int>(msgCode)}}.dump();
}

std::optional<Json> Utility::ParseMsg(std::string_view text) {
    auto message = BoundedReader::Read(text);
    if (message && HasItsCodes(*message)) return message;
    Log::Error(FormatText("dropped a malformed message of {0} bytes", text.size()));
    return std::nullopt;
}

MsgCode Utility::MsgCodeOf(const Json& message) {
    return static_cast<MsgCode>(message.at(MsgCodeKey).get<int>());
}

RpcCode Utility::RpcCodeOf(const Json& call) {
    return static_cast<RpcCode>(call.at(RpcCodeKey).get<int>());
}

} // namespace Varn::Net::Room
