#pragma once

#include "kits/camera_rig/virtual_camera.hpp"

namespace kb {

/// Cuts from one camera to the next, round and round. They take its targets; leave them disabled.
class SequenceCamera : public ShotSource {
public:
    std::vector<Ref<VirtualCamera>> shots;
    float secondsEach = 5;

    Shot shoot(float seconds, bool fresh) override;

private:
    std::size_t current_ = 0;
    float shownFor_ = 0;
};

/// Circles its target, from low and close to high and far, and drifts back when left alone.
class FreeLookCamera : public ShotSource {
public:
    /// Degrees round from behind the target.
    InputAxis xAxis{.input = {std::string(kPointerX), 3}, .wraps = true};
    /// 0 is the lowest orbit and 1 the highest.
    InputAxis yAxis{.input = {std::string(kPointerY), -0.03f}, .value = 0.5f, .min = 0, .max = 1};
    /// Radius and height.
    Vec2 lowOrbit{7, 1};
    Vec2 highOrbit{9, 8};
    float fieldOfView = 50;
    /// Seconds without input before it recentres; none never does.
    std::optional<float> recentreAfter;
    float recentreTime = 2;

    void cancelRecentring() { idleFor_ = 0; }
    Shot shoot(float seconds, bool fresh) override;

private:
    float idleFor_ = 0;
};

/// Keeps its object at the weighted middle of its members, for a camera to look at.
class TargetGroup : public Component {
public:
    struct Member {
        Ref<Object> target;
        float weight = 1;
        float radius = 1;
    };

    std::vector<Member> members;

private:
    void onLateUpdate() override;
};

} // namespace kb
