#pragma once

#include "game/level/lesson/lesson_route.hpp"

#include <cstddef>
#include <vector>

namespace kb::playtest {

/// The way that the autopilot drives, and what it must heed on it.
class Course {
public:
    virtual ~Course() = default;

    virtual const std::vector<Move>& moves() const = 0;
    virtual const std::vector<RoadCue>& cues() const = 0;
    /// The move that the player is on, and the metres from the start that they have got to.
    virtual std::size_t currentMove() const = 0;
    virtual float progress() const = 0;
    /// The moves that lead to the next bay.
    virtual std::size_t firstMoveToBay() const = 0;
    virtual std::size_t lastMoveToBay() const = 0;
    /// Brings it up to date; true if the way has been found afresh since.
    virtual bool refresh() { return false; }
    /// What the driver is to catch and ram rather than wait behind; null but in a chase.
    virtual const Object* quarry() const { return nullptr; }
    /// Metres from the start that the quarry has got to.
    virtual float quarryProgress() const { return 0; }
};

/// The running lesson's route.
class LessonCourse final : public Course {
public:
    const std::vector<Move>& moves() const override { return route().moves; }
    const std::vector<RoadCue>& cues() const override { return route().cues; }
    std::size_t currentMove() const override { return &route().currentMove() - route().moves.data(); }
    float progress() const override { return route().progress(); }
    std::size_t firstMoveToBay() const override { return route().firstMoveToBay(); }
    std::size_t lastMoveToBay() const override { return route().lastMoveToBay(); }

private:
    static const LessonRoute& route() { return *LessonRoute::instance; }
};

/// The route that navigation shows on the map, with what the road map puts on it: its junctions' lines, its turns
/// and its limits.
class ArrowCourse final : public Course {
public:
    /// Whether navigation shows a route now.
    static bool isShown();

    const std::vector<Move>& moves() const override { return moves_; }
    const std::vector<RoadCue>& cues() const override { return cues_; }
    std::size_t currentMove() const override { return 0; }
    float progress() const override;
    std::size_t firstMoveToBay() const override { return 0; }
    std::size_t lastMoveToBay() const override { return 0; }
    bool refresh() override;

private:
    std::vector<Vec3> route_;
    std::vector<Move> moves_;
    std::vector<RoadCue> cues_;
};

/// A level on a map of its own whose bays have no route laid to them, such as bus parking in the safari park: the
/// road map's way from the level's start to its bays, into the middle of the one to park in.
class BayCourse final : public Course {
public:
    /// Whether such a level is running, with a bay to park in.
    static bool isRunning();
    BayCourse();

    const std::vector<Move>& moves() const override { return moves_; }
    const std::vector<RoadCue>& cues() const override { return cues_; }
    std::size_t currentMove() const override { return 0; }
    float progress() const override;
    std::size_t firstMoveToBay() const override { return 0; }
    std::size_t lastMoveToBay() const override { return 0; }

private:
    std::vector<Move> moves_;
    std::vector<RoadCue> cues_;
};

/// A chase: the suspect's route from where the police car starts behind it, and the suspect to ram.
class ChaseCourse final : public Course {
public:
    /// Whether a chase is running, with its suspect on the road.
    static bool isRunning();
    ChaseCourse();

    const std::vector<Move>& moves() const override { return moves_; }
    const std::vector<RoadCue>& cues() const override { return cues_; }
    std::size_t currentMove() const override { return 0; }
    float progress() const override;
    std::size_t firstMoveToBay() const override { return 0; }
    std::size_t lastMoveToBay() const override { return 0; }
    const Object* quarry() const override;
    /// Where its driver is on the route, so that a route which passes itself does not mislead.
    float quarryProgress() const override;

private:
    std::vector<Move> moves_;
    std::vector<RoadCue> cues_;
    /// The index in the path of the route's first point.
    std::size_t routeStart_ = 0;
};

} // namespace kb::playtest
