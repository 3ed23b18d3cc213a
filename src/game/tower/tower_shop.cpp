/*
 * Sells goods for the tower's own currency when the hero walks into the shop's trigger. The first
 * visit builds the panel, and later ones reopen it with the same offers. Each refresh draws new
 * offers by weight, and a purchase passes the good to the tower manager and counts it in the run,
 * which raises that good's price. Offers and tabs are matched by position, and both buttons must
 * exist before the content is initialised.
 */
#include "game/tower/tower_shop.h"

#include "engine/content/reflect.h"
#include "engine/physics/collider.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/common_text.h"
#include "game/core/language_config.h"
#include "game/core/utility.h"
#include "game/core/world_space.h"
#include "game/rpg/rpg_helper.h"
#include "game/save/player_data_helper.h"
#include "game/screens/hud/top_bar.h"
#include "game/services/analytics_mgr.h"
#include "game/tower/tower_manager.h"
#include "game/ui/item_cells.h"
#include "game/ui/publish_panel.h"
#include "game/ui/ui_manager.h"
#include "game/world/items/items.h"

namespace {

constexpr int ShopTitleText = 320;
constexpr int BuyText = 321;
constexpr int RefreshText = 330;

/// A good's price stops rising after this many purchases.
constexpr int MostPriceRises = 10;
constexpr float BoughtAlpha = 0.3f;
constexpr int DeveloperGrant = 1000;

} // namespace

void TowerShop::OnTriggerEnter(Ref<Collider> other) {
    if (Utility::IsHero(other->Node())) OpenPanel();
}

void TowerShop::OpenPanel() {
    // Built once per shop, so offers, bought marks and the refresh count survive closing the
    // panel.
    if (!panel) {
        panel = UIManager::It()->ShowPublishPanel(LanguageConfig::Get(ShopTitleText));
        const Ref<TowerShopContent> content = panel->AddCustomChild(shopContentPrefab, panel->itemContent);
        const Ref<FuncButton> refresh = panel->AddFuncBtn(LanguageConfig::Get(RefreshText),
                                                          {content, &TowerShopContent::OnRefreshBtnClick});
        refresh->bgImg->sprite = refresh->yellowSprite;
        const Ref<FuncButton> buy =
            panel->AddFuncBtn(LanguageConfig::Get(BuyText), {content, &TowerShopContent::OnBuyBtnClick});
        // Comes after both buttons are added, because Init already writes the refresh price on one
        // and leads to the buy price on the other.
        content->Init(FindObjectOfType<TowerManager>(), buy, refresh);
        // A closed panel has to stay in existence. If it were destroyed, the next visit would
        // build a new one with other offers and a refresh count that starts over.
        panel->closeType = PopupPanel::CloseType::Hide;
    }
    panel->Open(false);
}

void TowerShop::OnFrame() {
    if (Input::KeyDown(KeyCode::O)) {
        PlayerDataHelper::AddItem(FindObjectOfType<TowerManager>()->obj->shopExpandObj, DeveloperGrant);
    }
}

void TowerShop::OnDestroy() {
    // The panel comes from the UI manager, so the shop removes it itself.
    Utility::DestroyObjectOf(panel);
}

const TowerDataObj& TowerShopContent::Tower() const {
    return *towerManager->obj;
}

void TowerShopContent::Init(Ref<TowerManager> manager, Ref<FuncButton> buy, Ref<FuncButton> refresh) {
    towerManager = manager;
    buyBtn = buy;
    refreshBtn = refresh;

    // Starts from nothing, so that running Init again would not add the same discounts twice.
    ShopSperData = {};
    for (const int picked : TowerRun().getedAffixs) {
        const AffixObj::AffixValueData& affix = Tower().CanGetAffixs[picked].affix;
        if (affix.obj.As<TowerShopFirstRefreshFree>()) ShopSperData.firstRefreshFree = true;
        // Discounts add up: two picks worth 0.1 each take 20% off. They are read only here, so a
        // panel that is already built does not notice later picks.
        if (affix.obj.As<TowerShopDiscount>()) ShopSperData.shopBuyDiscount += affix.value;
    }

    expandObjItem->Init(Tower().shopExpandObj);
    // The handler ignores the tab numbers it is given, as RefreshSelectedItem asks the control for
    // the current tab.
    tabControl->OnTabChange.Add(this, [this](int, int) { RefreshSelectedItem(); });
    RefreshFunc();
}

void TowerShopContent::RefreshFunc() {
    ShowCurrency();
    refreshBtn->ShowItemExpend(Tower().shopExpandObj, GetRefreshPrice());
    // Follows ShowItemExpend, so that the price just set is hidden again when the refresh costs
    // nothing.
    if (RefreshIsFree()) refreshBtn->itemUI->SetActive(false);

    const auto weightOf = [](const TowerDataObj::ShopData& good) { return static_cast<float>(good.weight); };
    const List<float> weights = Utility::GetListElements(Tower().shopDatas, weightOf);
    // Dropping the old offers drops their bought marks too, so a good bought before can turn up
    // and be bought again, at its raised price.
    selected.clear();
    // The draw gives distinct indices, so no good appears twice among the offers.
    for (const int index : DrawDistinct(weights, OfferCount, "副本商店商品随机 第{0}条"))
        selected.push_back({index});

    RefreshView();
    tabControl->SetTabOn(0, true);
}

void TowerShopContent::RefreshView() {
    for (int i = 0; i < selected.Count(); ++i) {
        // Offer i is shown on tab i, so there must be at least as many tabs as offers.
        ItemUIData& tab = itemUIDatas[i];
        DimIfBought(i);
        tab.shopData = Tower().shopDatas[selected[i].index];
        tab.icon->sprite = tab.shopData.Icon;
    }
}

void TowerShopContent::RefreshSelectedItem() {
    const int offer = tabControl->TabIndex();
    const TowerDataObj::ShopData& good = itemUIDatas[offer].shopData;
    ShowCurrency();
    descT->SetText(
        LanguageConfig::Format(good.descID, RPGHelper::ValueToString(good.arg, good.PercentShow, false)));
    DimIfBought(offer);

    // The label already includes the discount: a price of 100 with 0.2 off reads -80, followed by
    // (-20%).
    std::string price = "-" + ToText(DiscountedPrice());
    if (ShopSperData.shopBuyDiscount > 0) {
        price += "<color=#yellow>(-" + ToText(ShopSperData.shopBuyDiscount * 100) + "%)</color>";
    }
    buyBtn->ShowItemExpend(Tower().shopExpandObj, price);
    // Each offer can be bought once; a refresh brings new ones.
    buyBtn->button->SetInteractable(!selected[offer].isBuyed);
}

int TowerShopContent::GetPrice() const {
    const int index = selected[tabControl->TabIndex()].index;
    const TowerDataObj::ShopData& good = Tower().shopDatas[index];
    // With a price of 50 and a rise of 10, the fourth purchase costs 50 + 3 * 10 = 80, and from
    // the eleventh on it stays at 150. Purchases are counted per good in the run's data, so the
    // rise carries over to the shops of later floors.
    return good.price + Clamp(TowerRun().shopBuyCounts[index], 0, MostPriceRises) * good.price_add;
}

int TowerShopContent::DiscountedPrice() const {
    const float discount = ShopSperData.shopBuyDiscount;
    // Rounds to whole currency: 52 at a discount of 0.1 is 46.8 and costs 47. Without a discount
    // the price skips the float arithmetic.
    return discount > 0 ? RoundToInt((1 - discount) * static_cast<float>(GetPrice())) : GetPrice();
}

int TowerShopContent::GetRefreshPrice() const {
    // Rises by one step per refresh made in this panel: a base of 20 and a step of 5 give 30 after
    // two refreshes.
    return Tower().shopRefresh_price + Tower().shopRefresh_priceAdd * shopRefreshCount;
}

void TowerShopContent::OnBuyBtnClick() {
    ShopMessage& offer = selected[tabControl->TabIndex()];
    // Taken before the purchase is counted, since GetPrice would already include the next rise
    // afterwards.
    const int price = DiscountedPrice();
    if (!CanAfford(price)) return;

    towerManager->ShopObjEffect(Tower().shopDatas[offer.index]);
    int& bought = TowerRun().shopBuyCounts[offer.index];
    bought = SaturatingAdd(bought, 1);
    SaveTowerRun();
    PlayerDataHelper::UseItems({{Tower().shopExpandObj, price}});
    // Set before the view is refreshed, which then dims the tab and disables the button.
    offer.isBuyed = true;
    RefreshSelectedItem();
    AnalyticsMgr::DesignEvent(
        "tower_shop_buy",
        {{"level", TowerRun().currentLevel}, {"index", offer.index}, {"refresh_count", shopRefreshCount}});
}

void TowerShopContent::OnRefreshBtnClick() {
    // The price belongs to the count before this refresh. A free refresh raises the count as well,
    // so the first paid one after it already costs one step more than the base.
    const int price = RefreshIsFree() ? 0 : GetRefreshPrice();
    if (!CanAfford(price)) return;
    PlayerDataHelper::UseItems({{Tower().shopExpandObj, price}});
    ++shopRefreshCount;
    RefreshFunc();
}

// Also tells the player when the currency falls short, so callers just return.
bool TowerShopContent::CanAfford(int price) const {
    const bool enough = PlayerDataHelper::HasEnoughItem(Tower().shopExpandObj, price);
    if (!enough) UIManager::It()->ShowTips(CommonText::NotEnough);
    return enough;
}

void TowerShopContent::ShowCurrency() const {
    expandObjItem->UpdateShow(false);
}

void TowerShopContent::DimIfBought(int offer) const {
    itemUIDatas[offer].Cg->SetAlpha(selected[offer].isBuyed ? BoughtAlpha : 1);
}

REFLECT(TowerShop, Component) {
    FIELDS(shopContentPrefab);
}

REFLECT(TowerShopContent::ItemUIData) {
    FIELDS(tabToggle, icon, Cg);
}

REFLECT(TowerShopContent, UIBase) {
    FIELDS(tabControl, itemPrefab, descT, expandObjItem, itemUIDatas);
}
