#pragma once

#include "engine/core/color.hpp"
#include "engine/core/object.hpp"
#include "engine/render/fwd.hpp"

namespace kb {

struct Move;

/// Lays a trail of pulsing arrows on the road, from the car towards the next bay.
class RouteArrows : public Component {
public:
    /// Each has a material of its own, and points along +z.
    std::vector<Ref<MeshRenderer>> arrows;
    /// Shown where the vehicle's nose is to stop before it reverses.
    Ref<Object> gearChangeLine;
    Color forwardColor;
    Color reverseColor;

private:
    void onLateUpdate() override;
    void layAlong(const Move& move, float progress, std::size_t& used);
};

/// On a spot's "CheckPoint", which the compass points at: keeps it a little way ahead on the route, so that the
/// compass shows the next turn and not the way that a bird would take. A checkpoint that was missed draws it back.
class CompassLead : public Component {
public:
    /// Metres from the lesson's start to the spot.
    float spotDistance = kInfinity;

private:
    void onUpdate() override;
};

/// Beside a bay's `MainParker`. A spot can be content with any part of the car in any one box, so this
/// keeps the boxes off until the whole vehicle is between the lines, and shows when it is.
class ParkingBay : public Component {
public:
    /// Its frame: it lies along z.
    Ref<Object> markings;
    /// Width and length.
    Vec2 size;
    /// Metres that the vehicle may stick out at either end.
    float slack = 0.5f;
    Ref<Object> boxes;
    MaterialPtr glow;
    Color emptyColor;
    Color filledColor;

private:
    void onUpdate() override;
    bool holds(const Object& car) const;
};

} // namespace kb
