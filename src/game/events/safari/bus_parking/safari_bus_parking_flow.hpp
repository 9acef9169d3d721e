#pragma once

#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/events/core/parking/timed_parking_flow.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_data.hpp"

#include <optional>

namespace kb {

/// Bus parking in the safari park: the clock, lives and win of a bus parked against the clock, with the park's own
/// bus, start, bays, rewards and end. The bays are the park's checkpoints of the event, which stay off until their
/// level.
class SafariBusParkingFlow : public TimedParkingFlow {
public:
    explicit SafariBusParkingFlow(GameManager& level)
        : TimedParkingFlow(level, ZivGameConstants::SafariBusParkingEventMaxDamage) {}

    /// The park has no signals, and brings its own scenes.
    void prepare() override {}
    void spawnCar() override;
    void begin() override;
    void intro() override;
    void showResults() override;
    void openRevive() override;
    OnwardBy goOnward(Onward way) override;
    bool backToMap() override;
    void reportRespawn() override;
    /// The park's end screens lead back to the park, not to the city.
    std::string openWorldReturnButton() const override { return {}; }

    /// The kerb of the park's place that the level starts from; none, logged, if the park lacks it.
    static std::optional<Pose> startingPose();

protected:
    BusParkingTimer::Rules clockRules() const override;
    IEventResult& result() const override;
    /// The next level of the list is offered from now on.
    void onWinBooked() override;

private:
    Routine afterTheLoadingPanel();
};

/// Moves "last_played_sfbp" on by one, filling the list of levels first, so that a win from anywhere counts.
void moveOnToTheNextSafariBusParkingLevel();

/// Defines safari bus parking's flow.
void registerSafariBusParking();

} // namespace kb
