/*
 * Keeps the list of running buffs, starts them, and ends them on a game tick once their time is
 * up. Add stores a record and BuffFunc acts on it: a record with a unit calls the buff, while a
 * template spreads into records for the units that it reaches. Ends go through EndWhere, whether
 * by time or by ForceRemove. Templates still in the list are given to newcomers by ApplyTemplates.
 */
#include "game/rpg/buff_center.h"

#include "engine/content/reflect.h"
#include "game/core/game_manager.h"
#include "game/core/prefab_list.h"
#include "game/core/startup.h"
#include "game/core/utility.h"
#include "game/rpg/buff.h"
#include "game/save/player_datas.h"
#include "game/units/hero/hero.h"
#include "game/units/soldier/soldier.h"

namespace {

Ref<BuffEffectDataObj> FindPackage(const std::string& saveKey) {
    for (const Ref<BuffEffectDataObj>& package : Registry().buffEffectDatas) {
        if (package->SaveKey() == saveKey) return package;
    }
    return {};
}

void RestoreSavedPackages() {
    AutoSaveDic<int>& endTimes = *PlayerDatas::It().BuffEffectEndTimes;
    for (const std::string& key : endTimes.Value().Keys()) {
        const int endTime = endTimes.Get(key);
        const Ref<BuffEffectDataObj> package = FindPackage(key);
        // An end time equal to now still counts, just as in Update_1.
        if (package && endTime >= Utility::CurrentTime()) {
            package->Apply(Hero::Instance(), {}, endTime);
        } else {
            endTimes.Value().Remove(key);
        }
    }
    endTimes.OnValueChange();
}

} // namespace

void BuffCenter::Init() {
    Scenes::KeepAcrossLoads(Node());
    Startup::It()->GameTickAct.Add(this, &BuffCenter::Update_1);
    // This has to come before isInited is set, so that BuffFunc leaves the restored templates
    // waiting for ApplyTemplates.
    RestoreSavedPackages();
    isInited = true;
}

Shared<BuffCenter::BuffData> BuffCenter::Add(Ref<FightRole> _releaser, Ref<FightRole> _targetr,
                                             Ref<BuffObj> _buff, float value, int endTime) {
    // A template is added anew each time. The add type then decides for each unit that it spreads
    // to.
    if (_targetr.IsSet() && _buff->AddType != BuffAddType::Repeat) {
        for (const Shared<BuffData>& running : buffDatas) {
            if (running->buffObj != _buff || running->targetr != _targetr) continue;
            if (_buff->AddType == BuffAddType::UpdateTime) running->endTime = endTime;
            return running;
        }
    }

    const auto record = MakeShared<BuffData>(BuffData{_releaser, _targetr, _buff, value, endTime});
    // Listed before it starts, so that an end set off by the effect itself can find the record.
    buffDatas.push_back(record);
    BuffFunc(*record, false);
    return record;
}

void BuffCenter::ForceRemove(Ref<FightRole> targetr) {
    EndWhere([&](const BuffData& record) { return record.targetr == targetr; });
}

void BuffCenter::ApplyAllBuff_Hero(Ref<Hero> role) {
    ApplyTemplates(role, EFTarget::hero);
}

void BuffCenter::ApplyAllBuff_Soldier(Ref<Solider> role) {
    ApplyTemplates(role, EFTarget::allSoldier);
}

void BuffCenter::ApplyTemplates(Ref<FightRole> role, EFTarget kind) {
    // Add appends to buffDatas, so the loop walks a copy.
    for (const Shared<BuffData>& record : List<Shared<BuffData>>(buffDatas)) {
        const EFTarget reach = record->buffObj->EFTarget;
        if (record->IsTemplate() && (reach == kind || reach == EFTarget::team)) {
            Add(record->releaser, role, record->buffObj, record->value, record->endTime);
        }
    }
}

void BuffCenter::Update_1() {
    EndWhere([now = Utility::CurrentTime()](const BuffData& record) {
        // With an end time of 100 the buff still runs at 100 and ends on the first tick after it.
        return record.endTime < now || (!record.targetr && !record.allowTargetIsNull);
    });
}

void BuffCenter::EndWhere(const std::function<bool(const BuffData&)>& isOver) {
    // Collected before anything ends, since ending a buff may change buffDatas. The newest come
    // first.
    List<Shared<BuffData>> ending;
    for (int i = buffDatas.Count() - 1; i >= 0; --i) {
        if (isOver(*buffDatas[i])) ending.push_back(buffDatas[i]);
    }
    for (const Shared<BuffData>& record : ending) {
        // Whoever hears of one buff's end may end others first.
        if (buffDatas.Remove(record)) BuffFunc(*record, true);
    }
}

void BuffCenter::BuffFunc(BuffData& record, bool end) {
    if (!isInited) return;
    if (record.IsTemplate()) {
        // Ending a template calls nothing, because the records that it spread have end times of
        // their own.
        if (!end) Spread(record);
    } else if (end) {
        // Called even when the unit is gone, so that the buff can drop what it kept for it.
        record.buffObj->DisEffect(record.targetr, record.value);
    } else if (record.targetr) {
        record.buffObj->TakeEffect(record.targetr, record.value);
    }
}

void BuffCenter::Spread(BuffData& record) {
    const EFTarget reach = record.buffObj->EFTarget;
    for (const Ref<FightRole>& unit : record.releaser->GetTargets(reach)) {
        if (unit) {
            Add(record.releaser, unit, record.buffObj, record.value, record.endTime);
        } else {
            Log::Error("BuffFunc targets=null buffobj name=" + record.buffObj->Name());
        }
    }
    // Templates of these two kinds stay for newcomers. The others have done their work and go at
    // the next tick, unless a package keeps them.
    if (reach == EFTarget::team || reach == EFTarget::allSoldier) record.allowTargetIsNull = true;
}

REFLECT(BuffCenter, Component) {}
