#pragma once

#include "game/data/saved_tuning.hpp"
#include "game/events/bus_parking/bus_parking_data.hpp"
#include "game/events/bus_parking/bus_parking_state.hpp"
#include "game/events/core/parking/timed_parking_flow.hpp"
#include "game/services/service_links.hpp"

#include <optional>

namespace kb {

/// Parks a bus in its bay in the city against the clock, and ends on the city's win screen and revive.
class BusParkingFlow : public TimedParkingFlow {
public:
    /// Holds the run that the loader started for the level.
    explicit BusParkingFlow(GameManager& level);

    void showResults() override;
    void openRevive() override;
    OnwardBy goOnward(Onward way) override;
    std::string openWorldReturnButton() const override;

protected:
    BusParkingTimer::Rules clockRules() const override;
    IEventResult& result() const override;
    /// The event played is the one that the intro offers again.
    void onFirstStart() override;
    void reportStart() override;

private:
    LevelRun<BusParkingRun>::Lease run_;
};

/// The record of a bus-parking event's level, for its reports.
std::optional<links::EventLevel> busParkingEventLevel(int eventId);

/// Defines bus parking's flow.
void registerBusParking();

} // namespace kb
