#pragma once

#include <string>

namespace kb {

class Object;
class SpecialEventMarker;

/// What every event marker does as the player stops in it: it lets through only a car that has nearly stopped,
/// then takes the car and the controls while the event is offered a moment later.
struct MarkerGate {
    /// In the car's speed units, after rounding.
    static constexpr int kMaxSpeed = 10;
    /// Seconds of game time from the stop to the offer.
    static constexpr float kOfferDelay = 0.75f;

    /// The speed is rounded to the nearest whole number, a half to the even one, and capped at the car's top speed.
    static bool isSlowEnough(float speed, float maxSpeed);
    /// Hides the driving controls, marks the marker used and switches it off as `type`, stops the car and
    /// releases its pedals.
    static void freeze(SpecialEventMarker& marker, Object& markerObject, const std::string& type);
};

} // namespace kb
