#include "game/core/time_mgr.h"

#include "engine/content/reflect.h"
#include "engine/tween/tween.h"
#include "game/core/wait_time.h"

void TimeMgr::SetTimeScale(float val) {
    Tweens::Kill(It());
    Time::SetScale(val);
}

Task TimeMgr::PauseTime(float time) {
    SetTimeScale(0);
    co_await IEnumeratorEmss::GetAwaiter(WaitTime(time, true));
    SetTimeScale(1);
}

void TimeMgr::InstantBulletTime(float val, float _duration, float bulletTimeChance) {
    Tweens::Kill(It());
    if (Random::Value() > bulletTimeChance) return;
    Time::SetScale(val);
    Tweens::Value(It(), Time::Scale(), 1.f, _duration, &Time::SetScale);
}

// Made in a map, it would go with the map and leave a slow motion hanging.
void TimeMgr::OnCreate() {
    Scenes::KeepAcrossLoads(Node());
}

REFLECT(TimeMgr, Component) {
    METHODS(SetTimeScale, PauseTime, InstantBulletTime);
}
