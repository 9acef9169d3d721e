/*
 * Decides, each time the model reports a move, whether the car is on its route, astray or in need
 * of a new one, and shows the result as a small overlay. The controller writes the state into the
 * shared model and the view only reads it, once a frame. Nothing is checked until `StartTracking`
 * has been called.
 */
#include "game/open_world/navigation/tracker.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/text.hpp"

namespace kb {
namespace {

/// Degrees from the route's way at which the car is turned round.
constexpr float kTurnedRound = 160;

} // namespace

TrackerController::TrackerController(std::shared_ptr<ITrackerModel> watched) : model(std::move(watched)) {
    model->State = TrackerStatus::NONE;
    model->OnCurrentPositionChanged.subscribe(this, [this] { CheckIfOnTrack(); });
}

void TrackerController::StartTracking() {
    model->State = TrackerStatus::ON_TRACK;
    model->WanderStartTime = Time::time();
    prevDistanceToTarget = kInfinity;
    isTracking_ = true;
}

void TrackerController::CheckIfOnTrack() {
    if (!isTracking_ || (!model->IsOnTrack() && !model->IsOffTrack())) return;
    if (model->IsOffTrack() && model->GetTimeRemainingForOffTrackAction() <= 0) {
        model->WanderStartTime = Time::time();
        model->State = TrackerStatus::REDIRECTING;
        // Cleared before the event is raised, so that a listener may call `StartTracking` from
        // inside it and have the tracking stay on.
        isTracking_ = false;
        model->OnWentOffTrack.raise();
        OffTrackPoint = model->CurrentPosition();
        return;
    }
    const float distance = model->DistancefromTarget();
    const bool isAstray =
        distance >= model->wanderDistance || model->DirectionFromTarget() >= model->directionFromTargetLimit;
    if (isAstray) {
        model->State = TrackerStatus::OFF_TRACK;
    } else if (distance < prevDistanceToTarget) {
        // Only closing in on the route, within both limits, restarts the grace time.
        model->WanderStartTime = Time::time();
        model->State = TrackerStatus::ON_TRACK;
    }
    // Compared with the last move, not with the best so far. For distances 8, 6, 7 and 6.5 within
    // the limits, 6 restarts the grace time, 7 leaves state and time as they were, and 6.5
    // restarts it again.
    prevDistanceToTarget = model->DistancefromTarget();
}

void TrackerView::onUpdate() {
    const TrackerStatus state = model ? model->State : TrackerStatus::NONE;
    // The sign is dropped, so -170 degrees counts as turned round just as 170 does.
    const bool isTurnedRound =
        state == TrackerStatus::OFF_TRACK && std::abs(model->DirectionFromTarget()) >= kTurnedRound;
    // The panel is hidden in the other states, so a text left over from before doesn't show.
    setActiveIfAny(StatusPanel, isTurnedRound || state == TrackerStatus::REDIRECTING);
    if (!StatusText) return;
    if (isTurnedRound) {
        StatusText->setText("U-Turn");
    } else if (state == TrackerStatus::REDIRECTING) {
        StatusText->setText("ReDirecting");
    } else if (state == TrackerStatus::OFF_TRACK) {
        StatusText->setText("");
    }
}

} // namespace kb
