#include "game/net/game_server_manager.h"

#include "engine/base/application.h"
#include "game/core/loom.h"

namespace Varn::Net::Room {

void GameServerManager::Init() {
    // Other threads queue on the dispatcher, but only this one can create it.
    Loom::It();
    SingleTon::Init();
    roomServer = MakeShared<RoomServer>();
    client = MakeShared<RoomClient>();
    roomSearcher = MakeShared<RoomSearcher>();
    Application::OnQuit().Add(this, &GameServerManager::Shutdown);
}

void GameServerManager::Update() {
    client->Update();
    roomServer->Update();
}

void GameServerManager::Shutdown() {
    roomSearcher->StopSearch();
    client->DeConnect();
    roomServer->Dispose();
    ClientMsgHandler::Dispose();
}

} // namespace Varn::Net::Room
