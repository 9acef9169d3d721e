#pragma once

#include "engine/core/routine.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/events/core/own_vehicle_flow.hpp"

namespace kb {

/// Drives a passenger who waited at a marker to their destination, in the ride's own car with the ride's lives. The
/// passenger gets in at the start and out at the destination; the win screen follows 4.5 s after the car stops there.
class PremiumTripFlow : public OwnVehicleFlow {
public:
    explicit PremiumTripFlow(GameManager& level) : OwnVehicleFlow(level, ZivGameConstants::PremiumRidesMaxDamage) {}

    void spawnCar() override;
    void intro() override;
    void whileWon() override;
    /// Only once the win's pause is over, whoever asks first.
    void showResults() override;
    void openRevive() override;
    OnwardBy goOnward(Onward way) override;
    void openWorldPlacement() override;
    /// A pedestrian knocked costs one life.
    bool handleContact(Object& other) override;
    std::string openWorldExitButton() const override;

private:
    Routine openingDrive();
    Routine ShowPremiumTripWin();
    void advanceTheRide();

    bool won_ = false;
    bool winReady_ = false;
};

/// Defines the premium ride's flow, its intro for the menus, and its offer as free drive starts.
void registerPremiumTrip();

} // namespace kb
