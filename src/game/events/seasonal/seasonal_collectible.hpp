#pragma once

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/ui/fwd.hpp"
#include "kits/tween/tween.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace kb {

class Animator;
class Collider;

/// A collectible of the free drive: it falls unseen until the ground is near, then grows into view and bobs.
class SeasonalEventCollectible : public Component {
public:
    /// Metres above the ground at which it stops.
    float starSpawnHeightFromGround = 1;
    /// Metres a second.
    int moveSpeed = 1;
    /// What is seen: hidden while it falls.
    Ref<Object> collectible;
    /// The layers of the ground.
    std::uint32_t l = 0;

    /// Shrinks away in half a second, then goes.
    void DestroyThis();

private:
    void onEnable() override;
    void onDisable() override;
    void onFixedUpdate() override;

    Tween bobbing_;
    bool leaving_ = false;
};

/// On a child of the collectible: the car's touch credits it. Now and then the spawner asks for a blueprint
/// instead, and then it shows the rolled blueprint and pays rare blueprints.
class SeasonalEventCollectiblePickup : public Component {
public:
    Ref<Object> bluePrint;
    /// Raised once a credited seasonal pick-up.
    static inline Event<> SeasonalCollectibleHit;
    /// How many looks it has: its first children.
    int numberOfRenders = 0;
    /// The looks not yet drawn, shared by every pick-up, so that each look comes round in turn.
    static inline std::vector<int> renderIndex;

    bool isBluePrint() const { return bluePrint && bluePrint->activeSelf(); }

private:
    void onAwake() override;
    void onEnable() override;
    void onStart() override;
    void onTriggerEnter(Collider& other) override;

    void DestroyTheCollectible();
    /// Goes with its collectible, the "+N" floating over the car.
    void taken(const std::string& shown);
};

/// The "+N" that rises over the car after a pick-up. Its animation ends in `DisableThis`.
class SeasonalEventCollectibleTextAnimation : public Component {
public:
    static constexpr auto kTrigger = "SeasonalCollectibleTaken";
    static inline Ref<SeasonalEventCollectibleTextAnimation> instance;

    Ref<ui::Text> label;
    Ref<Animator> animator;
    /// Hidden until a pick-up shows it.
    Ref<Object> shown;

    void AddTheRequiredText(const std::string& text);
    /// Shows the text and plays it.
    void Play();
    void DisableThis();

private:
    void onAwake() override;
    void onDestroy() override;
};

} // namespace kb
