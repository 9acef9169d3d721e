/*
 * Draws a lesson's guidance from the progress that LessonRoute keeps: arrows on the road, a
 * gear-change line and a point for the compass. These only read the route. ParkingBay instead
 * watches the car and the MainParker beside it, and by switching the boxes on and off decides when
 * that spot can notice the car.
 */
#include "game/level/lesson/route_guides.hpp"

#include "engine/render/mesh_renderer.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/lesson/lesson_route.hpp"
#include "game/level/parking/main_parker.hpp"
#include "game/vehicle/cars.hpp"

namespace kb {
namespace {

// Metres.
constexpr float kArrowPitch = 4.5f;
constexpr float kArrowLift = 0.04f;
constexpr float kFadeInDistance = 7;
constexpr float kFadeOutDistance = 30;
constexpr float kClearOfBay = 7;
constexpr float kToNose = 4.5f;
constexpr float kWaveLength = 36;
constexpr float kWaveSpeed = 24; // a second

constexpr float kSideSlack = 0.55f;
constexpr float kWidestAngle = 14;
constexpr float kPulsesPerSecond = 0.8f;

/// Between 0 and 1, at that many turns of a wave.
float swell(float turns) { return 0.5f + 0.5f * std::sin(2 * kPi * turns); }

} // namespace

void RouteArrows::onLateUpdate() {
    std::size_t used = 0;
    bool changesGear = false;
    if (const LessonRoute* route = LessonRoute::instance.get();
        route && !route->moves.empty() && !GameManager::levelEnd) {
        for (std::size_t i = route->firstMoveToBay(); i <= route->lastMoveToBay(); ++i) {
            const Move& move = route->moves[i];
            // One count runs through the moves, so nearer moves take arrows from the pool first.
            layAlong(move, route->progress(), used);
            if (move.bay != Move::kNoBay || route->progress() > move.end() + 1) continue;
            const RoadPose line = move.path.poseAt(move.path.length()).moved(0, kToNose);
            gearChangeLine->setPose({line.position + kArrowLift * kUp, line.rotation()});
            changesGear = true;
        }
    }
    gearChangeLine->setActive(changesGear);
    for (std::size_t i = 0; i < arrows.size(); ++i) arrows[i]->setEnabled(i < used);
}

void RouteArrows::layAlong(const Move& move, float progress, std::size_t& used) {
    const float reach = kArrowPitch * static_cast<float>(arrows.size() - 1);
    const float last = move.path.length() - (move.bay == Move::kNoBay ? 0 : kClearOfBay);
    // A reverse starts back over the way that the vehicle came, which has arrows already.
    const float first = std::max(progress - move.start, move.isReverse ? 2 * kArrowPitch : 0);
    // Arrows sit at whole multiples of the pitch from the move's start, so they stay still on the
    // road as the car moves. At 10 m into a forward move the first is at 13.5 m.
    float along = kArrowPitch * std::ceil(first / kArrowPitch);
    for (; along <= last && used < arrows.size(); along += kArrowPitch) {
        const float ahead = move.start + along - progress;
        // The first factor gives an arrow 3.5 m ahead half its strength; the second brings the
        // farthest down to nothing at the reach, so arrows come and go without popping.
        const float fade = clamp01(ahead / kFadeInDistance) * clamp01((reach - ahead) / kFadeOutDistance);
        // The crest runs forward at 24 m a second over a 36 m wave, so each arrow pulses every 1.5
        // s.
        const float wave = swell((move.start + along - kWaveSpeed * Time::sinceLevelLoad()) / kWaveLength);

        MeshRenderer& arrow = *arrows[used++];
        const Vec3 heading = move.path.pointAt(along + 1) - move.path.pointAt(along - 1);
        arrow.object().setPose({move.path.pointAt(along) + kArrowLift * kUp, lookRotation(heading)});
        Color& color = arrow.materials.front()->color;
        color = move.isReverse ? reverseColor : forwardColor;
        color.a = fade * lerp(0.72f, 1, wave);
    }
}

void CompassLead::onUpdate() {
    constexpr float kLead = 30;
    const LessonRoute* route = LessonRoute::instance.get();
    if (!route || route->moves.empty()) return;
    const Move& move = route->currentMove();
    // With progress 100 in a move that starts at 80, the point is 50 m along its path. A spot at
    // 115 caps that at 35 m.
    object().setPosition(move.path.pointAt(std::min(route->progress() + kLead, spotDistance) - move.start));
}

void ParkingBay::onUpdate() {
    auto& spot = object().require<MainParker>();
    const GameManager* level = GameManager::gameManager.get();
    if (!level || !level->myCar) return;
    // A spot that is done stays shown as filled, even after the car drives off.
    const bool isFilled = !spot.enabled() || holds(level->myCar->object());
    boxes->setActive(isFilled);
    if (!isFilled) spot.checks = 0; // a box that is switched off gets no exit

    glow->color = isFilled ? filledColor : emptyColor;
    glow->color.a = isFilled ? 1 : lerp(0.7f, 1, swell(kPulsesPerSecond * Time::sinceLevelLoad()));
}

bool ParkingBay::holds(const Object& car) const {
    const Vec3 offset = glm::abs(markings->inverseTransformPoint(car.position()));
    if (offset.z > size.y || offset.x > size.x) return false;
    const Vec3 body = car.require<Cars>().localBounds().size();
    // The absolute value accepts a car parked nose first or tail first.
    const bool isStraight = std::abs(glm::dot(car.forward(), markings->forward())) > std::cos(kWidestAngle * kDegToRad);
    // A 2 m wide body in a 3 m bay may be 0.5 + 0.55 m off centre. The 1 m floor leaves a vehicle
    // as long as the bay, or longer, half a metre plus the slack.
    return isStraight && offset.x <= (size.x - body.x) / 2 + kSideSlack &&
           offset.z <= std::max(size.y - body.z, 1.0f) / 2 + slack;
}

} // namespace kb
