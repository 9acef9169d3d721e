/*
 * Keeps the star thresholds for unlocking cars and finds those on either side of a star count. On
 * start, saved values replace the preset range of an entry only where its key exists.
 */
#include "game/level/car_and_level_unlock_manager.hpp"

#include "engine/core/scene.hpp"
#include "game/data/saved.hpp"

namespace kb {
namespace {

float savedThreshold(std::size_t car) {
    return static_cast<float>(store::read("unlock_car_" + std::to_string(car), 0));
}

} // namespace

void CarAndLevelUnlockManager::onAwake() { claimPersistentInstance(instance, this); }

void CarAndLevelUnlockManager::onStart() {
    minMaxStarForCars.resize(carStats.size());
    for (std::size_t i = 0; i < carStats.size(); ++i) {
        // Neighbours share a number: entry 0 reads unlock_car_1 and unlock_car_2, entry 1 reads
        // unlock_car_2 and unlock_car_3.
        if (store::has(carStats[i].lowerKey)) minMaxStarForCars[i].x = savedThreshold(i + 1);
        if (store::has(carStats[i].upperKey)) minMaxStarForCars[i].y = savedThreshold(i + 2);
    }
}

int CarAndLevelUnlockManager::GetNextLowerStars(int curStars) const {
    int reached = 0;
    for (const int stars : carStars)
        if (stars <= curStars) reached = std::max(reached, stars);
    return reached;
}

// Order does not matter: with 40, 10 and 25, a count of 25 gives 40, and 40 gives
// kNoHigherThreshold.
int CarAndLevelUnlockManager::GetNextHigherStars(int curStars) const {
    int next = kNoHigherThreshold;
    for (const int stars : carStars)
        if (stars > curStars) next = std::min(next, stars);
    return next;
}

void CarAndLevelUnlockManager::CheckIfLevelIsAlreadyUnlocked() { store::save(); }

} // namespace kb
