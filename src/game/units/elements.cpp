/*
 * Gives an arrow its elemental effect: fire and ice put a timed buff on the victim, while thunder
 * spawns a chain that flies from the victim to one enemy after another. Apply rolls the chance and
 * creates the chain, and Shoot must then start it, since a frame with an empty usedTargets does
 * nothing. From there usedTargets holds the progress: its last entry is the unit now being flown
 * to, and no entry can be picked again.
 */
#include "game/units/elements.h"

#include "engine/content/reflect.h"
#include "game/core/layer_mgr.h"
#include "game/core/utility.h"
#include "game/rpg/buff.h"
#include "game/rpg/buff_center.h"
#include "game/units/enemy/enemy.h"
#include "game/units/projectile.h"

namespace {

/// The seconds for which a finished chain stays, so that its trail can fade.
constexpr float Afterglow = 2;

Vec3 MiddleOf(const FightRole& unit) {
    return unit.Position() + Axis::Up * unit.bodySize * 0.5f;
}

} // namespace

void EleAttackPitch::Apply(AttackEleType element, Ref<FightRole> shooter, Ref<FightRole> victim,
                           Vec3 position) const {
    const auto shareOfAttack = [&](float share) { return ToInt(shooter->Total(AttributeType::Atk) * share); };
    const auto addBuff = [&](Ref<BuffObj> buff, float value, int duration) {
        BuffCenter::It()->Add(shooter, victim, buff, value, Utility::CurrentTime() + duration);
    };

    if (element == AttackEleType::Fire && Random::Value() < fire.addBuffRadio) {
        // The sign is turned, so 200 attack and a buffValue of 0.25 give the buff -50. Ice below
        // passes its value as it is, whatever the attack.
        addBuff(fire.hitedBuff, static_cast<float>(-shareOfAttack(fire.buffValue)), fire.duration);
    } else if (element == AttackEleType::Ice && Random::Value() < ice.addBuffRadio) {
        addBuff(ice.hitedBuff, ice.buffValue, ice.duration);
    } else if (element == AttackEleType::Thunder && Random::Value() < thunder.radio) {
        const Ref<SkillChainThunder> chain = Instantiate(thunder.prefab, position, Quat{});
        // Default takes the harm as a positive amount, so this share is not negated.
        chain->Shoot(victim, DamageData::Default(shareOfAttack(thunder.damageRadio)));
    }
}

void SkillChainThunder::Shoot(Ref<FightRole> firstTarget, DamageData damage) {
    Node().SetPosition(MiddleOf(*firstTarget));
    damageData = damage;
    // Must follow the copy above, which would overwrite the colour.
    damageData.DamageTextColor = damageColor;
    usedTargets = {firstTarget};
    isFinish = !TryExtend();
    // With nobody to leap to, the chain has drawn no trail and needs no afterglow.
    if (isFinish) Destroy(Node());
}

Ref<FightRole> SkillChainThunder::RandomTarget() const {
    const List<Ref<Collider>> near =
        Physics::OverlapSphere(Position(), spreadDistance, LayerMask::Of(LayerMgr::enemy()));
    if (near.empty()) return {};

    // A random start with wrap-around tests each collider once: with 4 of them and a start of 3
    // the order is 3, 0, 1, 2. A valid target is thus found if there is one.
    const int start = Random::Range(0, near.Count());
    for (int i = 0; i < near.Count(); ++i) {
        const Ref<Enemy> enemy = near[(start + i) % near.Count()]->GetComponent<Enemy>();
        if (enemy && enemy->FighterState() != FighterState::died && !usedTargets.Contains(enemy))
            return enemy;
    }
    return {};
}

bool SkillChainThunder::TryExtend() {
    const Ref<FightRole> next = RandomTarget();
    if (next) usedTargets.push_back(next);
    return static_cast<bool>(next);
}

void SkillChainThunder::OnFrame() {
    if (isFinish || usedTargets.empty()) return;
    const Ref<FightRole> target = usedTargets.back();
    if (!target) return Finish();

    const Vec3 aim = MiddleOf(*target);
    const float step = moveSpeed * Time::Delta();
    Node().LookAt(aim);
    // Flies on only while the target is at least one step away. At speed 50 and a frame of 0.02 s
    // the step is 1, and from any closer the bolt snaps to the target instead of overshooting.
    if (Distance(Position(), aim) >= step) return Node().SetPosition(Position() + Forward() * step);

    Node().SetPosition(aim);
    // The empty releaser means that an enemy hit by the chain neither counts it as a back hit nor
    // strikes back for it.
    target->OnHurt({}, Axis::Up, target->Position() + Axis::Up * target->bodySize, damageData);
    // The count is tested first, so no target is added past the limit: a maxCount of 5 allows four
    // hurt enemies after the first target.
    if (usedTargets.Count() >= maxCount || !TryExtend()) Finish();
}

void SkillChainThunder::Finish() {
    isFinish = true;
    Destroy(Node(), Afterglow);
}

REFLECT(SkillChainThunder, Component) {
    FIELDS(spreadDistance, maxCount, moveSpeed, damageColor);
}

REFLECT(EleAttackPitch::FireAttackData) {
    FIELDS(affixObj, hitedBuff, addBuffRadio, duration, buffValue);
}

REFLECT(EleAttackPitch::IceAttackData) {
    FIELDS(affixObj, hitedBuff, addBuffRadio, duration, buffValue);
}

REFLECT(EleAttackPitch::ThunderAttackData) {
    FIELDS(affixObj, radio, damageRadio, prefab);
}

REFLECT(EleAttackPitch, SingleScriptableObject) {
    FIELDS(fire, ice, thunder);
}
