#pragma once

#include "engine/core/color.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/game_enums.hpp"

#include <memory>
#include <string>
#include <vector>

namespace kb {

class NotEnoughCoinUIHandlerPopup;
class Store;
class VehicleControl;

/// A button that jumps to one category of the store, and lights while the player looks at it.
class StoreCategory : public Component {
public:
    Ref<ui::Toggle> _catButton;
    Ref<ui::Text> _text;
    Color SelectedTextColor = kWhite;
    Color OriginalColor = kWhite;
    StorePreference storePreference = StorePreference::COINS;
    Ref<Store> storeRef;

    void SelectCategory();
    void SelectCategoryToggle(bool on);

private:
    void onAwake() override;
    void onStart() override;
};

/// The store: one row of tiles in three categories, coins, blueprints and offers, each behind a tag. It is loaded
/// over every screen that opens it, on the category that screen asked for, and goes by unloading itself. A running
/// level under it falls silent until it goes, and its garage button leaves a level by the level's own way out.
class Store : public Component {
public:
    struct StoreCategoryData {
        StorePreference storePreference = StorePreference::COINS;
        Ref<StoreCategory> storeCategory;
        std::vector<Ref<Object>> storeItemsTransform;
        /// Units from the row's left end to its category's tag.
        float scrollBarPosition = 0;
    };

    static inline Ref<Store> _instance;
    /// The store that is up, for its no-internet popup; empty once its scene has gone.
    static inline Ref<Store> _store;
    /// Raised as the back button unloads the store, with the screen that is uncovered and whether the store had
    /// hidden the event selection.
    static inline Event<const std::string&, bool> backTo;

    Ref<ui::ScrollView> scrollViewTransformOfIAP;
    /// The row, whose direct children are all tiles and tags.
    Ref<ui::Element> scrollViewTransformContainerOfIAP;
    Ref<Object> coinTagGraphics;
    Ref<Object> rbpTagGraphics;
    Ref<Object> offersTagGraphics;
    std::vector<StoreCategoryData> storeCategoryTabData;
    StorePreference currentStorePreference = StorePreference::COINS;
    std::vector<Ref<Object>> storeItems;
    std::vector<std::string> rbpPacks{"RBP", "RBP_Discounted"};
    Ref<Object> noAds;
    Ref<Object> NoInternetPopUp;
    Ref<Object> noVideoPopUp;
    /// Holds "Scrolleer/Container".
    Ref<Object> CoinsPanel;
    Ref<ui::ScrollView> CoinPackScroller;
    Ref<ui::ScrollView> CarPackScroller;
    Ref<Object> currentEventSelectionSCreen;
    /// The banner is taken down every 2 s, 50 times at most.
    float time = 0;
    int counter = 0;
    Ref<NotEnoughCoinUIHandlerPopup> notEnoughCoins;

    /// Orders the row a moment from now, then scrolls to the category asked for.
    Routine SetStoreOrder();
    /// For the offers' popup, once it has placed its cards in the row.
    void orderAgain() { run(SetStoreOrder()); }
    void SetStoreOrderByPreference();
    /// The offer cards that the offers' popup places in the row; they follow the pass's tile, in this order.
    void AddSpecialOfferElemtstoStoreCategory(Object& card);
    Routine SetScrollAftersomeTime(StorePreference target);

    void SetTab(StorePreference preference);
    void ChangeTab(StorePreference preference);
    void CategoryButtonPressed(StorePreference preference) { SetTab(preference); }
    void CategoryScrollChanged();

    void WatchVideoBtn();
    void GarageBtn();
    void SettingsBtn();
    void BackButton();
    void OpenCoinsTab();
    void OpenCarsTab();

    /// Whether one of its popups, or the settings that it opened, lies over it.
    bool isCovered() const;

    /// The first tile that sells the pack of that name, ignoring case; null if none does.
    Object* GetOfferPack(std::string_view name) const;

private:
    void onAwake() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;
    void onDestroy() override;

    void orderRow();
    void bringForward(Object& item);
    Ref<Object> tagOf(StorePreference preference) const;
    float tagPosition(StorePreference preference) const;
    void reopenGarageShortfall();
    void silenceTheLevel();
    void soundTheLevel();

    std::vector<Ref<Object>> offerCards_;
    std::shared_ptr<SceneOperation> settingsLoad_;
    /// The level's car, whose engine the store silenced as it came over the level.
    Ref<VehicleControl> silencedCar_;
};

} // namespace kb
