#pragma once

#include "engine/core/component.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/fwd.hpp"
#include "game/offers/special_offers/ziv_special_offer_manager.hpp"

namespace kb {

/// One special offer as a card: its pictures, the layout of its kind (a discount, a bonus of coins or something
/// exclusive), its words, its countdown and its button, which buys it. Screens make a card from a template and
/// call `init` once; they make a new card rather than fill one again.
class SpecialOfferHandler : public Component {
public:
    /// False for the cards that the pack upsell shows.
    bool isNotUpsellSpecialOffer = true;
    bool isBelongToStoreScreen = false;
    bool isBelongToPauseScreen = false;
    /// A page of an offer popup.
    bool isBelongToFullScreenDisplay = false;

    std::vector<Ref<ui::Image>> mainIAPImage;
    /// The decoration of a page: background, bottom panel and timer plate.
    std::vector<Ref<ui::Image>> backGround, bottmGraphic, timeGraphic;
    Ref<Object> bonusOfferGO, discountOfferGO, exclusiveOfferGO;
    Ref<ui::Text> benefitPercentageText, bonusStrikethroughCoinValueText, bonusDescriptionText;
    Ref<ui::Text> discountBenefitPercentageText, discountBenefitText, discountDescriptionText;
    Ref<ui::Text> exclusiveBenefitText, exclusiveDescriptionText;
    Ref<ui::Image> exclusiveBenefitImage;
    /// Any of them may be missing.
    Ref<ui::Text> timerText, discountTimer, bonusTimer, exclusiveTimer;
    Ref<Object> timerParentGO;
    /// The caption of a page's button.
    Ref<ui::Text> goforItText;
    /// The price of the offer's pack, on its button.
    Ref<ui::Text> priceText;
    Ref<Object> purchasedbuttonOverlay;
    std::vector<Ref<Object>> itemsToHideOnPurchase;

    SpecialOfferShowPosition specialOfferShowPosition = SpecialOfferShowPosition::SpecialOfferPopup;
    std::optional<SpecialOfferUIDataClass> specialOfferUIData;
    /// A copy, so that a card outlives a document that is replaced.
    std::optional<Offer> specialOfferData;
    /// The pack upsell's kind of pack.
    int packType = 0;

    int ID() const { return id_; }
    void init(int i, const std::string& packId, SpecialOfferShowPosition position, bool considerDownloading);
    void initForUpsell(int i, const std::string& packId, SpecialOfferShowPosition position, int packKind);
    std::string GetTimeLeftString() const;
    void ShowPurchasedOverlay();
    void CloseSpecialOffer();
    /// Buys the card's offer.
    void Buy();
    bool LanguageChanged(const std::string& message);

private:
    enum class Layout { Discount, Exclusive, Bonus };

    void onStart() override;
    void onEnable() override;
    void onDisable() override;

    Layout layout() const;
    std::string benefitLine(int sizeOnPage) const;
    std::string coins(int amount) const;
    std::string tagText() const;
    std::string description(bool isExclusive, bool isExclusiveUpsell) const;
    void writeTexts(bool languageChanged);
    void refreshOwned();
    Routine countdown();

    int id_ = 0;
    bool started_ = false;
    RoutineHandle countdown_;
};

/// The not-enough-coins popup's special-offer slot: the card of the first offer of the popup's list that may be
/// shown, taking turns across openings, or else a pack card in its place.
class NotEnoughOfferSlot : public Component {
public:
    Ref<SpecialOfferHandler> card;
    Template fallback;

    /// The offer that the slot shows, by name or product; none if it shows its pack card.
    const Offer* chosen() const;

private:
    void onAwake() override;

    std::optional<int> chosen_;
};

/// The words of a card's coin-pack button: how many coins the pack gives.
class IAPSpecialOfferPackButton : public Component {
public:
    Ref<ui::Text> descriptionText;
    bool useDescriptionFormat = false;
    /// With {0} for the coins.
    std::string DescriptionFormat = "{0}";
    int coins = 0;

    /// 1,500,000 gives "1 million"; less than a million is grouped.
    static std::string amountText(int coins);
    void Refresh();

private:
    void onStart() override;
    void onEnable() override;
};

} // namespace kb
