/*
 * Leads the player from the start panel to a room. Opening the list starts a search, a find fills
 * the rows, and a click on a row connects and shows the loading mask. The answer comes back
 * through the events of ClientMsgHandler, which open the room panel or return to the list. The
 * frame callback of GameStartPanel drives the client and the server, so joining and hosting both
 * depend on it.
 */
#include "game/net/panels/room_panels.h"

#include "engine/content/reflect.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/net/game_server_manager.h"

namespace Varn::Net::Room {

namespace {

/// The host and four guests.
constexpr int RoomCapacity = 5;

} // namespace

void RoomListItem::Init(Ref<LoopListContent> content) {
    LoopListItem::Init(content);
    joinBtn->onClick.Add(this, &RoomListItem::OnBtnClick);
}

void RoomListItem::UpdateData(int index, const std::any& data) {
    LoopListItem::UpdateData(index, data);
    // The value must hold exactly a RoomData, or the cast throws std::bad_any_cast. The row keeps
    // its own copy, so its address survives when closing the panel empties the list of rooms.
    Data = std::any_cast<RoomSearcher::RoomData>(data);
    nameT->SetText(Data.name);
    ipT->SetText(Data.ip.Dotted());
}

void RoomListItem::OnBtnClick() {
    GameServerManager::It().client->Connect(Data.ip);
    const Ref<GameStartPanel> startPanel = GameStartPanel::It();
    // Connecting has left the earlier room, if there was one.
    startPanel->RoomPanel->SetActive(false);
    // OnConnectionLost reads this mask to tell a failed join from the loss of a room already
    // entered.
    startPanel->LoadingMask->SetActive(true);
    startPanel->RoomListPanel->Close();
}

void RoomListPanel::OnCreate() {
    PopupPanel::OnCreate();
    content->Init();
}

void RoomListPanel::Open(bool refresh) {
    PopupPanel::Open(refresh);
    content->Init();
    GameServerManager::It().roomSearcher->StartSearch({this, &RoomListPanel::UpdateList});
    // The row of the last search would show until this one finds something.
    UpdateList();
}

void RoomListPanel::Close() {
    PopupPanel::Close();
    GameServerManager::It().roomSearcher->StopSearch();
}

void RoomListPanel::UpdateList() {
    content->InitDatas(GameServerManager::It().roomSearcher->Rooms);
    content->UpdateAllShow();
}

void RoomPanel::Init() {
    ClientMsgHandler::RpcHandlerAct->Add(this, &RoomPanel::JoinRoomInit);
}

void RoomPanel::JoinRoomInit(RpcCode rpcCode, const Json& data) {
    // The code is read from the message again, which gives the same value as rpcCode, since
    // ClientMsgHandler took that from this message.
    RpcHandler(Utility::RpcCodeOf(data), data);
}

void GameStartPanel::OnStart() {
    SeachRoomBtn->onClick.Add(this, [this] { RoomListPanel->Open(true); });
    CreateRoomBtn->onClick.Add([] { GameServerManager::It().roomServer->CreateRoom(RoomCapacity); });
    ClientMsgHandler::MsgHandlerAct->Add(this, &GameStartPanel::JoinRoomHandler);
    ClientMsgHandler::ErrorHandlerAct->Add(this, [this](const Shared<Session>&, int) { OnConnectionLost(); });
}

void GameStartPanel::OnFrame() {
    GameServerManager::It().Update();
}

// Messages with other codes pass through here too and change nothing.
void GameStartPanel::JoinRoomHandler(MsgCode code, const Json& json) {
    if (code == MsgCode::JoinRoomFailed) {
        LoadingMask->SetActive(false);
        RoomListPanel->Open(true);
        Log::Error("加入房间失败");
    } else if (code == MsgCode::JoinRoomSeccess) {
        RoomPanel->SetActive(true);
        LoadingMask->SetActive(false);
    }
}

void GameStartPanel::OnConnectionLost() {
    // Read before the mask is hidden. Only a join that was still waiting brings the list back;
    // losing a room already entered just hides its panel.
    const bool wasJoining = LoadingMask->ActiveSelf();
    LoadingMask->SetActive(false);
    RoomPanel->SetActive(false);
    if (wasJoining) RoomListPanel->Open(true);
}

} // namespace Varn::Net::Room

REFLECT(Varn::Net::Room::RoomListItem, LoopListItem) {
    FIELDS(nameT, ipT, joinBtn);
}

REFLECT(Varn::Net::Room::RoomListPanel, PopupPanel) {
    FIELDS(content);
}

REFLECT(Varn::Net::Room::RoomPanel, Component) {
    FIELDS(TipsT);
    METHODS(Init);
}

REFLECT(Varn::Net::Room::GameStartPanel, Component) {
    FIELDS(RoomListPanel, RoomPanel, LoadingMask, CreateRoomBtn, SeachRoomBtn);
}
