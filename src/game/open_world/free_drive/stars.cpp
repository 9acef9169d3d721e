/*
 * Puts collectibles near the player's car and pays coins when the car drives through one. The
 * spawner's trigger keeps a list of the points in reach, and a routine compares two clocks with
 * game time and hangs a new star under a free point when one is due. The star sinks to the ground
 * before its visible part shows, and its pickup child then pays out once or lets it expire. The
 * blueprint flag lets a star come even after the seasonal event has closed.
 */
#include "game/open_world/free_drive/stars.hpp"

#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/ui/text.hpp"
#include "game/data/constants.hpp"
#include "game/data/game_constants.hpp"
#include "game/data/links.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/game_manager.hpp"
#include "game/open_world/free_drive/free_drive_coin.hpp"
#include "game/open_world/free_drive/free_drive_state.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

// The clocks are compared only this often, so a spawn may come up to about a second after it is
// due.
constexpr float kTick = 1; // seconds of game time

/// 1 once the car that the label of `isLamboStars` counts towards is owned.
inline constexpr Saved<int> LamboOwned{"car4", 0};

} // namespace

void StarSpawner::onAwake() { instance = this; }

// A newer spawner may already have registered itself in onAwake, and its entry must survive the
// end of this one.
void StarSpawner::onDestroy() {
    if (instance.get() == this) instance = {};
}

void StarSpawner::onStart() {
    spawnedStars = {};
    resetTimer();
    ResetRbpTimer();
    // The first wait has a setting of its own; SpawnRandomStar puts the regular interval in its
    // place.
    maxTime = static_cast<float>(SeasonalEvent::GetFtueStarSpawner());
    run(StartSpawning());
}

void StarSpawner::resetTimer() { referenceTime = Time::time(); }
void StarSpawner::ResetRbpTimer() { rbpreferenceTime = Time::time(); }

// The car may not exist yet when this starts, so it is looked up each frame until found. The
// parent is what moves, and the trigger rides along with it.
void StarSpawner::onUpdate() {
    if (!target && GameManager::gameManager && GameManager::gameManager->myCar)
        target = GameManager::gameManager->myCar->object();
    if (!target || !object().parent()) return;
    object().parent()->setPose({target->position(), target->rotation()});
}

void StarSpawner::onTriggerEnter(Collider& other) {
    if (other.hasTag(kPointTag)) stars.emplace_back(other.object());
}

void StarSpawner::onTriggerExit(Collider& other) {
    const auto point = std::ranges::find_if(stars, [&](const Ref<Object>& p) { return p.get() == &other.object(); });
    if (point != stars.end()) stars.erase(point);
}

Routine StarSpawner::StartSpawning() {
    while (object().activeInHierarchy()) {
        co_await seconds(kTick);
        const double now = Time::time();
        // When both clocks are due in one tick, the blueprint's is served first.
        if (now - rbpreferenceTime >= RBPAppearingTimeOut) {
            isRbPCollectible = true;
            SpawnRandomStar();
        } else if (now - referenceTime >= maxTime && links::isSeasonalEventOpen()) {
            SpawnRandomStar();
        }
    }
}

void StarSpawner::SpawnRandomStar() {
    // A point destroyed while inside the trigger leaves an empty reference, which the loop below
    // would dereference.
    std::erase_if(stars, [](const Ref<Object>& point) { return !point; });
    // A slot frees itself when its star is destroyed. The search that stores the new star
    // dereferences its result, so it relies on this check.
    const bool slotFree = std::ranges::any_of(spawnedStars, [](const Ref<Object>& star) { return !star; });
    if (stars.empty() || !slotFree) return;
    const int count = static_cast<int>(stars.size());
    // A random start with wrap-around tries each point once: with five points and a start of 3 the
    // order is 3, 4, 0, 1, 2.
    const int start = rng().range(0, count);
    for (int step = 0; step < count; ++step) {
        Object& point = *stars[(start + step) % count];
        // A child marks the point as taken. If all are taken the clocks stay as they are, and the
        // next tick tries again.
        if (point.childCount() > 0) continue;
        (isRbPCollectible ? rbpreferenceTime : referenceTime) = Time::time();
        // The clock and the interval are set before the check below, so an attempt that ends there
        // still uses up its wait.
        maxTime = static_cast<float>(SeasonalEvent::GetSpawnTimer());
        // Once the event is over only the blueprints come.
        if (!starToSpawn || (!isRbPCollectible && !links::isSeasonalEventOpen())) return;
        const Vec3 offset{rng().range(-range, range), 0, rng().range(-range, range)};
        Object& star = starToSpawn.instantiate(Pose{point.position() + offset, Quat{}}, &point);
        *std::ranges::find_if(spawnedStars, [](const Ref<Object>& slot) { return !slot; }) = star;
        return;
    }
}

void StarObj::onStart() { setActiveIfAny(myStar, false); }

// With the default height and speed of 1, a star 3 m up sinks for about two seconds before the ray
// meets the ground.
void StarObj::onFixedUpdate() {
    const Ray down{object().position(), -kUp};
    const bool grounded = Physics::raycast(down, starSpawnHeightFromGround, {.layers = l}).has_value();
    if (!grounded)
        object().setPosition(object().position() - kUp * (static_cast<float>(moveSpeed) * Time::deltaTime()));
    setActiveIfAny(myStar, grounded);
}

void StarPickup::onStart() {
    if (Object* star = object().parent()) star->destroy(static_cast<float>(FreeDrive_Destruct_Time.get()));
}

void StarPickup::onTriggerEnter(Collider& other) {
    if (!other.hasTag(PLAYER_TAG)) return;
    Object* star = object().parent();
    if (!star || !star->activeSelf()) return; // the car's other colliders, in the same step
    if (GameManager::gameManager) ++GameManager::gameManager->starCollectedInFreeDrive;
    GameConstants::collectedStars += 1;
    ++freeDriveState().starsCollected;
    const int coins = Random_freedrive_coin_value();
    // Stored before the animation starts, since the floater shows this number.
    freeDriveState().FreeDrive_Coin_Collection = coins;
    if (FreeDriveCoin::instance) FreeDriveCoin::instance->PlayCoinAnimation();
    freeDriveState().FreeDriveCoinsCollected += coins;
    ScoreManager::UpdateCoinBalance(coins);
    CoinsEarned += coins;
    star->destroy();
    // Switching off takes effect at once, which is what the activeSelf test above relies on for a
    // second collider.
    star->setActive(false);
}

void StarsRequired::onStart() {
    if (object().childCount() > 0)
        if (auto* label = object().child(0).get<ui::Text>()) label->setText(std::to_string(starsRequiredForThisCar));
    hideWhenOwned();
}

void StarsRequired::onEnable() { hideWhenOwned(); }

// Checked at each enabling as well as at start, since the car may be bought while the label is
// hidden.
void StarsRequired::hideWhenOwned() {
    if (isLamboStars && LamboOwned == 1) object().setActive(false);
}

} // namespace kb
