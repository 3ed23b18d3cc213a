/*
 * Grows crops and hands out their yield. GrowProgress, from 0 for bare to 1 for ripe, is the one
 * state of a cell: OnFrame raises it, and the subscription made in OnStart shows the matching
 * stage and switches the trigger. Harvesting sets it back to 0, from where growth begins again.
 * The field itself only places the cells in a grid.
 */
#include "game/world/gathering/farm_field.h"

#include "engine/content/reflect.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/core/layer_mgr.h"
#include "game/core/utility.h"

namespace {

constexpr Shake GrowthShake{.duration = 0.6f, .strength = 0.2f, .vibrato = 7, .randomness = 50};

} // namespace

void FarmFieldUnit::OnStart() {
    // The growing stages are all but the last, so ProgressStepGO must not be empty: pop_back needs
    // an element.
    ProgressStepGO_unMature = ProgressStepGO;
    ProgressStepGO_unMature.pop_back();
    // With a chance of 0.1, about one cell in ten starts ripe and the others start bare.
    GrowProgress.SetValue(Random::Value() <= MatureOnAwakeChance ? 1 : 0);
    GrowProgress.Subscribe(this, [this](float) { SetProgress(); });
}

void FarmFieldUnit::OnFrame() {
    const float progress = GrowProgress.Value();
    // The cap makes the value land on exactly 1, which the tests for ripeness compare with. At a
    // duration of 10, a frame of 0.02 seconds adds 0.002.
    if (progress < 1) GrowProgress.SetValue(std::min(progress + Time::RealDelta() / ProgressDuration, 1.f));
}

void FarmFieldUnit::SetProgress() {
    const float progress = GrowProgress.Value();
    // Only a ripe cell can be walked into.
    Trigger->SetEnabled(progress == 1);
    if (progress == 1) {
        ShowRipe();
    } else {
        ShowGrowing(progress);
    }
}

void FarmFieldUnit::ShowRipe() {
    for (const Ref<SceneObject>& stage : ProgressStepGO) stage->SetActive(false);
    ProgressStepGO.back()->SetActive(true);
    // A shake from the last growing stage may still be running, and would work against the new
    // one.
    Tweens::Kill(Node());
    ShakeCell();
}

void FarmFieldUnit::ShowGrowing(float progress) {
    ProgressStepGO.back()->SetActive(false);
    const int stages = ProgressStepGO_unMature.Count();
    const auto startOf = [stages](int stage) {
        return static_cast<float>(stage) / static_cast<float>(stages);
    };
    for (int i = 0; i < stages; ++i) {
        SceneObject& stage = *ProgressStepGO_unMature[i];
        // Each stage owns a range open at its start. With three growing stages, 0.5 lies in (1/3,
        // 2/3] and shows the second. At 0 no range matches, so the cell is bare.
        const bool shows = startOf(i) < progress && progress <= startOf(i + 1);
        // Skipping unchanged stages makes the cell shake once per stage and not on every frame.
        if (shows == stage.ActiveSelf()) continue;
        stage.SetActive(shows);
        if (shows) ShakeCell();
    }
}

void FarmFieldUnit::ShakeCell() {
    // A shake that was cut short can leave the scale off, so each one starts from 1.
    Node().SetLocalScale(Vec3(1));
    Tweens::ShakeScale(&Node(), GrowthShake).InRealTime().Eased(Ease::InOutCirc);
}

void FarmFieldUnit::OnTriggerEnter(Ref<Collider> other) {
    // Of two who walk in during one step, the second finds the cell bare.
    if (other->Node().Layer() == LayerMgr::player() && GrowProgress.Value() == 1) Collect();
}

Task FarmFieldUnit::Collect() {
    Trigger->SetEnabled(false);
    // This comes before the first wait, so the cell is already bare while the yield is still being
    // handed out.
    GrowProgress.SetValue(0);
    const Vec3 position = Position();
    const std::string sourceName = Name();
    for (const DropData& entry : dropDatas) {
        // Only an entry that was granted is followed by a pause, which spaces the drops out.
        if (entry.TryGrant(position, sourceName)) co_await Seconds(YieldInterval);
    }
}

void FarmField::PreBuild() {
    Utility::DestroyList(AllUnit);
    for (int column = 0; column < width; ++column) {
        for (int row = 0; row < length; ++row) {
            const Ref<FarmFieldUnit> cell = Instantiate(Unit_Prefab, &Node());
            AllUnit.push_back(cell);
            // With a distance of 0.5, column 2 and row 3 lie at StartPoint + (1, 0, 1.5).
            cell->Node().SetLocalPosition(StartPoint + distance * Vec3(column, 0, row));
            if (RandomRotation)
                cell->Node().SetRotation(Euler(0, static_cast<float>(Random::Range(0, 360)), 0));
        }
    }
}

REFLECT(FarmFieldUnit, Component) {
    FIELDS(MatureOnAwakeChance, ProgressStepGO, ProgressDuration, Trigger, dropDatas);
}

REFLECT(FarmField, Component) {
    FIELDS(Unit_Prefab, RandomRotation, AllUnit, width, length, distance, StartPoint);
    METHODS(PreBuild);
}
