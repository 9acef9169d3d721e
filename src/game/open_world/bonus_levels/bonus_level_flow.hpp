#pragma once

#include "game/level/level_flow.hpp"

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

private:
    bool ended_ = false;
};

/// The catalogue's record of the vehicle that the current bonus level is driven with: its own, or the default bus
/// for one that the catalogue lacks.
_DynamicCarProperties bonusLevelVehicle();

/// Defines the bonus level's flow, and the links by which the lower folders reach the bonus levels.
void registerBonusLevels();

} // namespace kb
