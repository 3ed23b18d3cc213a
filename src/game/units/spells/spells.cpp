/*
 * Runs the spell buttons, from the press to the effect. A click or the release of the joystick
 * ends in PreCastSpell, which may refuse; otherwise it starts the cooldown, takes a charge and
 * calls the virtual CastSpell. The charges live in the tower's data or in the save, and leftCount
 * is a copy that OnCountChange refreshes, hiding the button at zero. The drag spells stop time
 * while a finger is down and preview their range with the same numbers that the cast uses.
 */
#include "game/units/spells/spells.h"

#include "engine/content/reflect.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/object_pool.h"
#include "game/core/time_mgr.h"
#include "game/core/trajectories.h"
#include "game/core/world_space.h"
#include "game/rpg/buff.h"
#include "game/screens/hud/spell_bar.h"
#include "game/services/analytics_mgr.h"
#include "game/ui/joystick.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/aim_target.h"
#include "game/units/hero/hero.h"
#include "game/units/projectile.h"
#include "game/units/spells/skill_obj.h"
#include "game/units/spells/spell_items.h"

namespace {

constexpr float RefusalShowTime = 3;

constexpr float ThrowHeight = 2;
constexpr float ThrowSpeed = 20;
/// How far ahead a throw goes without a target.
constexpr float BlindThrowDistance = 15;

constexpr float BombCircleRadius = 2;
/// The height of the bomb's arc for each metre of its range.
constexpr float BombArc = 0.4f;
constexpr float BombOvershoot = 0.11f;

// Returns a reference, so that AddCount changes the run's own counts in place, by saveKey.
Dictionary<std::string, int>& TowerCharges() {
    return PlayerDatas::It().TowerData->Value()->spellsCounts;
}

/// The point at an offset from the hero, for a cast in that direction.
Vec3 CastPoint(Vec3 direction, Vec3 offset) {
    // The offset turns with the direction. For a level direction, an offset of (0, 1, 0) stays one
    // unit above the hero's position.
    return Hero::GetHeroPosition() + LookRotation(direction) * offset;
}

} // namespace

void Spell_base::OnCreate() {
    // Both images show the same picture. Only the fill of CDImage changes afterwards, in OnFrame.
    IconImg->sprite = CDImage->sprite = skillObj->Icon;
}

void Spell_base::OnStart() {
    OnCountChange();
    // The spell starts on cooldown, for the full CD without the hero's scale. realityCD must be
    // set along with cdTimer, because OnFrame divides by it.
    realityCD = cdTimer = CD;
    // The button gives no direction, which suits spells that ignore it, such as Spell_1 and
    // Spell_2.
    if (button) button->onClick.Add(this, [this] { PreCastSpell({}); });
}

void Spell_base::OnFrame() {
    cdTimer -= Time::Delta();
    // The fill is the share of the cooldown still to come: 1.5 seconds left of 2 give 0.75.
    // cdTimer keeps falling below zero once the spell is ready.
    CDImage->SetFillAmount(cdTimer / realityCD);
}

void Spell_base::OnCountChange() {
    if (GameMamager::InTower()) {
        const int* charges = TowerCharges().Find(skillObj->saveKey);
        // A spell without an entry in the tower's data counts as having no charges.
        leftCount = charges ? *charges : 0;
    } else {
        leftCount = skillObj->GetSaveCount();
    }
    if (leftCount > 0) CountText->SetText(ToText(leftCount));
    SetActive(leftCount > 0);
}

void Spell_base::AddCount(int count) {
    if (GameMamager::InTower()) {
        int& charges = TowerCharges()[skillObj->saveKey];
        // A negative count spends charges. The sum stops at the limits of int instead of wrapping
        // round.
        charges = SaturatingAdd(charges, count);
    } else {
        skillObj->AddCount(count);
    }
    // leftCount, the text and the visibility follow from the stored count, so they are refreshed
    // after each change.
    OnCountChange();
}

// The target is tested before the cooldown, so a player who lacks both is told about the target. A
// refusal costs nothing and leaves the timer alone.
void Spell_base::PreCastSpell(Vec3 dir) {
    if (NeedAimTarget && !AimTarget::It()->target()) {
        UIManager::It()->ShowTips("No target", RefusalShowTime);
    } else if (cdTimer > 0) {
        UIManager::It()->ShowTips("Cooldown...", RefusalShowTime);
    } else {
        // The scale is read at the moment of the cast: a CD of 2 with a total of 0.5 gives 1
        // second. Later changes to the attribute do not alter a running cooldown.
        realityCD = cdTimer = CD * Hero::Instance()->Total(AttributeType::SpellCoolScale);
        // With the last charge this hides the button before CastSpell runs, so an override must
        // not rely on the button being active.
        AddCount(-1);
        CastSpell(dir);
    }
}

void Spell_base::CastSpell(Vec3 dir) {
    // Only reports the use; the effects come from the overrides.
    AnalyticsMgr::DesignEvent("use_spell", {{"save_key", skillObj->saveKey}});
}

void Spell_base::ThrowRigidTo(Ref<SceneObject> item) {
    const Hero& hero = *Hero::Instance();
    const Vec3 from = hero.Position() + Axis::Up * ThrowHeight;
    const Ref<AimTarget> marker = AimTarget::It();
    // The marker's position counts only while it has a target. Otherwise the throw goes 15 units
    // along the hero's forward direction.
    const Vec3 to =
        marker->target() ? marker->Position() : hero.Position() + hero.Forward() * BlindThrowDistance;

    const Ref<SceneObject> thrown = GameobjectPool::It().Fetch<SceneObject>(item->Name(), item);
    // A copy from the pool may still carry the state of an earlier use, so activity, parent,
    // position and rotation are all set before the throw.
    thrown->SetActive(true);
    thrown->SetParent({});
    thrown->SetPosition(from);
    thrown->SetRotation(hero.Rotation());
    Utility::ThrowRigidTo(thrown->GetComponent<RigidBody>(), from, to, ThrowSpeed);
}

// Aiming by a drag

void Spell_UIDrag_Base::OnCreate() {
    Spell_base::OnCreate();
    content = GetComponentInParent<GamingSpellContent>();
    // The colour must be read before ShowBackground, which changes only the alpha of this copy and
    // writes the whole colour back.
    joystickBgColor = joystickBg->GetColor();
    ShowBackground(false);

    joystickButton->OnFingerDown.Add(this, &Spell_UIDrag_Base::OnFingerDown);
    joystickButton->OnDragEvt.Add(this, &Spell_UIDrag_Base::OnDrag);
    joystickButton->OnClick.Add(this, &Spell_UIDrag_Base::OnTap);
    joystickButton->OnFingerUp.Add(this, &Spell_UIDrag_Base::OnFingerUp);
}

void Spell_UIDrag_Base::OnFrame() {
    Spell_base::OnFrame();
    // During the cooldown the joystick is off, so a new drag cannot stop time for a spell that is
    // not ready. The base call comes first because it counts cdTimer down.
    joystickButton->SetEnabled(cdTimer <= 0);
}

void Spell_UIDrag_Base::OnFingerDown() {
    // Each touch starts as a drag until OnTap says otherwise. Time stands still from here to
    // OnFingerUp.
    clicked = false;
    TimeMgr::SetTimeScale(0);
    ShowBackground(true);
}

void Spell_UIDrag_Base::OnDrag() {
    SetRangeUI(StickDirection());
}

void Spell_UIDrag_Base::OnTap() {
    // Tells OnFingerUp that this touch has already cast. This relies on the click being raised
    // before the finger-up event.
    clicked = true;
    PreCastSpell(Hero::Instance()->Forward());
}

void Spell_UIDrag_Base::OnFingerUp() {
    // Time runs again and the preview is gone before a dragged spell is cast.
    TimeMgr::SetTimeScale(1);
    ShowBackground(false);
    HideRangeUI();
    if (!clicked) PreCastSpell(StickDirection());
}

void Spell_UIDrag_Base::ShowBackground(bool shown) {
    joystickBgColor.a = shown ? 1 : 0;
    joystickBg->SetColor(joystickBgColor);
}

Vec3 Spell_UIDrag_Base::StickDirection() const {
    // The stick's horizontal axis becomes world x and its vertical axis world z. A stick at (0.6,
    // 0.8) gives (0.6, 0, 0.8), which a maxDis of 15 stretches to (9, 0, 12), 15 units away.
    return {joystickButton->Horizontal(), 0, joystickButton->Vertical()};
}

// The four spells

void Spell_1::CastSpell(Vec3 dir) {
    Spell_base::CastSpell(dir);
    // The buff gets an end time, not a duration: cast at second 100 with a BuffTime of 4, it is
    // given 104.
    addBuffData->Apply(Hero::Instance(), {}, Utility::CurrentTime() + BuffTime);
}

void Spell_2::CastSpell(Vec3 dir) {
    Spell_base::CastSpell(dir);
    ThrowRigidTo(item);
}

void Spell_3::SetRangeUI(Vec3 dir) {
    // The length of the drag sets the range. Half a drag with a maxDis of 15 reaches 7.5 units,
    // with an arc 3 high. CastSpell computes the same reach, start and arc, so a change here
    // belongs there too.
    const Vec3 reach = dir * maxDis;
    content->SetItemEffectRange_WithParabolicLine(CastPoint(reach, spawnOffset), BombCircleRadius,
                                                  Hero::GetHeroPosition() + reach, itemPrefab->gravityScale,
                                                  Magnitude(reach) * BombArc);
}

void Spell_3::HideRangeUI() {
    content->HideItemEffectRange();
}

void Spell_3::CastSpell(Vec3 dir) {
    const Ref<Hero> hero = Hero::Instance();
    // Without a living hero there is neither a report nor a bomb.
    if (!hero || hero->FighterState() == FighterState::died) return;
    Spell_UIDrag_Base::CastSpell(dir);

    const Vec3 reach = dir * maxDis;
    const Vec3 from = CastPoint(reach, spawnOffset);
    const Vec3 velocity = PhysicsUtil::GetParabolaInitVelocity(
        from, hero->Position() + reach, itemPrefab->Gravity(), Magnitude(reach) * BombArc, BombOvershoot);
    const Ref<Spell_3_item> bomb = Instantiate(itemPrefab, from, Quat{});
    bomb->SetActive(true);
    bomb->InitKinematicMove(velocity);
}

void Spell_4::SetRangeUI(Vec3 dir) {
    // Shows the full maxDis however short the drag is, as the shot also flies that far.
    content->SetItemEffectRangeDirection(Flat(dir), CastPoint(Flat(dir), spawnOffset), projectile->Radius,
                                         maxDis, projectile->DestroyLayer);
}

void Spell_4::HideRangeUI() {
    content->HideItemEffectRange();
}

void Spell_4::CastSpell(Vec3 dir) {
    const Vec3 from = CastPoint(Flat(dir), spawnOffset);
    const Ref<ProjectileBase> shot = ProjectileBase::FetchLike(projectile);
    shot->Node().SetPosition(from);
    shot->SetActive(true);
    // The hero is handed over as the shooter before the shot is sent off.
    shot->Init(Hero::Instance());
    // Normalizing drops the length of the drag, so only its direction matters. The target lies
    // maxDis from the muzzle point and at the same height, which keeps the path level.
    shot->ShootToTarget(from + Normalize(Flat(dir)) * maxDis);
}

// cdTimer, realityCD and leftCount are not listed, since OnStart sets them.
REFLECT(Spell_base, Component) {
    FIELDS(skillObj, button, IconImg, CDImage, CountText, CD, NeedAimTarget);
}

REFLECT(Spell_UIDrag_Base, Spell_base) {
    FIELDS(joystickButton, joystickBg, maxDis);
}

REFLECT(Spell_1, Spell_base) {
    FIELDS(addBuffData, BuffTime);
}

REFLECT(Spell_2, Spell_base) {
    FIELDS(item);
}

REFLECT(Spell_3, Spell_UIDrag_Base) {
    FIELDS(itemPrefab, spawnOffset);
}

REFLECT(Spell_4, Spell_UIDrag_Base) {
    FIELDS(projectile, spawnOffset);
}
