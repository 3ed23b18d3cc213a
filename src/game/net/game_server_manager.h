#pragma once

#include "game/core/singleton.h"
#include "game/net/room_client.h"
#include "game/net/room_searcher.h"
#include "game/net/room_server.h"

namespace Varn::Net::Room {

/// The way into LAN play: this device as a host, as a guest and as a searcher. None of them opens a socket
/// or starts a thread before it is used, and all of them end with the run.
class GameServerManager : public SingleTon<GameServerManager> {
public:
    /// Nothing is sent unless this is called every frame.
    void Update();

    Shared<RoomServer> roomServer;
    Shared<RoomClient> client;
    Shared<RoomSearcher> roomSearcher;

protected:
    void Init() override;

private:
    void Shutdown();
};

} // namespace Varn::Net::Room
