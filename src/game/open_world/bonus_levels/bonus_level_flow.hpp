#pragma once

#include "game/level/level_flow.hpp"

#include <string>

namespace kb {

/// A bonus level: a hunt for items or a race against one AI car, in its own vehicle, which opens and closes with
/// a camera shot round the car and ends on the bonus panels of the results. It earns no stars, and a wreck ends it
/// at once.
class BonusLevelFlow : public LevelFlow {
public:
    using LevelFlow::LevelFlow;

    void prepare() override;
    void spawnCar() override;
    int healthOf(const _DynamicCarProperties& car) const override;
    void onCarSpawned() override;
    void intro() override;
    void whileWon() override;
    void whileLost() override;
    OnwardBy goOnward(Onward way) override;
    void reportRespawn() override;

private:
    bool ended_ = false;
};

/// The catalogue's record of the vehicle that the current bonus level is driven with: its own, or the default bus
/// for one that the catalogue lacks.
_DynamicCarProperties bonusLevelVehicle();
/// The same for a level that names its vehicle: the default bus, with a warning, for one the catalogue lacks.
_DynamicCarProperties levelVehicleOrDefaultBus(const std::string& named);
/// Spawns that vehicle, from its pack if it is in one, with that health.
void spawnLevelVehicle(GameManager& level, const _DynamicCarProperties& record, int health);
/// Fits the car with the rig of the bonus levels' shots, and the door sound that cues the closing one.
void fitBonusLevelRig(GameManager& level);

/// Defines the bonus level's flow, and the links by which the lower folders reach the bonus levels.
void registerBonusLevels();

} // namespace kb
