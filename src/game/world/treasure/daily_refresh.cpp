/*
 * Compares the saved time of the last counted start with the present. When the day has moved on,
 * it saves the new time, sets the flag and zeroes the counters. A further start on the same day
 * returns early and leaves the counters alone.
 */
#include "game/world/treasure/daily_refresh.h"

#include <tuple>

#include "engine/content/reflect.h"
#include "game/save/player_data_helper.h"
#include "game/world/treasure/vending_machine.h"

namespace {

constexpr const char* FirstStartTimer = "TodayFirstUpLineTime";

} // namespace

bool DayUpLineRefreshTask::IsCommonDay(const DateTime& time1, const DateTime& time2) {
    // The year decides first, then the month, so the 1st of February ranks above the 31st of
    // January.
    return std::tie(time2.year, time2.month, time2.day) >= std::tie(time1.year, time1.month, time1.day);
}

void DayUpLineRefreshTask::DayFirstUpLineInit() {
    const int now = Utility::CurrentTime();
    const DateTime lastDay = Utility::IntTimeToDateTime(PlayerDataHelper::GetTimer(FirstStartTimer));
    if (IsCommonDay(Utility::IntTimeToDateTime(now), lastDay)) return;
    PlayerDataHelper::SetTimer(FirstStartTimer, now);
    IsTodayFirstUpline = true;
    IsNewDayFunc();
}

void DayUpLineRefreshTask::IsNewDayFunc() const {
    for (const char* counter : {"TowerKeyExchange_WithItem", "TowerKeyExchange_WithAds",
                                VendingMachineController::adsUseCountKey}) {
        PlayerDataHelper::SetTimer(counter, 0);
    }
}

REFLECT(DayUpLineRefreshTask, GameTask) {}
