/*
 * Draws two counters of the top bar from the save and the squad. The first splits the people into
 * idle, waiting and total, and shows hints that lead to the barracks; the second sets the squad's
 * size against its possible size and, in the tower, adds a count per element. Each UpdateShow
 * works everything out afresh, so nothing has to be kept in step between calls. ArcherTopUI
 * subscribes to its sources in Init, while PeopleItemUI draws once there and relies on its callers
 * to redraw it later.
 */
#include "game/screens/barracks/squad_counters.h"

#include <cstdint>

#include "engine/content/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/startup.h"
#include "game/guide/guide_control.h"
#include "game/screens/barracks/fighter_upgrade_content.h"
#include "game/ui/ui_anim.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/hero.h"
#include "game/units/projectile.h"
#include "game/units/role_obj.h"
#include "game/units/soldier/soldier.h"
#include "game/world/buildings/building_model.h"
#include "game/world/squad/team.h"

namespace {

constexpr int GoToBarracksText = 108;
/// A hint that is fainter than this takes no clicks.
constexpr float FaintestHint = 0.1f;

void LeadToBarracks() {
    BuildingModel::GuideHeroTo(AllEnums::BuildID::Barrack);
    UIManager::It()->ShowTips(GoToBarracksText);
}

// Sums people and not soldiers, since one soldier may take several: two soldiers of a tier that
// takes 1 and one of a tier that takes 3 make 5.
int PeopleInSquad() {
    if (!Hero::Squad()) return 0;
    const List<Ref<Solider>>& soldiers = Hero::Squad()->roles;
    int people = 0;
    for (int i = 0; i < soldiers.Count(); ++i) {
        const Ref<Solider>& soldier = soldiers[i];
        if (soldier && soldier->roleObj) {
            people += FighterStanding(*soldier->roleObj).NeedPeople();
        } else {
            // An entry that cannot be counted adds 0 and the loop goes on, so one bad soldier does
            // not blank the whole counter.
            Log::Error(
                FormatText("soldier {0} cannot be counted: {1}", i, soldier ? soldier->Path() : "null"));
        }
    }
    return people;
}

} // namespace

void PeopleItemUI::Init() {
    for (const Ref<CanvasGroup>& hint : {no_pitch_content, has_hurted_content}) {
        const Ref<Button> button = hint->GetComponent<Button>();
        UIButtonHelper::AddButtonAnim(button, hint->Node());
        // The handler copies the Ref, because the temporary list that the loop's reference points
        // into is gone by the time of a click.
        button->onClick.Add([hint] {
            if (hint->Alpha() > FaintestHint) LeadToBarracks();
        });
    }
    UpdateShow();
}

void PeopleItemUI::UpdateShow() {
    const int total = PlayerDatas::It().PeopleCount->Value();
    const int waiting = PlayerDatas::It().PeopleRespawn->Value().need_spawn_count;
    // Wide, since a save may hold any counts.
    const std::int64_t idle = std::int64_t{total} - waiting - PeopleInSquad();
    // With 10 people in all, 2 waiting and 5 in the squad, the default format reads 3 / 2 / 10.
    countT->SetText(FormatText(poepleShowStrFat2, idle, waiting, total));

    const bool mayHint =
        !UIManager::It()->guideControl->InGuide() && Startup::CurrentMapName() == Startup::scene1Name;
    // The two conditions exclude each other, and waiting people take precedence: the hint about
    // idle ones shows only once nobody waits. A negative idle count shows neither.
    has_hurted_content->SetActive(mayHint && waiting > 0);
    no_pitch_content->SetActive(mayHint && waiting == 0 && idle > 0);
}

void ArcherTopUI::Init() {
    const EventHandler redraw(this, [this](const EventArgs&) { UpdateShow(); });
    PlayerDatas::It().PeopleCount->AddObserver(redraw);
    Hero::Squad()->OnTeamCountChange.Add(this, &ArcherTopUI::UpdateShow);
    // A change of game type switches both the possible size and the row of elements, so it needs a
    // redraw as well.
    GameMamager::It()->gameType.AddObserver(redraw);
    UpdateShow();
    EleContent->SetActive(false);
}

void ArcherTopUI::UpdateShow() {
    PlayerDatas& player = PlayerDatas::It();
    levelT->SetText("Lv" + ToText(player.SoldierDatas->Get(targetObj->saveKey).level));

    const bool inTower = GameMamager::InTower();
    EleContent->SetActive(inTower);
    if (inTower) {
        ShowEleCount(*fireCountT, AttackEleType::Fire);
        ShowEleCount(*iceCountT, AttackEleType::Ice);
        ShowEleCount(*thunderCountT, AttackEleType::Thunder);
    }
    // The tower's figure is the length of the run's list, in which the dead still have their
    // entries.
    const int possible =
        inTower ? player.TowerData->Value()->soldierDatas.Count() : player.PeopleCount->Value();
    countT->SetText(FormatText("{0}/{1}", Hero::Squad()->roles.Count(), possible));
}

void ArcherTopUI::ShowEleCount(Text& label, AttackEleType element) const {
    const int count = GetEleCount(element);
    label.SetText(ToText(count));
    label.Node().Parent()->SetActive(count > 0);
}

int ArcherTopUI::GetEleCount(AttackEleType element) const {
    int count = 0;
    for (const auto& entry : PlayerDatas::It().TowerData->Value()->soldierDatas) {
        if (entry->eleType == element && !entry->isDeath) ++count;
    }
    return count;
}

REFLECT(PeopleItemUI, Component) {
    FIELDS(icon, countT, no_pitch_content, has_hurted_content, poepleShowStrFat1, poepleShowStrFat2);
}
REFLECT(ArcherTopUI, UIBase) {
    FIELDS(targetObj, image, countT, levelT, EleContent, fireCountT, iceCountT, thunderCountT);
}
