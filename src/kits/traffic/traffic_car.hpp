#pragma once

#include "kits/traffic/car_course.hpp"
#include "kits/traffic/traffic_agent.hpp"

namespace kb {

/// A car of the town's traffic. It runs on its course as on rails, and chooses only its speed: it never moves on to
/// ground that something else is on. It crosses a stop line only once it has claimed its way through the junction.
/// docs/traffic.md has the rules.
class TrafficCar : public TrafficAgent {
public:
    /// Once set it rolls to a stop, and is an obstacle until it is next spawned.
    bool crashed = false;

    /// Metres a second; negative while it backs up.
    float speed() const { return speed_; }
    bool isBraking() const { return isBraking_; }
    bool showsHazard() const { return crashed || shaken_ > 0; }
    Turn indicator() const;
    /// Degrees to the right that its front wheels are turned.
    float steering() const;
    const CarCourse& course() const { return course_; }
    /// From its nose to its lane's stop line; negative once it is over.
    float toStopLine() const { return course_.stopLine - along_ - self().size.z / 2; }

private:
    /// The first thing on the course.
    struct Blocker {
        Ref<RoadUser> user;
        float reachedAt = kInfinity; ///< the furthest that the car can go without touching it
        float stopAt = kInfinity;    ///< where it should stop, allowing for the other's speed
    };

    static constexpr float kBraking = 3;        // m/s², in comfort
    static constexpr float kFirmBraking = 4.5f; // m/s²
    static inline std::vector<TrafficCar*> driving_;

    // traffic_car.cpp
    void onEnable() override { driving_.push_back(this); }
    void onDisable() override { std::erase(driving_, this); }
    void onCollisionEnter(const Collision& collision) override;
    std::optional<Pose> place(int lane, float along) override;
    void think() override;
    Pose move(float seconds) override;
    int chooseExit(int lane) const;
    void setCourse(int behind, int lane);
    float safeSpeed() const;
    Blocker lookAhead() const;
    void keepZebrasClear(const Blocker& ahead);
    float brakingDistance(float braking = kBraking) const { return speed_ * speed_ / (2 * braking); }
    Footprint footprintAt(float along) const { return course_.footprintAt(along, self().size); }

    // traffic_car_junctions.cpp
    void negotiateJunction(const Blocker& ahead);
    bool isFirstInLine(const Blocker& ahead) const;
    bool hasRoomBeyond() const;
    bool isPlayersTurn() const;
    bool mustGiveWay() const;
    float precedence() const;

    // traffic_car_manoeuvres.cpp
    void considerPassing(const Blocker& ahead);
    std::optional<CarCourse::Detour> planDetour(float obstacleAt) const;
    void considerBacking(const Blocker& ahead);
    bool isInPlayersWay(const Blocker& ahead) const;
    bool canBackUp() const;

    CarCourse course_;
    float along_ = 0;
    float speed_ = 0;
    float eagerness_ = 1; // the share of the speed limit that it likes to drive at
    bool isBraking_ = false;

    // What it last decided.
    float wantedSpeed_ = 0;
    float stopAt_ = 0;
    float neverPast_ = 0;

    struct Approach {
        bool hasClaim = false;
        bool isReady = false; ///< waits only for other traffic
        bool hasStopped = false;
        float waited = 0; ///< seconds
    } approach_;

    // Seconds.
    float shaken_ = 0;
    float backingFor_ = 0;
    float cornered_ = 0;
    float playerStanding_ = 0;
};

} // namespace kb
