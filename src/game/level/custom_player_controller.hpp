#pragma once

#include "engine/core/component.hpp"

namespace kb {

class Collider;
class GameManager;
class VehicleControl;

/// The tags by which the player's car judges what it touches.
namespace ContactTag {
/// Sounds like a crash, and costs nothing.
inline constexpr auto kInvincible = "Invincible";
inline constexpr auto kFootpath = "footpath_collider";
inline constexpr auto kStreet = "Street";
/// Loose ground that is driven on as the street is, and costs nothing either: the safari park's sand and earth.
inline constexpr auto kSand = "Sand";
/// The town's grass and bare earth: where wheels throw dust as on sand.
inline constexpr auto kGrass = "Grass";
inline constexpr auto kBreakable = "BreakableObject";
inline constexpr auto kPedestrian = "Pedestrian";
inline constexpr auto kSlowZone = "slow";
/// What the car rolls on: touching it is no crash.
bool isGround(const Collider& collider);
} // namespace ContactTag

/// On every player car's root: turns its contacts into lost health, and loses the level when none is left.
class CustomPlayerController : public Component {
public:
    /// False from a counted hit until its lose check.
    bool readyToCollide = true;
    /// False while the last contact cools down.
    bool canTakeDamage = true;
    /// The next hit is free, if the free hit is switched on.
    bool noDamage = true;
    Ref<VehicleControl> myVehicle;

    /// The lose check.
    void Collide();
    void playCrashSOund();
    void TemporaryInvincibility(float duration);

private:
    void onStart() override;
    void onUpdate() override;
    void onCollisionEnter(const Collision& collision) override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    bool startCooldown();
    void takeHit(GameManager& level);
    Routine AttemptTemporaryInvincibility(float duration);
};

} // namespace kb
