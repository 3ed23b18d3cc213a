/*
 * Pauses the game while the map is open, opens the first page along with the panel, and closes the
 * map when a game starts.
 */
#include "game/screens/minimap/minimap_panel.h"

#include "engine/content/reflect.h"
#include "game/core/game_manager.h"
#include "game/core/time_mgr.h"
#include "game/core/world_space.h"
#include "game/screens/minimap/minimap_items.h"

void MinimapPanel::Init() {
    PopupPanel::Init();
    Utility::ScaleRectTransformAdaptScreen(mapPanel, Utility::AdaptType::width);
    // At least one page must be assigned by now, as the list is not checked for being empty.
    currentPage = miniMapPanels[0];
}

void MinimapPanel::Open(bool refresh) {
    TimeMgr::SetTimeScale(0);
    // The panel is opened again whenever a popup above it closes, and must still listen only once.
    Event<>& onStartGame = GameMamager::It()->OnStartGame;
    onStartGame.Remove(this, &MinimapPanel::Close);
    onStartGame.Add(this, &MinimapPanel::Close);
    miniMapPanels[0]->Open(refresh);
    PopupPanel::Open(refresh);
}

void MinimapPanel::Close() {
    TimeMgr::SetTimeScale(1);
    PopupPanel::Close();
    // With the listener gone, a game that starts later does not make a closed map set the time
    // scale.
    GameMamager::It()->OnStartGame.Remove(this, &MinimapPanel::Close);
}

REFLECT(MinimapPanel, PopupPanel) {
    FIELDS(mapPanel, TabControl, miniMapPanels);
}
