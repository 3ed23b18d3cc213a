#pragma once

#include "game/net/lan.h"

namespace Varn::Net {

class InnerNetBroadCast;

/// Keeps the list of the rooms that were heard of. It lives in a Shared and on the main thread.
class RoomSearcher : public std::enable_shared_from_this<RoomSearcher> {
public:
    struct RoomData {
        IpAddress ip;
        std::string name;
    };

    RoomSearcher();

    /// One search finds one room, and runs `callback` if that is new. A search that still waits goes on with
    /// the callback it has.
    void StartSearch(Action callback);
    /// Also empties the list, and drops a find that is still on its way to the main thread.
    void StopSearch();
    bool Contains(IpAddress ip) const;

    /// In the order found, one for each address.
    List<RoomData> Rooms;

private:
    void AddRoom(const RoomData& room, const Action& callback);

    Shared<Net::InnerNetBroadCast> InnerNetBroadCast;
    /// A find counts only if this has not changed since its search began.
    int stopCount = 0;
};

} // namespace Varn::Net
