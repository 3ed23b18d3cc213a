/*
 * Turns beacons into a list of rooms. The listener's thread only queues its find; the list and the
 * callback are touched later, on the main thread.
 */
#include "game/net/room_searcher.h"

#include <algorithm>

#include "engine/base/log.h"
#include "game/core/loom.h"
#include "game/net/inner_net_broadcast.h"

namespace Varn::Net {

RoomSearcher::RoomSearcher() : InnerNetBroadCast(MakeShared<Net::InnerNetBroadCast>()) {}

void RoomSearcher::StartSearch(Action callback) {
    // The queued find may outlive the searcher, hence the weak pointer. A find that started at
    // count 0 is dropped once StopSearch has made it 1.
    const auto onMainThread = [searcher = weak_from_this(), stopsBefore = stopCount,
                               callback](const RoomData& room) {
        const auto self = searcher.lock();
        if (self && self->stopCount == stopsBefore) self->AddRoom(room, callback);
    };
    InnerNetBroadCast->StartClient([onMainThread](IpAddress ip, std::string name) {
        Loom::QueueOnMainThread([onMainThread, room = RoomData{ip, std::move(name)}] { onMainThread(room); });
    });
}

void RoomSearcher::StopSearch() {
    InnerNetBroadCast->StopClient();
    // The listener has been joined by now, so no further find can be queued with the old count.
    ++stopCount;
    Rooms.clear();
}

bool RoomSearcher::Contains(IpAddress ip) const {
    return std::ranges::find(Rooms, ip, &RoomData::ip) != Rooms.end();
}

void RoomSearcher::AddRoom(const RoomData& room, const Action& callback) {
    if (Contains(room.ip)) return;
    Rooms.push_back(room);
    Log::Error("搜索到一个房间   " + room.ip.Dotted() + "    " + LogExcerpt(room.name));
    callback();
}

} // namespace Varn::Net
