#pragma once

#include "engine/core/routine.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/events/core/own_vehicle_flow.hpp"
#include "game/events/trips/premium_trip_state.hpp"
#include "game/events/trips/trip_flow.hpp"

namespace kb {

/// Drives a passenger who waited at a marker to their destination, in the ride's own car with the ride's lives. The
/// passenger gets in at the start and out at the destination; the win screen follows 4.5 s after the car stops there.
class PremiumTripFlow : public TripFlow<OwnVehicleFlow> {
public:
    explicit PremiumTripFlow(GameManager& level);

    void spawnCar() override;
    void intro() override;
    void whileWon() override;
    /// Only once the win's pause is over, whoever asks first.
    void showResults() override;
    void openRevive() override;

private:
    /// A won ride's next moves its event on to the next level, and that level on to its next passenger.
    void beforeNext() override;
    void beforeReplay() override;
    Routine openingDrive();
    Routine ShowPremiumTripWin();

    bool winReady_ = false;
    TripRun<PremiumTripRun>::Lease run_;
};

/// Defines the premium ride's flow, its intro for the menus, and its offer as free drive starts.
void registerPremiumTrip();

} // namespace kb
