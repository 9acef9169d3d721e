#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

#include <optional>

namespace kb {

class AnimalBrain;
class AnimalController;
class RigidBody;

/// Moves an animal as its brain's state says: it roams its home ground, runs from its threat, swims, or stands. It
/// sits on a child of the animal and moves the root, through the root's kinematic body if it has one.
class AnimalMovementControl : public Component {
public:
    /// The ground it keeps to: a rectangle about this point, `homeHalfSize` (x, z) metres each way.
    Vec3 homeCentre{0};
    Vec2 homeHalfSize{20, 20};
    /// Metres from its place to the next place it makes for, at most.
    float roamReach = 18;
    /// Layers it stands on; with none it keeps its height.
    LayerMask groundLayers = 0;
    /// The water's surface, for an animal that swims: it floats this far below it.
    std::optional<float> waterLevel;
    float swimDepth = 0.5f;
    /// Metres a second each second, and degrees a second.
    float acceleration = 2.5f;
    float turnRate = 110;

    float speed() const { return speed_; }
    const std::optional<Vec3>& goal() const { return goal_; }

private:
    void onAwake() override;
    void onEnable() override;
    void onFixedUpdate() override;

    Vec3 roamGoal(Vec3 from) const;
    /// The way from `from` that leads away from the threat and stays on its ground, if any.
    std::optional<Vec3> escape(Vec3 from, Vec3 threat) const;
    bool isHome(Vec3 point, float margin) const;
    float heightAt(Vec3 point, float fallback) const;

    Ref<AnimalController> controller_;
    Ref<AnimalBrain> brain_;
    Ref<RigidBody> body_;
    std::optional<Vec3> goal_;
    float speed_ = 0;
    float heading_ = 0;
    int stepsToGround_ = 0;
    float groundY_ = 0;
};

} // namespace kb
