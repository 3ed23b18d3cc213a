/*
 * Rolls new pieces of equipment, rerolls one of their affixes and prices breakdown and reroll.
 * AddCount stores what CreateOne builds: for each slot, AffixOdds picks a pool position,
 * DrawStrength a strength, and NoteTaken lowers the odds before the next slot. A piece refers to
 * its affixes by position in CanGainAffixs, so AffixInSlot checks a saved position before it
 * indexes the pool. AffixRefresh rebuilds the odds from the slots that stay.
 */
#include "game/rpg/equipment_obj.h"

#include <algorithm>
#include <limits>

#include "engine/content/reflect.h"
#include "game/core/arg_table.h"
#include "game/core/game_manager.h"
#include "game/core/prefab_list.h"
#include "game/core/utility.h"
#include "game/rpg/affix.h"
#include "game/rpg/armoury.h"
#include "game/screens/hud/control_panel.h"
#include "game/screens/placard_content.h"
#include "game/services/analytics_mgr.h"
#include "game/ui/ui_manager.h"

namespace RPG {
namespace {

/// The weights of a pool while one piece draws from it. What the piece has becomes less likely.
class AffixOdds {
public:
    // The weights are copied so that they can change, but the pool is held by reference and must
    // outlive this object.
    explicit AffixOdds(const List<EquipmentAffix>& affixes) : pool(affixes) {
        for (const EquipmentAffix& entry : pool) weights.push_back(static_cast<float>(entry.weight));
    }

    int Draw() const { return Utility::RandomIndex(weights); }

    void NoteTaken(int index) {
        if (!pool[index].affixObj->IsSpecialAffix) {
            // A little over half of the original weight: 10 loses 6 and keeps 4, and 5 loses 3 and
            // keeps 2.
            const int penalty = pool[index].weight / 2 + 1;
            weights[index] -= static_cast<float>(penalty);
            return;
        }
        // One special affix brings the weight of all special ones to 0, its own included, while
        // ordinary affixes keep theirs.
        for (int i = 0; i < pool.Count(); ++i) {
            if (pool[i].affixObj->IsSpecialAffix) weights[i] = 0;
        }
    }

private:
    const List<EquipmentAffix>& pool;
    List<float> weights;
};

float DrawStrength(const EquipmentAffix& entry) {
    const float value = entry.Value_max > entry.Value_min
                            ? Random::Range(entry.Value_min, entry.Value_max + 0.0001f)
                            : entry.Value_min;
    // Rounding favours the inner values: an even draw from 1 to 3 gives 2 about twice as often as
    // 1 or 3.
    return entry.PercentShow ? value : Round(value);
}

/// One above the last piece's. A save may hold a last piece at the end of the range, and then the new piece
/// takes the least identifier that no piece holds, for two pieces that shared one would be broken down
/// together. So does a piece whose rule would give it an identifier that is held already, as may happen after
/// that.
int NextPieceIndex() {
    const List<EquipmentSaveData>& pieces = Armoury::Pieces();
    if (pieces.empty()) return 1;
    const auto isHeld = [&](int index) {
        return std::ranges::any_of(pieces,
                                   [index](const EquipmentSaveData& piece) { return piece.index == index; });
    };
    const int last = pieces.back().index;
    // The limit is tested first, since last + 1 would overflow there.
    if (last < std::numeric_limits<int>::max() && !isHeld(last + 1)) return last + 1;
    // With pieces 1, 2 and 4 and a last one at the limit, the search stops at 3.
    int free = 1;
    while (isHeld(free)) ++free;
    return free;
}

} // namespace

Ref<EquipmentObj> EquipmentObj::Find(std::string_view key) {
    for (const Ref<EquipmentObj>& definition : Registry().EquipmentObjs) {
        if (definition->saveKey == key) return definition;
    }
    return {};
}

void EquipmentObj::AddCount(int count) {
    for (int i = 0; i < count; ++i) {
        // Stored before the next round, because NextPieceIndex reads the last stored piece to
        // number the following one.
        Armoury::Pieces().push_back(CreateOne());
        PlayerDatas::It().EquipmentDatas->OnValueChange();
        NotificationCenter::It().NotifyEvent(PieceAddedEvent);
        UIManager::It()->GameControllPanel->PlacardContent->AddPlacard(Icon, "+" + ToText(count), Quality);
        AnalyticsMgr::DesignEvent("get_equipment", {{"gameobject_name", saveKey}});
    }
}

EquipmentSaveData EquipmentObj::CreateOne() const {
    EquipmentSaveData piece;
    piece.objSaveKey = saveKey;
    piece.index = NextPieceIndex();
    piece.baseValue = ToInt(Random::Range(Value_min, Value_max + 0.001f));
    if (CanGainAffixs.empty()) return piece;

    AffixOdds odds(CanGainAffixs);
    for (int slot = 0; slot < Quality; ++slot) {
        Log::Error(FormatText("装备词条随机 第{0}条 随机", slot + 1));
        const int drawn = odds.Draw();
        piece.affixIndexs.push_back(drawn);
        // SetAffixValue writes to an existing entry, so one is added first. It also keeps both
        // lists equally long.
        piece.affixValues.push_back(0);
        piece.SetAffixValue(slot, DrawStrength(CanGainAffixs[drawn]));
        odds.NoteTaken(drawn);
    }
    return piece;
}

void EquipmentObj::AffixRefresh(const EquipmentSaveData& saveData, int affixIndexIndex, int& affixNewIndex,
                                float& newValue) const {
    AffixOdds odds(CanGainAffixs);
    for (int slot = 0; slot < saveData.affixIndexs.Count(); ++slot) {
        // The slot to be replaced is left out, so its present affix can come back at full weight,
        // and a special one there does not bar another. AffixInSlot goes first because NoteTaken
        // indexes the pool unchecked.
        if (slot != affixIndexIndex && AffixInSlot(saveData, slot))
            odds.NoteTaken(saveData.affixIndexs[slot]);
    }
    Log::Error("装备词条洗练 随机");
    affixNewIndex = odds.Draw();
    newValue = DrawStrength(CanGainAffixs[affixNewIndex]);
}

const EquipmentAffix* EquipmentObj::AffixInSlot(const EquipmentSaveData& saveData, int slot) const {
    // The slot itself must exist in affixIndexs; what is checked below is the pool position it
    // holds and the presence of a strength.
    const int position = saveData.affixIndexs[slot];
    if (CanGainAffixs.HasIndex(position) && saveData.affixValues.HasIndex(slot))
        return &CanGainAffixs[position];
    Log::Error(FormatText("Piece {0} ({1}) has no usable affix in slot {2}", saveData.index, saveKey, slot));
    return nullptr;
}

Ref<Mesh> EquipmentObj::GetEquipMesh(int index) const {
    return equipMesh.HasIndex(index) ? equipMesh[index] : nullptr;
}

Ref<Material> EquipmentObj::GetEquipMat(int index) const {
    return equipMat.HasIndex(index) ? equipMat[index] : nullptr;
}

float EquipmentObj::Worth() const {
    const ArgTable& table = ArgTable::It();
    // Level 20 and quality 2 give the first ratio squared times the second cubed. The result stays
    // a fraction, so RerollCost scales it before converting to a whole number.
    return std::pow(table.EquipmentBreakRadio1, static_cast<float>(Level) * 0.1f) *
           std::pow(table.EquipmentBreakRadio2, static_cast<float>(Quality + 1));
}

int EquipmentObj::BreakdownYield() const {
    return ToInt(Worth());
}

int EquipmentObj::RerollCost() const {
    return ToInt(Worth() * static_cast<float>(Quality + 1) *
                 ArgTable::It().EquipmentAffixRefreshExpendRadio1);
}

bool EquipmentObj::IsBaseAffix(Ref<AffixObj> affixObj) {
    return !affixObj->IsSpecialAffix;
}

} // namespace RPG

REFLECT(EquipmentAffix) {
    FIELDS(affixObj, Value_min, Value_max, PercentShow, weight);
}

REFLECT(EquipmentObj, ItemObj_Reality) {
    FIELDS(equipmentType, Level, EFProperty, Value_min, Value_max, PercentShow, equipMesh, equipMat,
           projectilePrefab, CanGainAffixs, UpDatas);
    type.Check([](const EquipmentObj& self, const ReportMistake& report) {
        // CreateOne would return such pieces without affixes, and AffixRefresh would have nothing
        // to draw from.
        if (self.Quality > 0 && self.CanGainAffixs.empty())
            report("a quality above 0 needs affixes to draw from");
    });
}
