#pragma once

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/iap_packs.hpp"
#include "game/data/named_enum.hpp"
#include "game/offers/special_offers/special_offer_show_position.hpp"

#include <string>
#include <vector>

namespace kb {

KB_NAMED_ENUM(UpsellType, NONE, IAP_StorePacks, IAP_CAR)

struct UpsellTypeData {
    UpsellType upsellType = UpsellType::NONE;
    IAPPackId pack = IAPPackId::COINPACK_1;
    /// The pack that sells the car alone, for a car.
    IAPPackId carPack = IAPPackId::COINPACK_1;
    std::string carName;
};

/// One pack or car that the pack upsell may show.
struct UpsellData {
    UpsellTypeData upsellTypeData;
    /// Takes part only when 1.
    int isOn = 1;
    Template fullScreenUIPrefab;

    bool IsOn() const { return isOn == 1; }
    bool IsPurchased() const;
};

struct IAPUpsellConfiguration {
    /// An entry's index here names it everywhere.
    std::vector<UpsellData> upsells;

    /// The content of the first entry for the pack; null if none.
    const Template* GetSpecialOfferPrefab(IAPPackId pack) const;
};

struct DiscountData {
    IAPPackId pack = IAPPackId::COINPACK_1;
    int discount = 0;
};

/// The percent off that each pack's label shows, which the remote document "Special_Offer_Discounts" replaces.
struct Special_Offer_DiscountConfig {
    std::vector<DiscountData> discounts{
        {IAPPackId::COINPACK_1, 0},          {IAPPackId::COINPACK_3, 20},      {IAPPackId::STARTER_PACK, 40},
        {IAPPackId::COINPACK_5, 50},         {IAPPackId::PRO_PACK, 70},        {IAPPackId::SPECIAL_ACCESS, 50},
        {IAPPackId::MIGHTY_BUSES_NOADS, 60}, {IAPPackId::SPECIAL_OFFER_1, 50}, {IAPPackId::SPECIAL_OFFER_2, 60},
        {IAPPackId::SPECIAL_OFFER_3, 70},
    };

    /// The first entry's; 0 for a pack with none.
    int getDiscount(IAPPackId pack) const;
    /// A text that is not a document, or that has no list of discounts, leaves them as they were.
    void SetJson(const std::string& json);
    std::string getJson() const;
};

/// A full-screen popup that presents one pack or car at a time, at random, never the same twice running and never
/// one that is owned. It lasts for the run.
class IAPUpsellManager : public Component {
public:
    static inline Ref<IAPUpsellManager> instance;
    /// With whether the player closed it.
    static inline Event<bool> DisableUpsellUI;
    /// After the player has closed the popup, with the place it was shown at.
    static inline Event<const std::string&> closedByPlayer;
    /// The place the last upsell was shown at.
    static inline std::string source = "chapter_select";
    static inline UpsellTypeData currentPack;

    Ref<Object> prefabParent;
    /// Up exactly while it is active.
    Ref<Object> canvas;
    IAPUpsellConfiguration configuration;
    Special_Offer_DiscountConfig specialOfferDiscount;
    std::vector<int> indexesOfUpsells;
    std::vector<int> iteratingList;
    int lastRandomIndex = -1;

    void ShowNextUpsellUI(SpecialOfferShowPosition position);
    bool canShowUpsell();
    static void DisableUpsell(bool fromClose);
    bool isUIActive() const;
    const Template* GetSpecialOfferPrefab(IAPPackId pack) const { return configuration.GetSpecialOfferPrefab(pack); }
    const Template* GetSpecialOfferPrefab(const std::string& productId) const;
    static std::vector<int> GetShuffledListElements(std::vector<int> list);
    /// The discount of the live manager's table; 0 without one.
    static int discountOf(IAPPackId pack);

private:
    void onAwake() override;
    void checkAndInitUpdateList();
    void DisableUI(bool fromClose);
    void report(const UpsellData& entry, const std::string& action, const std::string& buttonName) const;
};

/// A pack's discount label, hidden once a pack to keep is owned.
class IAPUpsellDiscountHandler : public Component {
public:
    IAPPackId pack = IAPPackId::COINPACK_1;
    Ref<ui::Text> discount;

private:
    void onEnable() override;
    void onLateUpdate() override;
};

/// A pack's coins, as a number.
class CoinPackRewardHandler : public Component {
public:
    IAPPackId pack = IAPPackId::COINPACK_1;
    Ref<ui::Text> text;

private:
    void onEnable() override;
};

/// Shrinks the content a little on screens narrower than 1.9:1.
class UpsellScaler : public Component {
public:
    Ref<Object> parent;

private:
    void onAwake() override;
};

/// Moves the object on screens as square as a tablet's.
class iPadAdjustment : public Component {
public:
    float targetX = 0;
    float targetY = 0;

private:
    void onAwake() override;
};

/// Takes the upsell down when its scene goes.
class IAPUpsellDisabler : public Component {
private:
    void onDestroy() override { IAPUpsellManager::DisableUpsell(false); }
};

} // namespace kb
