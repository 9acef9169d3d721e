#pragma once

#include "engine/core/routine.hpp"
#include "game/level/level_flow.hpp"

namespace kb {

/// A school trip: the trip's bus, its groups boarding at their stops and getting out at school, which the
/// `LongTripManager` of the level runs. The win pays by the health lost and the trip's bonus.
class SchoolTripFlow : public LevelFlow {
public:
    using LevelFlow::LevelFlow;

    void spawnCar() override;
    int healthOf(const _DynamicCarProperties& car) const override;
    int fallbackHealthOf(const _DynamicCarProperties& car) const override { return healthOf(car); }
    void begin() override;
    void intro() override;
    void whileWon() override;
    void showResults() override;
    void openRevive() override;
    OnwardBy goOnward(Onward way) override;
    void openWorldPlacement() override;
    /// A pedestrian knocked costs one life.
    bool handleContact(Object& other) override;
    std::string openWorldExitButton() const override;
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
    Routine openingDrive();
    Routine showWinAfter();

    bool won_ = false;
    bool resultsDue_ = false;
};

/// The revive panel's repair by a video: the lessons' own, with the trip's placement.
void repairSchoolTripByVideo();

/// Defines the school trip's flow, its record in reports and its way in from the menus.
void registerSchoolTrip();

} // namespace kb
