#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/saved.hpp"

#include <functional>

namespace kb {

class ItemCollector;

/// A car that an update took out of the catalogue.
struct CarInfo {
    /// As in "CarIsUnlock_<name>".
    std::string carName;
    /// The coins that the refund is based on.
    int price = 0;
    /// The store product that once sold it; not read by the refund.
    std::string iapId;
};

/// The cars taken out of the catalogue, from "catalogue/removed_cars.json".
struct RemovedCarsData {
    std::vector<CarInfo> removedCars;

    static RemovedCarsData load();
};

namespace RemovedCarsRefund {

/// Owned removed cars counted by the refunds computed in this run.
inline int countOfRefundedCars = 0;

/// A report of the removed cars and which of them the player owns, for testers.
std::string report(const RemovedCarsData& data);

/// Twice the price of each owned removed car. `onRefunded` hears the coins and the count, unless the list is empty.
int RefundRemovedCars(const RemovedCarsData* data, const std::function<void(int coins, int count)>& onRefunded = {});

} // namespace RemovedCarsRefund

/// Pays the refund when the player confirms it, with the coins flying to the counter.
class RefundPopup : public Component {
public:
    Ref<Object> popupPanel;
    Ref<ui::Text> rewardText;
    Ref<ui::Button> confirmButton;
    /// The report of the removed cars, for testers; hidden from players.
    Ref<ui::Text> debugText;
    Ref<ItemCollector> itemCollector;
    Ref<Object> coinhud;
    Ref<Object> originalRewardCoinsFlyPos;
    int coins = 0;
    int CountOfRefundedCars = 0;

    void Show(int coins, int refundedCarsCount, std::string report = {});
    /// The confirm button: pays, once a showing.
    void Close();

private:
    void onAwake() override;

    bool isProcessing_ = false;
};

/// Looks for removed cars that the player owns as its screen starts, and offers their refund until it is paid.
class RemovedCarsRefundManager : public Component {
public:
    /// Set once the refund is paid.
    static constexpr Saved<bool> hasRefunded_v2{"removed_cars_refunded_v2", false};

    RemovedCarsData removedCarsData = RemovedCarsData::load();
    Ref<RefundPopup> refundPopup;

    std::string GetDebugInfo() const { return RemovedCarsRefund::report(removedCarsData); }

private:
    static constexpr int kFramesForFirstPopups = 3;

    void onStart() override;
    Routine showWhenClear(int coins, int count);
};

} // namespace kb
