/*
 * Shows one floating number at the place of a hit. Init scatters the point and projects it onto
 * the screen, ShowText picks the wording and emphasis, and PopAndFade animates the number and
 * recycles it at the end. ShowText must come first, because it enlarges the size and time that the
 * animation reads.
 */
#include "game/units/damage_content.h"

#include "engine/camera/camera.h"
#include "engine/content/reflect.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/core/object_pool.h"

namespace {

/// In metres. It keeps the numbers of a volley from covering each other.
constexpr float Scatter = 0.8f;
constexpr float Emphasis = 1.2f;
constexpr float StartAlpha = 0.6f;
constexpr float ExtraFadeTime = 0.1f;

/// Apart from the game's own draws, since the scatter is only a look.
PerRun<RandomGenerator> generator;

Vec3 RandomScatter() {
    // The area of a disc grows with the square of its radius, so the root spreads the points
    // evenly. A draw of 0.25 gives 0.8 * 0.5 = 0.4 metres.
    const float radius = Scatter * std::sqrt(generator->Value());
    return AngleAxis(generator->Range(0.f, 360.f), Axis::Forward) * Axis::Right * radius;
}

} // namespace

void DamageContent::Init(DamageData data, Vec3 hitedPos) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return Recycle();

    // Replaced on every use, so the emphasis of an earlier showing does not build up.
    damageData = data;
    const Vec3 point = hitedPos + RandomScatter();
    Node().SetPosition({Vec2(camera->WorldToScreenPoint(point)) + posOffset, 0});
    ShowText();
    PopAndFade();
}

void DamageContent::ShowText() {
    std::string shown = ToText(damageData.Damage);
    Color color = damageData.DamageTextColor;
    bool bold = false;
    // A miss outranks a critical hit, which outranks a refresh. A critical hit of size 1 and time
    // 0.3 becomes 1.2 and 0.36.
    if (damageData.isMiss) {
        shown = "Miss";
        color = Colors::Green;
    } else if (damageData.isCrit) {
        shown.insert(0, "<sprite=7>");
        color = Colors::Yellow;
        bold = true;
        damageData.DamageTextSize *= Emphasis;
        damageData.DamageTextTime *= Emphasis;
    } else if (damageData.isRefresh) {
        shown.insert(0, "<sprite=8>");
        damageData.DamageTextSize *= Emphasis;
    }
    // Set for plain numbers too, since a pooled label may still be bold.
    text->SetBold(bold);
    text->SetText(std::move(shown));
    text->SetColor(color);
}

void DamageContent::PopAndFade() {
    const float time = damageData.DamageTextTime;
    CG->SetAlpha(StartAlpha);
    Node().SetLocalScale({});
    // A time of 0.3 pops for 0.3 seconds and fades for 0.4. Real time keeps this going while the
    // game is paused.
    Tweens::Sequence()
        .Then(Tweens::Scale(Node(), damageData.DamageTextSize, time).Eased(Ease::OutElastic))
        .With(Tweens::Fade(CG, 1, time))
        .Then(Tweens::Fade(CG, 0, time + ExtraFadeTime))
        .InRealTime()
        .OnComplete(this, &DamageContent::Recycle);
}

void DamageContent::Recycle() {
    GameobjectPool::It().Recycle(Name(), this);
}

REFLECT(DamageContent, UIBase) {
    FIELDS(CG, text, posOffset);
}
