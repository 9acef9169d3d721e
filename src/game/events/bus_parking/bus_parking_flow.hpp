#pragma once

#include "engine/core/routine.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/events/bus_parking/bus_parking_data.hpp"
#include "game/events/bus_parking/bus_parking_timer.hpp"
#include "game/events/core/own_vehicle_flow.hpp"
#include "game/services/service_links.hpp"

#include <optional>

namespace kb {
class IEventResult;
}

namespace kb {

/// Parks a bus in its bay against the clock. The bus is the event's own, with the event's lives; the clock
/// starts with the drive, and the win pays by the health left and the time bonus kept.
class BusParkingFlow : public OwnVehicleFlow {
public:
    explicit BusParkingFlow(GameManager& level) : BusParkingFlow(level, ZivGameConstants::BusParkingEventMaxDamage) {}

    void spawnCar() override;
    /// No pages: the controls, with their labels the first time, once the loading screen has gone.
    void intro() override;
    void start() override;
    void whileWon() override;
    bool isWonAtLastSpot() const override { return true; }
    void pauseTimers() override;
    /// The clock again, without its toast, unless the level has ended or waits for a revive.
    void resumed() override;
    void showResults() override;
    void openRevive() override;
    OnwardBy goOnward(Onward way) override;
    std::string openWorldReturnButton() const override;

protected:
    /// Another kind of bus parking, with lives of its own.
    BusParkingFlow(GameManager& level, const Saved<int>& lives) : OwnVehicleFlow(level, lives) {}

    /// What the kind's clock counts and pays, and how its reports name the level.
    virtual BusParkingTimer::Rules clockRules() const;
    /// The kind's rules for the stars and coins of the run.
    virtual IEventResult& result() const;
    /// After the win's stars and coins are booked.
    virtual void onWinBooked() {}
    /// Reports the level's start as the drive begins: the town's bus parking its own way.
    virtual void reportStart();
    bool hasWon() const { return won_; }

private:
    Routine openingDrive();
    Routine showWinAfter(float delay);

    bool started_ = false;
    bool won_ = false;
};

/// The record of a bus-parking event's level, for its reports.
std::optional<links::EventLevel> busParkingEventLevel(int eventId);

/// Defines bus parking's flow.
void registerBusParking();

} // namespace kb
