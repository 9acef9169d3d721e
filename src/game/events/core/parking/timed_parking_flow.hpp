#pragma once

#include "engine/core/routine.hpp"
#include "game/events/core/own_vehicle_flow.hpp"
#include "game/events/core/parking/bus_parking_timer.hpp"

namespace kb {

class IEventResult;

/// A bus parked in its bay against the clock, as the city's bus parking and the safari park's both play it. The
/// bus is the event's own, with the event's lives; the clock starts with the drive, and the win pays by the health
/// left and the time bonus kept. A kind gives its clock's rules, its rules of stars and coins, and its own end.
class TimedParkingFlow : public OwnVehicleFlow {
public:
    TimedParkingFlow(GameManager& level, const Saved<int>& lives) : OwnVehicleFlow(level, lives) {}

    /// The bus the loader chose, or the default bus.
    void spawnCar() override;
    /// No pages: the controls, with their labels the first time, once the loading screen has gone.
    void intro() override;
    /// The clock, loaded once.
    void start() override;
    void whileWon() override;
    bool isWonAtLastSpot() const override { return true; }
    void pauseTimers() override;
    /// The clock again, without its toast, unless the level has ended or waits for a revive.
    void resumed() override;

protected:
    /// What the kind's clock counts and pays, and how its reports name the level.
    virtual BusParkingTimer::Rules clockRules() const = 0;
    /// The kind's rules for the stars and coins of the run.
    virtual IEventResult& result() const = 0;
    /// As the level first starts, before its clock is loaded.
    virtual void onFirstStart() {}
    /// After the win's stars and coins are booked.
    virtual void onWinBooked() {}
    /// Reports the level's start as the drive begins.
    virtual void reportStart() {}
    bool hasWon() const { return won_; }

private:
    Routine openingDrive();
    Routine showWinAfter(float delay);

    bool started_ = false;
    bool won_ = false;
};

/// Lets the cabin's views ask whether the clock's toast is up, and the parking bays say that one is filled.
void linkTimedParking();

} // namespace kb
