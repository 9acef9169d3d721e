#pragma once

#include "engine/core/object.hpp"

namespace kb {

class Animator;

/// The states of a passenger's animator, in order.
namespace PassengerState {
inline constexpr const char* kWaiting = "Waiting";
inline constexpr const char* kWalkToDoor = "WalkToDoor";
inline constexpr const char* kGetIn = "GetIn";
inline constexpr const char* kSeated = "Seated";
inline constexpr const char* kGetOut = "GetOut";
inline constexpr const char* kFarewell = "Farewell";
inline constexpr const char* kStanding = "Standing";
} // namespace PassengerState

/// The animation only walks a passenger forwards. This makes them queue, steers them to the door and
/// out to a place on the pavement, keeps their feet on the ground and fits them through the doorway.
class PassengerSteering : public Component {
public:
    // The bools that it sets on the animator.
    static constexpr const char* kMyTurn = "MyTurn";
    static constexpr const char* kArrived = "Arrived";
    static constexpr const char* kDone = "Done";

    /// Takes the character's place in the line inside the door; for when its get-out state begins.
    void lineUpToLeave();

private:
    /// The door in use.
    struct Doorway {
        Vec3 position;
        Vec3 outwards;
        Vec3 forwards;
        bool isTall; ///< can be walked through upright
    };

    void onAwake() override;
    void onUpdate() override;
    void onLateUpdate() override;

    Doorway doorway() const;
    /// Metres past the doorway; negative outside.
    float depthInside(const Doorway& door) const;
    void waitForTurn();
    void walkOut(const Doorway& door);
    void turnTowards(Vec3 direction);
    float groundHeight() const;

    Ref<Animator> animator_;
    bool isQueueing_ = false;
    float queueSeconds_ = 0;
    int placeInLine_ = 0;
    float sinceLeaving_ = 0;
    Vec3 settledAt_{kInfinity};
};

} // namespace kb
