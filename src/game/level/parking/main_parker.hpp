#pragma once

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"

namespace kb {

class RigidBody;

/// A parking bay, with four `ParkCheck` boxes below it, or a checkpoint, with one. It only detects
/// and reports: the level manager accepts the report, and disables the spot once it is done.
class MainParker : public Component {
public:
    /// Its place in the level manager's list.
    int myParkingNumber = 0;
    /// A text key, or empty; and the seconds that it stays.
    std::string notificationText;
    int notificationTimer = 5;

    /// The car must face against the spot's right axis. It then counts as parked in any one box.
    bool CheckDirection = false;
    /// Standing in any one box counts, as passing a checkpoint does.
    bool checkDirection2 = false;
    /// The car's heading must lie between 100 and 280 degrees.
    bool checkDirection3 = false;
    bool _checkpoint = false;
    /// A checkpoint at which the car must stop.
    bool isEndSpot = false;
    bool showReversePointer = false;
    /// Raised after a bay, when the next spot shows the pointer: what the car's pointer arrows should turn to.
    static inline Event<Ref<Object>> EnablePointer;

    // All optional.
    Ref<Object> refrence_for_compass;
    Ref<Object> tickMark;
    /// Animated, to suggest the rear camera.
    Ref<Object> cameraBtn;
    /// The labels drawn on the bay.
    std::vector<Ref<Object>> ParkingSpotTexts;

    /// How many of its boxes hold the player's car.
    int checks = 0;
    /// The car has been slow enough while all four held it.
    bool noVelo = false;

    /// What the compass points at: the child "CheckPoint", or else the spot.
    Object& marker() const { return myCheckPoint ? *myCheckPoint : object(); }
    void EnableParkingText() { showTexts(true); }
    void DisableParkingText() { showTexts(false); }
    /// A rival has got here first.
    void AIwin();

    // For the boxes.
    void carEnteredBox();
    void carLeftBox() { checks = std::max(checks - 1, 0); }
    void SingleColliderPark();

private:
    void onAwake() override;
    void onDisable() override;
    void onUpdate() override;

    /// No direction to keep, and more than one box.
    bool isPlainBay() const;
    /// Tells a player who stops with the car part of the way in to go on in, once for each time it enters.
    Routine partlyIn();
    Routine fullParked();
    Routine passCheckpoint();
    bool facesTheWrongWay() const;
    void report(bool asCheckpoint);
    void warn(const std::string& message);
    void animateCameraButton(std::string_view animation);
    void showTexts(bool show);

    Ref<Object> myCheckPoint;
    RoutineHandle watch_;
};

/// One trigger box of a spot.
class ParkCheck : public Component {
public:
    /// A rival that reaches this box first wins the level.
    bool checkForAi = false;

private:
    void onStart() override { count = 0; }
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    /// The box's spot, if `other` is the player's car and parking counts at present.
    MainParker* spotFor(const Collider& other) const;

    /// Rivals that have reached any box in this level.
    static inline int count = 0;
};

/// Shows for two seconds when its checkpoint is passed. Keep it outside the spot, which is then hidden.
class TickmarkScript : public Component {
public:
    void showTickMark();
};

} // namespace kb
