#pragma once

#include "engine/core/color.hpp"
#include "game/data/game_enums.hpp"
#include "game/data/upgradable_stat.hpp"
#include "game/data/vehicle_types.hpp"

#include <memory>

namespace kb {

/// What one paint, decal, rim, spoiler or neon costs: that many videos, or that many coins.
struct CustomOptionPricing {
    int VideoAds = 0;
    int Coins = 0;

    bool operator==(const CustomOptionPricing&) const = default;
};

using PriceList = std::vector<CustomOptionPricing>;

enum class ColorOption { ALL_COLOR, COLOR_SLIDER, NO_COLOR };

/// How a car's price is offered: plainly, beside a dearer pack struck out, or as coins beside a struck-out coin price.
enum class TypeOfIAP { NORMAL = 0, UPSELL = 1, COINS_UPSELL = 2 };

/// A car's offer, as its catalogue entry's "IAP" table has it: {"T": type, "S": struck-out value, "D": percent off}.
struct IAPUpsellData {
    TypeOfIAP typeOfIap = TypeOfIAP::NORMAL;
    /// For `COINS_UPSELL` the coin price shown struck out; for `UPSELL` the struck-out pack's id.
    std::string strikedId;
    int discountValue = 0;

    bool operator==(const IAPUpsellData&) const = default;
};

/// A bus's seat upgrades, as bits.
namespace UpgradeFlags {
inline constexpr int None = 0;
inline constexpr int Upgrade1 = 1;
inline constexpr int Upgrade2 = 2;
} // namespace UpgradeFlags

/// One car of the catalogue. Copies share their two stats, so an upgrade shows in all of them.
struct _DynamicCarProperties {
    /// The car's id; empty in the record that a failed lookup gives.
    std::string _CarName;
    std::string _DisplayName;
    std::string _CarAssetName;
    int _CarNumbInGarage = 0;
    VehicleTypes _CarType = VehicleTypes::BUS;
    VehicleCategory _CarCategory = VehicleCategory::BUS;
    std::shared_ptr<UpgradableStat> _HealthStat = std::make_shared<UpgradableStat>(UpgradableStat{false});
    std::shared_ptr<UpgradableStat> _SpeedStat = std::make_shared<UpgradableStat>(UpgradableStat{false});

    bool isEventReward = false;
    bool _IsCarUnlocked = false;
    bool _UnlockByCoin = false;
    int _CoinValue = 0;
    bool _UnlockByBluePrints = false;
    int _BluePrintsValue = 0;
    bool _UnlockByAds = false;
    int _AdsValue = 0;
    bool _UnlockByKeys = false;
    int _KeysValue = 0;
    bool _IsTestDrive = false;
    int _TestDriveAdsValue = 0;
    /// The car comes from a content pack. No document sets it: every car ships with the game.
    bool _IsAssetBundle = false;

    float _GarageCamMargin = 0;
    float _heightOffset = 0;

    CustomiseOptions _CustomiseOption{};
    ColorOption _ColorOption = ColorOption::ALL_COLOR;
    std::vector<Color> _ColorPallette;
    PriceList _ColorPallettePricing;
    CustomOptionPricing _ColorSpectrumPricing;
    PriceList _DecalsPricing;
    PriceList _PoliceDecalPricing;
    PriceList _RimPricing;
    PriceList _SpoilerPricing;
    PriceList _NeonPricing;
    CustomOptionPricing _NeonSpectrumPricing;
    kb::IAPUpsellData IAPUpsellData;

    /// The values the game drives with. Upgrades count only in free drive, outside events.
    int _Health() const;
    int _Speed() const;
    /// The car's place in the list of the player's own cars: the latest acquired comes first.
    int getCarNumber() const;

    /// Adds `UpgradeFlags` bits to the saved seat upgrades.
    void UpgradeCapacity(int value) const;
    bool IsUpgradePurchased(int upgradeToCheck) const;
    int GetUpgradeFlag() const;
    int CurrentUpgradeFlag() const { return GetUpgradeFlag(); }
    int Capacity() const;
    int MaxSeats() const;

    /// The car as an entry of the catalogue document.
    Json Serialize() const;
};

using CarList = std::vector<_DynamicCarProperties>;

} // namespace kb
