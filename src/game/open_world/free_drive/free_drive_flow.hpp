#pragma once

#include "engine/core/routine.hpp"
#include "game/data/saved.hpp"
#include "game/level/level_flow.hpp"

namespace kb {

/// Free drive: the town, its traffic and the player's car, with no spot to park in and no end but a wreck. The
/// drive starts at the first touch, and each entry puts the car at the next of the spawn scene's points.
class FreeDriveFlow : public LevelFlow {
public:
    /// The point of the spawn scene that the next entry starts at; a negative one is 0.
    static constexpr Saved<int> spawnIndex{"ow_spawn_index", 0};
    /// The events' markers, which free drive loads with its spawn scene.
    static constexpr auto kEventMarkersScene = "SpecialEventMarkers";

    using LevelFlow::LevelFlow;

    void spawnCar() override;
    int healthOf(const _DynamicCarProperties& car) const override;
    void onCarSpawned() override;
    void begin() override;
    void whileWaiting() override;
    void whileLost() override;
    OnwardBy goOnward(Onward way) override;

private:
    /// Chooses how the car is put on the map, once the spawn points have started.
    void placeCar();
    Routine putAtNextSpawnPoint();
    /// Where the next entry starts; null when the scene has no points.
    Object* nextSpawnPoint() const;
    Routine setUpDelayed();
};

/// Starts a drive in the open, the town's or the park's, at the first touch or the first press of a pedal, once
/// the loading screen has gone.
void startDriveAtFirstTouch(GameManager& level);

/// Defines free drive's flow, and the links by which the lower folders reach the open world.
void registerFreeDrive();

} // namespace kb
