/*
 * Runs the life of a gatherable thing. It registers with WildResourceMgr and hides at the start,
 * and Spawn shows it whole. From there it ends in one of two ways: Interact uses up its count, or
 * an enemy's blow breaks it without any yield. Both report it through RunOut, and Refresh undoes
 * what either has changed, so the same object can be used again.
 */
#include "game/world/gathering/interactive_item.h"

#include "engine/audio/sound.h"
#include "engine/content/reflect.h"
#include "engine/physics/collider.h"
#include "engine/platform/haptics.h"
#include "engine/render/particle_system.h"
#include "game/core/object_pool.h"
#include "game/guide/guide_control.h"
#include "game/guide/guide_step.h"
#include "game/ui/ui_manager.h"
#include "game/world/gathering/wild_resource_mgr.h"
#include "game/world/items/items.h"

namespace {

constexpr Shake UseShake{.duration = 0.5f, .strength = 5, .vibrato = 1, .randomness = 5};
constexpr float FallTime = 1.4f;

// Whatever is neither food nor wood, such as mineral, gets the hard pulse.
Haptics::Impact ImpactOf(std::string_view itemKey) {
    if (itemKey == "food") return Haptics::Impact::Soft;
    return itemKey == "wood" ? Haptics::Impact::Medium : Haptics::Impact::Rigid;
}

// Does nothing unless a tutorial has a guide running.
void TellTutorial(Ref<ItemObj> item, int amount) {
    const Ref<GuideControl> tutorial = UIManager::It()->GuideControl();
    if (tutorial && tutorial->currentGuide) tutorial->currentGuide->OnInteract(item, amount);
}

} // namespace

void InteractiveItem::OnCreate() {
    // The untouched state is noted here, before any use or fall can change it. Refresh restores
    // it.
    originalCount = Count;
    originalScale = Node().LocalScale();
    originalRot = Rotation();
    coll = GetComponentInChildren<Collider>();
}

void InteractiveItem::OnStart() {
    WildResourceMgr::It()->AddItem(Ref<InteractiveItem>(this));
    // Counting as spent makes Interact do nothing until Spawn.
    ResourcesEmpty = true;
    SetActive(false);
}

void InteractiveItem::Interact() {
    if (ResourcesEmpty) return;
    Haptics::Pulse(ImpactOf(MainItemObj()->saveKey));
    // Not awaited: the grants come with pauses between them, while the use is counted right away.
    GetAward(dropDatas, Position(), Name());
    // Must come before the count drops. With 3 uses, the first call finds 3 - 3 = 0 and hides the
    // first part; after the decrement it would start at index 1.
    HideNextPart();
    Sound::PlayAt(InteractSoundName, Position());
    --Count;
    // Quick uses by several soldiers do not pile up shakes.
    if (ShakeWhenInteract && !interactT.IsPlaying()) interactT = Tweens::ShakeRotation(&Node(), UseShake);
    if (Count > 0) return;

    RunOut();
    // Without this flag the spent thing stays in view, but further uses are refused.
    if (DestroyWhenResoucesEmpty) Hide();
}

// It works on copies, so the grants arrive even when the map goes meanwhile.
Task InteractiveItem::GetAward(List<DropData> entries, Vec3 position, std::string sourceName) {
    for (const DropData& entry : entries) {
        const std::optional<int> amount = entry.TryGrant(position, sourceName);
        // An entry that grants nothing costs no pause and is not told to the tutorial.
        if (!amount) continue;
        TellTutorial(entry.itemObj, *amount);
        co_await Seconds(YieldInterval);
    }
}

void InteractiveItem::HideNextPart() {
    const int usesTaken = originalCount - Count;
    // The list may be shorter than the number of uses; the later uses then hide nothing.
    if (HideListWhenInteract.HasIndex(usesTaken)) HideListWhenInteract[usesTaken]->SetActive(false);
}

void InteractiveItem::RunOut() {
    ResourcesEmpty = true;
    WildResourceMgr::It()->ItemHide(Ref<InteractiveItem>(this));
}

void InteractiveItem::BeenHitByEnemies(Vec3 hitdir) {
    // A tree takes 1.4 seconds to fall. A second blow in that time would start another fall and
    // report it as spent twice.
    if (BeenHitting) return;
    const std::string& kind = MainItemObj()->saveKey;
    if (kind != "wood" && kind != "dragonbone" && kind != "mineral") return;

    BeenHitting = true;
    if (kind == "wood") {
        // Forward ends up pointing down and up along `hitdir`, so the trunk comes to lie in the
        // direction of the blow. It breaks apart only once it is down.
        Tweens::Rotate(&Node(), LookRotation(Axis::Down, hitdir), FallTime)
            .OnComplete(this, &InteractiveItem::BreakApart);
    } else {
        BreakApart();
    }
    // The collider goes at once, so a falling tree no longer blocks anything. Refresh turns it on
    // again.
    coll->SetEnabled(false);
    Sound::PlayAt(BeenHitByEnemiesSoundName, Position());
}

void InteractiveItem::BreakApart() {
    // Soldiers go by the count, and would work on at nothing.
    Count = 0;
    RunOut();
    Hide();
}

void InteractiveItem::Hide() {
    if (DestroyVFX) {
        // The effect comes from the pool under the prefab's name, and it is given that same name.
        const auto effect = GameobjectPool::It().Fetch<SceneObject>(DestroyVFX->Name(), DestroyVFX);
        effect->SetName(DestroyVFX->Name());
        effect->SetActive(true);
        effect->SetPosition(Position());
        for (const Ref<ParticleSystem>& particles : effect->GetComponentsInChildren<ParticleSystem>()) {
            particles->Play();
        }
    }
    SetActive(false);
}

void InteractiveItem::Spawn() {
    SetActive(true);
    Refresh();
}

void InteractiveItem::Refresh() {
    ResourcesEmpty = false;
    BeenHitting = false;
    Count = originalCount;
    Node().SetLocalScale(originalScale);
    // A felled tree still lies on its side at this point.
    Node().SetRotation(originalRot);
    coll->SetEnabled(true);
    for (const Ref<SceneObject>& part : HideListWhenInteract) part->SetActive(true);
}

REFLECT(InteractiveItem, Component) {
    MARKED_FIELDS(SoundNameMark, InteractSoundName, BeenHitByEnemiesSoundName);
    FIELDS(DestroyVFX, DestroyWhenResoucesEmpty, ShakeWhenInteract, GroupID, Count, dropDatas,
           maxSoldierCount, Spawn_Weight, HideListWhenInteract);
    // MainItemObj reads the first entry without a test, so an empty list would break both Interact
    // and BeenHitByEnemies.
    type.Check([](const InteractiveItem& item, const ReportMistake& report) {
        if (item.dropDatas.empty()) report("a gatherable needs at least one entry in dropDatas");
    });
}
