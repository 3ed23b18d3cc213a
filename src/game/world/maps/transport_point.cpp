/*
 * Opens a transport point when the hero comes near, and remembers it in the current map's record.
 * OnStart first brings isOpened and the save into line, and OnFrame then measures the distance
 * until the point is open.
 */
#include "game/world/maps/transport_point.h"

#include "engine/content/reflect.h"
#include "game/core/language_config.h"
#include "game/save/player_data_helper.h"
#include "game/services/analytics_mgr.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/hero.h"

namespace {

constexpr int SelfOpeningIndex = 1;
constexpr int OpenedText = 27;

bool IsSavedAsOpen(int index) {
    return PlayerDataHelper::GetCurrentMapData().OpenedTransports->Contains(index);
}

void SaveAsOpen(int index) {
    const PlayerDatas::MapData record = PlayerDataHelper::GetCurrentMapData();
    record.OpenedTransports->push_back(index);
    PlayerDataHelper::SetCurrentMapData(record);
}

} // namespace

void TransportPoint::OnStart() {
    // A closed point takes its state from the save. One that is set open from the beginning is
    // written to the save instead, unless it is there already or its index is 0 or less.
    if (!isOpened) {
        isOpened = IsSavedAsOpen(index);
    } else if (index > 0 && !IsSavedAsOpen(index)) {
        SaveAsOpen(index);
    }
    ShowEffect();
    // Returns at once when the save had the point open, so the tip and the report are not
    // repeated.
    if (index == SelfOpeningIndex) Open();
}

void TransportPoint::OnFrame() {
    const Ref<Hero> hero = Hero::Instance();
    if (!isOpened && hero && Distance(hero->Position(), Position()) < OpenDistance) Open();
}

void TransportPoint::Open() {
    if (isOpened) return;
    // Other points open without a tip and without being saved.
    if (index > 0) {
        UIManager::It()->ShowTips(LanguageConfig::Format(OpenedText, index));
        SaveAsOpen(index);
    }
    isOpened = true;
    ShowEffect();
    AnalyticsMgr::transport_point_open(index);
}

void TransportPoint::ShowEffect() const {
    if (OpenedEffect) OpenedEffect->SetActive(isOpened);
}

REFLECT(TransportPoint, Component) {
    FIELDS(index, OpenDistance, OpenedEffect, isOpened);
}
