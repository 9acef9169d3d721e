#pragma once

#include "engine/core/math.hpp"
#include "engine/input/key.hpp"

#include <cstddef>
#include <set>

namespace kb {
class Object;
class VehicleControl;
struct Move;
struct RoadCue;
} // namespace kb

namespace kb::playtest {

class Course;

/// Drives a lesson, or to where the map leads, from the keyboard. It reads the route, the signs and the traffic,
/// and touches nothing but keys.
class Autopilot {
public:
    /// Takes over wherever the player has got to on the course.
    explicit Autopilot(Course& course);
    ~Autopilot() { letGo(); }

    /// Sets the keys for the next frame.
    void drive();
    void letGo();

private:
    /// The driven vehicle, as it is in this frame.
    struct Vehicle {
        const VehicleControl& control;
        Vec3 position;
        Vec3 forward;
        /// Metres a second; negative when rolling backwards.
        float speed;
        Vec3 size;
        /// Metres ahead of its middle.
        float frontAxle;
        float rearAxle;
    };

    static Vehicle observe();
    const Move& findPlace(const Vehicle& car);
    float wantedSteering(const Vehicle& car, const Move& move) const;
    float ramming(const Vehicle& car, const Move& move, const Object& quarry);
    float speedForSigns(const Vehicle& car, const Move& move);
    float speedAtLine(const RoadCue& cue, const Vehicle& car, const Move& move);
    float speedForObstacles(const Vehicle& car, const Move& move) const;
    /// How far along the route shifted `aside` metres it is clear, up to `sight`; from beside the car.
    float clearAhead(const Vehicle& car, const Move& move, float aside, float sight) const;
    void chooseLane(const Vehicle& car, const Move& move, float bends, bool isLettingBy);
    /// Metres along the route from the car to the suspect; negative once the car has got past it.
    float lead(const Move& move) const;
    /// Whether it is backing off, having been stuck; it then works the keys itself.
    bool unstick(const Vehicle& car);
    void noteProgress(const Vehicle& car, float wanted);
    void steer(const Vehicle& car, float wanted);
    void workPedals(float speed, float wanted, bool isReverse);
    void signal(const Vehicle& car, const Move& move);

    /// Picks up the course where the player is on it.
    void takeOver();
    void hold(Key key, bool isDown);
    /// Presses it, unless it is still down from the last frame.
    void tapIf(Key key, bool isWanted) { hold(key, isWanted && !held_.contains(key)); }

    Course& course_;
    std::size_t move_ = 0;
    /// Metres along that move.
    float along_ = 0;
    const RoadCue* lastStop_ = nullptr;
    double signalledAt_ = 0;
    double backingOffUntil_ = 0;
    /// In a chase: metres beside the route that it drives at, to pass a queue; and when it last moved as it meant
    /// to, and where it was then; or when it backs off until.
    float aside_ = 0;
    double stuckSince_ = 0;
    Vec3 stuckAt_{};
    double notedAt_ = 0;
    double reversingUntil_ = 0;
    std::set<Key> held_;
};

} // namespace kb::playtest
