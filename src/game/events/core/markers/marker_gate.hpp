#pragma once

namespace kb {

class Collider;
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
    /// No event runs or has been chosen, so a marker may offer its own.
    static bool offersEvents();
    /// Whether what stays in the marker's trigger is the player's car, stopped there in a level under way with no
    /// event running or chosen and the marker switched on. During an ad break the car's marker only hides.
    static bool stoppedIn(SpecialEventMarker& marker, Object& markerObject, const Collider& other);
    /// Whether a used marker comes back by itself once the car has driven away, or stays off until its kind
    /// switches it on again.
    enum class Used : bool { StaysOff, ComesBack };
    /// Hides the driving controls, marks the marker used and switches it off, stops the car and releases its
    /// pedals.
    static void freeze(SpecialEventMarker& marker, Object& markerObject, Used used);
};

} // namespace kb
