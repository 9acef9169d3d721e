#pragma once

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/fwd.hpp"

#include <array>
#include <vector>

namespace kb {

class Collider;

/// Rides with the player's car, and now and then puts a collectible by a kerb near it: at most three at once.
/// The kerbs' points, tagged "Star", are known to it only while they are inside its trigger, so the map's points
/// are never searched.
class StarSpawner : public Component {
public:
    static constexpr auto kPointTag = "Star";
    static constexpr int kSlots = 3;
    static inline Ref<StarSpawner> instance;

    /// The car followed; its parent is moved and turned with it.
    Ref<Object> target;
    /// The points inside the trigger, in the order they came in.
    std::vector<Ref<Object>> stars;
    Template starToSpawn;
    /// The largest offset from a point, along x and along z. Metres.
    float range = 3;
    std::array<Ref<Object>, kSlots> spawnedStars;
    /// Seconds of game time: the ordinary spawn's interval, and when it and the blueprint spawn's were last reset.
    float maxTime = 0;
    double referenceTime = 0;
    double rbpreferenceTime = 0;

    Routine StartSpawning();
    void SpawnRandomStar();
    void resetTimer();
    void ResetRbpTimer();

private:
    void onAwake() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

/// A collectible that falls, unseen, until the ground is near, and then shows itself.
class StarObj : public Component {
public:
    /// Metres.
    float starSpawnHeightFromGround = 1;
    /// Metres a second.
    int moveSpeed = 1;
    Ref<Object> myStar;
    /// The layers of the ground.
    std::uint32_t l = 0;

    void DestroyThisStar() { object().destroy(); }

private:
    void onStart() override;
    void onFixedUpdate() override;
};

/// On a child of the star: driven through, it pays a handful of coins; left alone, it goes after a while.
class StarPickup : public Component {
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
};

/// The stars a car needs, on its label.
class StarsRequired : public Component {
public:
    int myCarNumber = 0;
    int starsRequiredForThisCar = 0;
    bool isPorscheStars = false;
    bool isMiniTruckStars = false;
    bool isMercStars = false;
    bool isCadillacStars = false;
    bool isLamboStars = false;

    void LogMyFlurry() {}

private:
    void onEnable() override;
    void onStart() override;
    void hideWhenOwned();
};

} // namespace kb
