#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/sprite.hpp"
#include "game/offers/special_offers/special_offer_data.hpp"
#include "game/offers/special_offers/special_offer_show_position.hpp"

#include <functional>
#include <optional>
#include <span>

namespace kb {

/// What a card shows of one offer at one place.
struct SpecialOfferUIDataClass {
    ui::Sprite offerMainSprite;
    ui::Sprite fullScreenMainSprite;
    ui::Sprite bonusSprite;
    ui::Sprite strikeThroughSprite;
    ui::Sprite backGroundImage;
    ui::Sprite bottmGraphic;
    ui::Sprite timerGraphic;
    /// Null when no offer matched.
    const Offer* specialOfferData = nullptr;
    /// The offer's place in the document's list, from 0.
    int ID = 0;
    std::function<void()> onClick;
};

/// Where the pictures of the offers are kept, and which they are.
struct OfferCreativeSlot {
    /// Offers and their pictures count from 1; 0 stands for the two buttons.
    int offer = 0;
    int creative = 0;
    /// For a button: which.
    bool storeButton = false;

    std::string urlKey() const;
    std::string path() const;
};

/// Answers what every screen asks of the special offers, and fetches their pictures once the document is in: each
/// once for its address, kept in the game's folder. Kept across scenes, one at a time.
class ZivSpecialOfferManager : public Component {
public:
    static inline Ref<ZivSpecialOfferManager> instance;
    /// Set by an offer without a name; no later fetch starts.
    static inline bool specialOfferLoaded = false;

    bool isAllImageDataDownloaded = false;
    ui::Sprite storeSpecialOfferTexture;
    ui::Sprite homeSpecialOfferTexture;
    /// Handed to cards as it is.
    ui::Sprite strikeThroughTexture;

    /// Offer screens may show offers now.
    bool CanShowSpecialOffer() const;
    /// Some offer is neither owned nor stands against an owned pack.
    bool IsAnyNonConsumedOfferPresent() const;
    /// Empty when no document is loaded.
    std::span<const Offer> GiveMeSpecialOfferData() const;
    std::span<const Offer> GiveMeCarsSpecialOfferData() const { return GiveMeSpecialOfferData(); }
    bool IsThisOfferAvalible(const std::string& productId) const;
    static bool IsThisSpecialOfferPurchased(const std::string& productId);
    /// Neither the offer's pack nor the one that it stands against is owned, and it is current.
    static bool isShowable(const Offer& offer);
    /// Seconds to the latest end among the offers not owned and not exclusive, or -1.
    double GiveMeLastOfferTimeInSecs() const;
    /// The automatic popup may open now.
    bool isPopupFrequrncyMet() const;
    /// When an offer popup last opened, on the offers' clock.
    static Clock::TimePoint offerPopupShownAt();
    static void setOfferPopupShownAt(Clock::TimePoint moment);

    ui::Sprite GiveMeTheSpriteOfButtonAccordingToPara(SpecialOfferShowPosition position) const;
    /// None when the pictures are wanted but not all in, or no offer is loaded.
    std::optional<SpecialOfferUIDataClass> GiveMeTheSpriteOfOffer(const std::string& productId,
                                                                  SpecialOfferShowPosition position,
                                                                  bool considerDownloading) const;
    /// A blank picture for an index that names none that is kept.
    static ui::Sprite GetOfferImageForThesePara(int offerNumber, int creativeIndex);
    static std::string GetStorePackDescriptionAccordingToPara(const std::string& productId, bool isExclusive,
                                                              bool isExlusiveUpsell);
    void LoadAllPromotionData();

    // Reports that this game doesn't make.
    void DisplayEndLevelOffers(bool, const std::string&, const std::string&, const std::string&, const std::string&) {}
    void SpecialOfferFirebaseEvents(SpecialOfferShowPosition, const std::string&) {}

private:
    void onAwake() override;
    void onEnable() override;

    Routine FatchDynamicPromo();
    /// Marks the run failed if the slot's picture could not be fetched or kept.
    Routine fetch(OfferCreativeSlot slot, std::string address);
    const SpecialOfferData* document() const;

    bool runOk_ = true;
};

} // namespace kb
