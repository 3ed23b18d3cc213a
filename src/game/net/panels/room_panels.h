#pragma once

#include "game/core/singleton.h"
#include "game/net/room_messages.h"
#include "game/net/room_searcher.h"
#include "game/ui/loop_list.h"
#include "game/ui/popup_panel.h"

namespace Varn::Net::Room {

/// One room that a search has found, with the button that joins it.
class RoomListItem final : public LoopListItem {
public:
    void Init(Ref<LoopListContent> content) override;
    void UpdateData(int index, const std::any& data) override;
    void OnBtnClick();

    Ref<Text> nameT;
    Ref<Text> ipT;
    Ref<Button> joinBtn;
    RoomSearcher::RoomData Data;
};

/// Searches for rooms for as long as it is open, and lists them.
class RoomListPanel final : public PopupPanel {
public:
    void Open(bool refresh) override;
    void Close() override;
    void UpdateList();

    void OnCreate() override;

    Ref<LoopListContent> content;
};

/// What an admitted guest sees.
class RoomPanel final : public Component {
public:
    /// From now on the room's calls reach `RpcHandler`, also while the panel is hidden.
    void Init();
    void JoinRoomInit(RpcCode rpcCode, const Json& data);

    Ref<Text> TipsT;
    Handler<RpcCode, const Json&> RpcHandler;
};

/// The player's way to create or join a room. Nothing is sent unless its object is active.
class GameStartPanel final : public SingleTonMono<GameStartPanel> {
public:
    void JoinRoomHandler(MsgCode code, const Json& json);

    void OnStart() override;
    void OnFrame() override;

    Ref<Room::RoomListPanel> RoomListPanel;
    Ref<Room::RoomPanel> RoomPanel;
    /// Active while a join waits for its answer.
    Ref<SceneObject> LoadingMask;
    Ref<Button> CreateRoomBtn;
    Ref<Button> SeachRoomBtn;

private:
    void OnConnectionLost();
};

} // namespace Varn::Net::Room
