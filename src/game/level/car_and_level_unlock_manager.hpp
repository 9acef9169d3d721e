#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

#include <vector>

namespace kb {

/// A car that is earned with stars, and the saved keys that say its thresholds have been tuned.
struct carUnlockStats {
    std::string lowerKey;
    std::string upperKey;
    int carNumber = 0;
};

/// The star thresholds at which cars unlock. Kept across scenes.
class CarAndLevelUnlockManager : public Component {
public:
    static constexpr int kNoHigherThreshold = 10000;
    static inline Ref<CarAndLevelUnlockManager> instance;

    std::vector<carUnlockStats> carStats;
    /// The lower and upper threshold of each entry of `carStats`.
    std::vector<Vec2> minMaxStarForCars;
    std::vector<int> carStars = std::vector<int>(32);
    std::string subHeader;

    int GetLatestUnlockedCar() const { return carStats.empty() ? 0 : carStats.front().carNumber; }
    static int GetLatestUnlockedCar2() { return 0; }
    /// The highest threshold reached, or 0.
    int GetNextLowerStars(int curStars) const;
    int GetNextHigherStars(int curStars) const;
    void CheckIfLevelIsAlreadyUnlocked();
    void CheckIfCarIsAlreadyUnlocked() { subHeader.clear(); }

private:
    void onAwake() override;
    void onStart() override;
};

} // namespace kb
