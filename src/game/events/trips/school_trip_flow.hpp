#pragma once

#include "engine/core/routine.hpp"
#include "game/events/trips/school_trip_state.hpp"
#include "game/events/trips/trip_flow.hpp"
#include "game/level/level_flow.hpp"

namespace kb {

/// A school trip: the trip's bus, its groups boarding at their stops and getting out at school, which the
/// `LongTripManager` of the level runs. The win pays by the health lost and the trip's bonus.
class SchoolTripFlow : public TripFlow<LevelFlow> {
public:
    explicit SchoolTripFlow(GameManager& level);

    void spawnCar() override;
    int healthOf(const _DynamicCarProperties& car) const override;
    int fallbackHealthOf(const _DynamicCarProperties& car) const override { return healthOf(car); }
    void begin() override;
    void intro() override;
    void whileWon() override;
    void showResults() override;
    void openRevive() override;
    void sendPassengersTo(PSCharacterAnimationSettings& stop) override;
    void pickUpPassengers() override;
    void dropOffPassengers() override;
    /// Never at the last spot: a trip is won by the drop-off that leaves nobody waiting.
    bool isWonAtLastSpot() const override;
    void pauseTimers() override;
    void resumed() override;
    /// Closes the trip's bonus at nothing first.
    void quickWin() override;
    /// During the refuelling break after a drop-off.
    bool holdsTheControls() const override;

private:
    /// A trip given up on its revive panel lets the next one have its turn.
    void beforeNext() override;
    Routine openingDrive();
    Routine showWinAfter();

    bool resultsDue_ = false;
    TripRun<SchoolTripRun>::Lease run_;
};

/// The revive panel's repair by a video: the lessons' own, with the trip's placement.
void repairSchoolTripByVideo();

/// Defines the school trip's flow, its record in reports and its way in from the menus.
void registerSchoolTrip();

} // namespace kb
