#pragma once

#include "game/core/all_enums.h"
#include "game/core/utility.h"
#include "game/save/player_data_helper.h"
#include "game/ui/popup_panel.h"
#include "game/units/hero/hero.h"
#include "game/world/buildings/building_model.h"
#include "game/world/buildings/fixable_in_map.h"
#include "support/game/game_fixture.h"
#include "support/game/look.h"

using AllEnums::BuildID;

/// The real game, for tests of what stands on its maps.
class VillageTest : public GameTest {
public:
    /// The indexes of the valley's ruins.
    enum RuinIndex {
        Barracks = 1,
        TribeCentre,
        Storehouse,
        HeroHall,
        Waygate,
        LumberCamp = 11,
        BerryHut,
        Bridge = 101
    };

    /// Level ground with nothing near it.
    static constexpr Vec3 Clearing{0, 0, 12};

    static Ref<FixableInMap> Ruin(int index);
    /// For the preparation of a save: the valley's ruins that count as repaired.
    static void SaveAsRepaired(List<int> indexes);
    static int Level(BuildID building) { return PlayerDataHelper::GetBuildingLevel(building); }
    static void SetLevel(BuildID building, int level) {
        PlayerDataHelper::ChangeBuildingLevel(building, level);
    }
    static void FillBag(int count);

    /// The component of the object with that name, active or not.
    template <class T>
    static Ref<T> Named(const std::string& name) {
        for (const Ref<T>& each : FindObjectsOfType<T>(Search::IncludeInactive)) {
            if (each->Name() == name) return each;
        }
        throw std::invalid_argument("the map has no " + name);
    }

    /// Brings the hero from afar to that distance in front of the thing, and lets the contact happen.
    void Approach(Ref<Component> thing, float distance);
    /// The same for the ring in which a ruin takes payment but opens no panel.
    void ApproachRuin(int index);

    /// Opens the building's panel as a touch does, and waits for its animation.
    template <class Panel>
    Ref<Panel> Visit(BuildID building) {
        BuildingModel::Find(building)->OnClick();
        RunSeconds(0.4);
        return GamePlayer::TopPopup().As<Panel>();
    }
};
