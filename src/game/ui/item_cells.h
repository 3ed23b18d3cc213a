#pragma once

#include "game/save/player_datas.h"
#include "game/ui/ui_base.h"

class ItemBaseObj;

/// Shows one item: its icon, name, count and quality. A template may leave out any of the four.
class ItemUI_mini : public UIBase {
public:
    /// Fills and activates the cell. An empty text leaves the one that was there.
    void Init(Ref<Sprite> iconSprite, const std::string& nameStr, const std::string& descStr);
    void Init(Ref<ItemBaseObj> obj, const std::string& desc);
    /// Shows "5/20", or "5" when there is no maximum.
    void Init(Ref<ItemBaseObj> obj, int count, int maxCount);
    /// Shows what the player has of the item.
    void Init(Ref<ItemBaseObj> obj);
    /// Shows a price in a plain item, in red when the player has too little.
    void InitAsCost(const PlayerDatas::ItemCountData& cost);

    void ChangeDesc(const std::string& desc);
    /// A negative quality changes nothing.
    void ShowQuality(int quality);

    Ref<Image> icon;
    Ref<Image> qualityIcon;
    Ref<Text> nameT;
    Ref<Text> countT;
};

/// A grid of rewards, in which a tap on a cell tells what its item is.
class ItemGridContent : public UIBase {
public:
    void Show(List<PlayerDatas::ItemCountData> datas);
    void RefreshView() override;
    Ref<SceneObject> CreateItem(const PlayerDatas::ItemCountData& data);

    Ref<SceneObject> Content;
    /// Its children are the quality frame, the icon and the count, and it has a button somewhere.
    Ref<SceneObject> DefaultItemPrefab;
    /// A decoration that reward dialogs move and show.
    Ref<SceneObject> headEffectGo;
    /// Optional. Shown while there are no entries.
    Ref<SceneObject> NullTipsGO;
    List<PlayerDatas::ItemCountData> Datas;
    List<Ref<SceneObject>> ItemUIs;
};
