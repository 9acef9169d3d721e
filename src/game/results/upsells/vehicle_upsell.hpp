#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/saved.hpp"

#include <array>
#include <functional>
#include <string>
#include <utility>

namespace kb {

struct _DynamicCarProperties;

/// Walks a rotation of `list` from its saved position `start` once round: the first entry that `offered` accepts,
/// and the position after it; none, and the position where the walk began, when it accepts none. A position past
/// the end, or before the start, reads as the start.
std::pair<std::string, int> walkRotation(const TextList& list, int start,
                                         const std::function<bool(const std::string&)>& offered);

/// The level end's rotation of locked vehicles to offer, from `ZivGameConstants::iapUpsellGameOver`.
class GameOverVehicleUpsellManager : public Component {
public:
    static inline Ref<GameOverVehicleUpsellManager> instance;
    /// The candidates that can be shown, in list order, as last rebuilt.
    static inline TextList displaGameOveryUpsellVehicleList;
    static inline constexpr Saved<int> GameOverUpsellOrderCounter{"GameOverUpsellOrderCounter", 0};
    static inline constexpr Saved<int> GameOverUnlockedAllUpsellOrderCounter{"GameOverUnlockedAllUpsellOrderCounter",
                                                                             0};

    /// Not owned, and its model is on the device; a name the catalogue lacks counts as showable.
    static bool CarCanBeDisplayAssetBundleCheck(const std::string& carname);
    /// Rebuilds the list, and answers whether no locked candidate is left to look for.
    bool AreAllGameOverUpsellUnlocked();
    /// The level end's next vehicle of the rotation, moving the saved position on: the listed vehicles that can be
    /// shown, owned ones too, except while an event runs and some are not owned yet. Empty when none can be shown.
    static std::string nextVehicle();

private:
    void onAwake() override;

    int upSellCheckCount_ = 0;
};

/// The locked car's deal on the level-end screen, and on the garage's offer: for a car offered as coins beside a
/// dearer coin price, that price struck out and the share saved.
class GameOverVehicleUpsellDataManager : public Component {
public:
    static constexpr auto kSaveKey = "VehicleUpsell.Save";

    Ref<ui::Text> coinValue, strikedOutCoinValue, discountPerventage;
    /// The coin deal, shown only for a car offered so. The store sells no car as a pack of its own, so a car offered
    /// beside a pack has no deal here.
    Ref<Object> coinPurcahseButton;
    /// Holds `discountPerventage`; shown when there is a share off.
    Ref<Object> discountBadge;

    void AssignData(const _DynamicCarProperties& car);
};

/// The vehicle offer's line, one of six in turn from one showing to the next, across launches.
class GameOverIapUpsellTexts : public Component {
public:
    static constexpr std::array<std::string_view, 6> kLines{"GameOverIapUpsell.Line1", "GameOverIapUpsell.Line2",
                                                            "GameOverIapUpsell.Line3", "GameOverIapUpsell.Line4",
                                                            "GameOverIapUpsell.Line5", "GameOverIapUpsell.Line6"};
    static inline constexpr Saved<int> Iterations{"gameoverlocalisationIterations", 0};

    Ref<ui::Text> offerText;

private:
    void onEnable() override;
};

} // namespace kb
