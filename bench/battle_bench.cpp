// Whole frames of the real game on the first map.

#include <benchmark/benchmark.h>

#include "engine/content/content.h"
#include "engine/navigation/navigation.h"
#include "engine/render/drawing.h"
#include "game/rpg/attribute.h"
#include "game/save/player_datas.h"
#include "game/units/enemy/enemy.h"
#include "game/units/hero/hero.h"
#include "game/units/soldier/soldier.h"
#include "game/world/squad/team.h"
#include "support/game/game_fixture.h"

namespace {

// Times whole frames of the running game while the player's squad fights a ring of enemies.
// Battleground does all its setup in the constructor: it sets the player's data, places the hero,
// spawns the enemies, raises the fighters' health and lets the fight run for three seconds, so the
// timed loops start with a battle already under way. Battle then measures frames without drawing
// and reports counters that show how much fighting took place, while DrawBattle captures the
// screen in each frame.
constexpr int Frames = 600;
constexpr int SoldiersOfEachKind = 26;
constexpr int EndlessHealth = 10'000'000;
/// The open plain between home and the river.
constexpr Vec3 Battlefield{24, 0, 72};
constexpr float GoldenAngle = 137.5f;

class Battleground : public GameTest {
public:
    explicit Battleground(int enemyCount) {
        StartPlaying([] {
            // 2 * 26 = 52 is the sum of the two pitch counts set below, so the two figures have to
            // change together.
            PlayerDatas::It().PeopleCount->SetValue(2 * SoldiersOfEachKind);
            for (const char* kind : {"archer_1", "sperman_1"}) {
                PlayerDatas::It().SoldierDatas->Set(kind, {.level = 1, .pitch_count = SoldiersOfEachKind});
            }
        });
        PutHeroAt(Battlefield);
        for (int i = 0; i < enemyCount; ++i) AddEnemy(i);
        RunFrames();

        // Health goes up before the order to attack, so that early blows cannot thin the ranks and
        // change the load being measured.
        for (const Ref<FightRole>& fighter : FindObjectsOfType<FightRole>()) Toughen(*fighter);
        for (const Ref<Enemy>& enemy : enemies) enemy->TryToAttack();
        RunSeconds(3);
    }

    int EnemiesFighting() const {
        int count = 0;
        // The Ref is tested before its state is read, so an enemy that is gone adds 0.
        for (const Ref<Enemy>& enemy : enemies)
            count += enemy && enemy->FighterState() == FighterState::attack;
        return count;
    }

private:
    void TestBody() override {}

    /// They stand on a spiral round the squad, the kinds in turn.
    void AddEnemy(int index) {
        static const List<std::string> kinds{"raptor",  "nipper", "spitter",  "raptor",
                                             "ramhead", "nipper", "hornface", "clubtail"};
        const auto kind = Content::Load<EnemyObj>("assets/enemies/" + kinds[index % kinds.Count()]);
        const Vec3 outward = Euler(0, GoldenAngle * static_cast<float>(index), 0) * Axis::Forward;
        // The square root slows the growth of the spiral: index 0 stands 7 units out, index 100
        // stands 7 + 0.7 * 10 = 14 out.
        const Vec3 place = Battlefield + outward * (7 + 0.7f * std::sqrt(static_cast<float>(index)));
        const Vec3 onGround = Navigation::NearestPoint(place).value_or(place);
        enemies.push_back(Instantiate(kind->prefab, onGround, LookRotation(-outward))->GetComponent<Enemy>());
        enemies.back()->Init(kind, false);
        enemies.back()->birthPoint = Battlefield;
    }

    static void Toughen(FightRole& fighter) {
        if (!fighter.roleAttributes->ContainsKey(RPG::AttributeType::MaxHp)) return;
        // The maximum rises first, so that the current health set next lies within it.
        fighter.roleAttributes->Item(RPG::AttributeType::MaxHp)->SetBase(EndlessHealth);
        fighter.SetCurrentHealth(EndlessHealth);
    }

    List<Ref<Enemy>> enemies;
};

/// The hero and 52 soldiers against that many enemies. Nobody dies.
void Battle(benchmark::State& state) {
    Battleground game(static_cast<int>(state.range(0)));
    int hits = 0;
    // The handler refers to a local variable of this function, so it has to be removed before the
    // function returns.
    const Token counting = FightRole::OnDamageComputeFinish->Add(
        [&hits](DamageData&, Ref<FightRole>, Ref<FightRole>) { ++hits; });
    for (auto frame : state) game.RunFrames();
    FightRole::OnDamageComputeFinish->Remove(counting);

    state.counters["hits"] = hits;
    state.counters["fighting"] = game.EnemiesFighting();
    state.counters["soldiers"] = game.TheHero()->team->roles.Count();
    if (Faults::Count() > 0) state.SkipWithError("there was a fault");
}

/// The same frames drawn, at the quality that a new player has.
void DrawBattle(benchmark::State& state) {
    Battleground game(static_cast<int>(state.range(0)));
    const auto draw = [] { benchmark::DoNotOptimize(Drawing::CaptureScreen()); };
    // The first frame compiles shaders and rasterises sprites.
    draw();
    for (auto frame : state) game.TheRuntime().RunFrame(RuntimeTest::FrameDuration, draw);
}

BENCHMARK(Battle)->Arg(50)->Arg(100)->Arg(200)->Iterations(Frames)->Unit(benchmark::kMillisecond);
// Wall time includes waiting that the CPU time of this thread would miss. 600 / 5 gives 120
// frames.
BENCHMARK(DrawBattle)->Arg(10)->Iterations(Frames / 5)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
