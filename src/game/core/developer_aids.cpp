/*
 * Holds two aids for testing: a button that hands out items and spells, and a text that shows the
 * smoothed frame rate.
 */
#include "game/core/developer_aids.h"

#include "engine/base/application.h"
#include "engine/content/reflect.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/save/player_data_helper.h"
#include "game/screens/hud/top_bar.h"
#include "game/ui/ui_manager.h"
#include "game/units/spells/skill_obj.h"
#include "game/world/items/items.h"

namespace {

constexpr int CheatedSpells = 4;
constexpr int FrameRateFontSize = 25;
/// The share of the newest frame in the smoothed duration.
constexpr float Smoothing = 0.2f;

} // namespace

void CheatMgr::OnStart() {
    if (!Application::IsDebugBuild()) Destroy(Node());
    GetComponent<Button>()->onClick.Add(&FillBag);
}

void CheatMgr::FillBag() {
    const Ref<PrefabList> registry = GameMamager::It()->PrefabList;
    for (const Ref<ItemObj>& item : registry->itemObjs) PlayerDataHelper::AddItem(item, 999);
    UIManager::It()->StartTopContent->UpdateAllItemShow();
    // Takes the first entries by position, so the list must hold at least CheatedSpells of them.
    for (int i = 0; i < CheatedSpells; ++i) registry->SkillObjs[i]->AddCount(10);
    registry->GetItemObj("tower_key")->AddCount(10);
    registry->GetItemObj("equipment_ship")->AddCount(9999);
}

void showFPS::OnStart() {
    m_text = GetComponent<Text>();
    m_text->SetFontSize(FrameRateFontSize);
    // Starting from a measured duration spares the average a climb from an arbitrary value.
    smoothDuration = Time::RealDelta();
}

void showFPS::OnFrame() {
    // One slow frame moves the figure only by a fifth: after steady 20 ms, a frame of 120 ms gives
    // 40 ms, shown as 25.
    smoothDuration = Lerp(smoothDuration, Time::RealDelta(), Smoothing);
    // A duration of 0 has no rate, so the text stays as it was.
    if (smoothDuration > 0) m_text->SetText(FormatText("FPS: {0}", 1 / smoothDuration));
}

REFLECT(CheatMgr, Component) {}
REFLECT(showFPS, Component) {}
