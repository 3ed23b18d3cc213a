/*
 * Feeds placards to the screen one at a time. The AddPlacard overloads end in a queue of hidden
 * objects, from which OnFrame takes the oldest once no slide is running. The routine lifts what is
 * on show by the newcomer's height, then Show puts the newcomer at the origin and schedules its
 * removal.
 */
#include "game/screens/placard_content.h"

#include "engine/audio/sound.h"
#include "engine/content/reflect.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/core/loom.h"
#include "game/ui/item_cells.h"

namespace {

constexpr float SlideTime = 0.1f;
constexpr float ShowTime = 3;

} // namespace

void PlacardContent::AddPlacard(Ref<Sprite> sprite, const std::string& desc, int quality) {
    const Ref<ItemUI_mini> cell = CreateInstance(defaultItemPrefab, Node());
    cell->Init(sprite, "", desc);
    cell->ShowQuality(quality);
    Sound::Play("UI_Tips");
    AddPlacard(cell->Node());
}

void PlacardContent::AddPlacard(const std::string& desc) {
    const Ref<SceneObject> placard = Instantiate(onlyTextPrefab, Node());
    placard->GetComponentInChildren<Text>()->SetText(desc);
    AddPlacard(placard);
}

void PlacardContent::AddPlacard(Ref<SceneObject> placard) {
    placard->SetActive(false);
    addItems.push_back(placard);
}

void PlacardContent::OnStart() {
    VerticalLayoutGroup->SetEnabled(false);
}

void PlacardContent::OnFrame() {
    // Waiting for animing keeps two slides from reading and moving the same positions at once.
    if (animing || addItems.empty()) return;
    ++count;
    const Ref<SceneObject> next = addItems.front();
    addItems.RemoveAt(0);
    if (next) StartRoutine(SlideUpFor(next));
}

Routine PlacardContent::SlideUpFor(Ref<SceneObject> placard) {
    animing = true;
    // For a newcomer 40 units high, a placard at y 40 moves to 80.
    const Vec3 lift(0, Widget::Of(*placard).Size().y, 0);
    List<Tween> moves;
    for (const Ref<SceneObject>& shown : items) {
        if (!shown) continue;
        moves.push_back(Tweens::MoveLocal(shown, shown->LocalPosition() + lift, SlideTime).Tagged(this));
    }
    // The move of a placard that expires meanwhile ends with it.
    for (const Tween& move : moves) co_await move;
    animing = false;
    Show(placard);
}

void PlacardContent::Show(Ref<SceneObject> placard) {
    items.push_back(placard);
    placard->SetActive(true);
    placard->SetParent(Node());
    placard->SetLocalPosition({});

    const Action expire(this, [this, placard] {
        // Each placard stays for the same ShowTime, so the oldest expires first and the front
        // entry is the one destroyed here. Different times would break this.
        Destroy(placard);
        items.RemoveAt(0);
    });
    Loom::RunInMainThread(expire, ShowTime, false);
}

REFLECT(PlacardContent, UIBase) {
    FIELDS(VerticalLayoutGroup, defaultItemPrefab, onlyTextPrefab);
    // The cast picks the overload for plain words among the three of this name.
    type.Method("AddPlacard", static_cast<void (Self::*)(const std::string&)>(&Self::AddPlacard));
}
