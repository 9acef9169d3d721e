#pragma once

#include "engine/core/object.hpp"
#include "kits/roads/polyline.hpp"

namespace kb {

/// One run of a lesson in one gear. Its path is for the middle of the vehicle.
struct Move {
    static constexpr int kNoBay = -1;

    Polyline path;
    bool isReverse = false;
    /// The number of the spot that it ends in; with none, it ends where the gear is changed.
    int bay = kNoBay;
    /// Metres from the lesson's start to this move's.
    float start = 0;

    float end() const { return start + path.length(); }
};

/// Something that a driver must heed on the way. Distances are metres from the lesson's start.
struct RoadCue {
    enum class Kind { Stop, GiveWay, Lights, TurnLeft, TurnRight, SpeedLimit, MinimumSpeed };

    Kind kind;
    /// For a junction: its line, and where the next lane begins.
    float from = 0;
    float to = 0;
    /// In speed units.
    float speed = 0;
};

/// The way through a lesson, and how far along it the player is.
class LessonRoute : public Component {
public:
    static inline Ref<LessonRoute> instance;

    std::vector<Move> moves;
    std::vector<RoadCue> cues;

    /// Metres from the lesson's start. It stays put while the player is off the route.
    float progress() const { return progress_; }
    const Move& currentMove() const { return moves[move_]; }
    /// The move that ends at the next bay, and the first on the way there.
    std::size_t lastMoveToBay() const;
    std::size_t firstMoveToBay() const;

    /// Has the object active only while the player is on or near that stretch, so that a route can
    /// cross itself without meeting the rules of its other pass.
    void activateAlong(Object& zone, float from, float to);

private:
    struct Stretch {
        Ref<Object> zone;
        float from;
        float to;
    };

    void onAwake() override { instance = this; }
    void onUpdate() override;
    void follow(Vec3 position);

    std::vector<Stretch> stretches_;
    std::size_t move_ = 0;
    float progress_ = 0;
};

} // namespace kb
