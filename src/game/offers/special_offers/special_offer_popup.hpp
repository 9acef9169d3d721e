#pragma once

#include "engine/core/component.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/iap_packs.hpp"
#include "game/offers/special_offers/special_offer_show_position.hpp"

#include <functional>
#include <string>
#include <vector>

namespace kb {

namespace ZivGameConstants {
/// Automatic openings of the offer pages this run, on the home screen and in the garage.
inline int currentSpecialOfferCounter = 0;
inline int currentgarageIAPUpsellCount = 0;
/// The car packs of the garage's pages of packs, in order.
inline std::vector<std::string> garage_iap_offer_order_list = {"MAGNIFICIENT_FIVE_NOADS", "MIGHTY_BUSES_NOADS",
                                                               "HARDCORE_AMERICAN_NOADS"};
} // namespace ZivGameConstants

class InfiniteScrollSnapManager;
class SnapScroll;
struct Offer;

/// Shows the special offers and a few car packs, in one of three ways that its template chooses: as a list of cards
/// (the store's), as pages on the home screen, opened by itself once a run from the second start or by a button, or
/// as pages in the garage, once a run on arrival or by its offers button.
class SpecialOfferUIHandlerPopup : public Component {
public:
    /// The car packs that the order lists may name.
    static constexpr std::string_view fullScreenCarIAPPacksList[] = {"MIGHTY_BUSES_NOADS", "WILD_SAFARI_PACK",
                                                                     "CAMPUS_BUS_PACK"};

    /// What the store and the pack upsell lend the popup, while they exist.
    struct Neighbours {
        /// The store takes a card into its offers.
        std::function<void(Object& card)> addToStoreOffers;
        /// The store puts its tiles in order, from the popup's object.
        std::function<void(Component& from)> setStoreOrder;
        /// The pack upsell's card for an offer's pack, if it has one.
        std::function<Template(const std::string& productId)> upsellCardFor;
        std::function<bool()> isUpsellShowing;
        std::function<void(bool)> disableUpsell;
        /// The source that the pack upsell reports.
        std::function<void(const std::string& source)> setUpsellSource;
    };
    static inline Neighbours neighbours;

    bool isFullScreenSpecialOffer = false;
    bool isGarageScreen = false;
    /// Acts when the scene starts.
    bool isShowOnStart = true;
    Ref<Object> UIPanel;
    /// A button that opens the popup, shown while there are offers to show.
    Ref<Object> offersButton;
    Ref<Object> offerUIContainer;
    Ref<SnapScroll> _scroller;
    Ref<InfiniteScrollSnapManager> _infiniteScrollManager;
    Template offerPrefab, offerPrefab2;
    Template MightyBusPackIAPPrefab, MagFivePackIAPPrefab, HardcorePackIAPPrefab;

    SpecialOfferShowPosition specialOfferShowPositionEnum = SpecialOfferShowPosition::SpecialOfferPopup;
    bool isAuto = false;
    /// The pack of the page built or reported last.
    std::string fullScreenOfferID;
    Ref<Object> MightyPack, MagFivePack, AmericanPack;

    /// The popup of the loaded scenes.
    static Ref<SpecialOfferUIHandlerPopup> Instance();

    void ShowOfferUI(SpecialOfferShowPosition position, bool isAutoForGarage = false);
    /// For an offers button of the home screen.
    void ShowOfferButtonPressed() { ShowOfferUI(SpecialOfferShowPosition::HomeScreenPopup); }
    void ShowOfferForChapterSelectPopup();
    void ShowOfferUntilItDownload();
    void LoadOfferForStore();
    void SetUpUI(bool considerDownloading);
    void SetUpUI_FullScreen();
    void InstantiateGarageOffersByIndex();
    /// The garage's offers button: its pages, or offline the no-internet popup.
    void OpenGarageOffers();
    void setupGarageIAPOffers_Fullscreen(bool automatic);
    bool IsAnyGarageIAPOfferAvailableForPurchase() const;
    void OpenUI();
    void Close();
    bool isShowing() const;
    void NextPrevButtonEvent(const std::string& action);
    void SpecialOfferFirebaseEvents(SpecialOfferShowPosition position, const std::string& action);

private:
    void onAwake() override;
    void onStart() override;

    void showOffersButton();
    void clearCards();
    void spawnSpecialOfferByName(const std::string& name);
    void spawnCarsIAPByName(std::string_view name, const std::string& source);
    void instantiateIAPByName(IAPPackId pack, const std::string& source);
    void walkOrderList(const std::vector<std::string>& order, const std::string& source);
    void initScrollView();
    Routine triggerEventOnNextPrev(SpecialOfferShowPosition position, std::string action, bool fromArrows);
    int pageNumber() const;
    std::string shownPackId() const;

    static inline Ref<SpecialOfferUIHandlerPopup> instance_;
};

/// A page that sells a pack of cars: its name, what it gives, pictures of its first cars and its price.
class CarPackPage : public Component {
public:
    IAPPackId pack = IAPPackId::MIGHTY_BUSES_NOADS;
    Ref<ui::Text> titleText, descriptionText, priceText;
    std::vector<Ref<ui::Image>> carImages;

    void Buy();
    void Close();

private:
    void onStart() override;
};

} // namespace kb
