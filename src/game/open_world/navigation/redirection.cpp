/*
 * Holds a timed pointer towards a target, a watcher that restarts whenever a vehicle strays from
 * its way to one target, and small helpers for looking at navigation in a test scene. For the
 * watcher, the view copies the vehicle's position into the shared model every frame, the model
 * raises its events, and the controller answers them by restarting the tracking. View and
 * controller hold the same model, so the status text follows whatever state the controller last
 * wrote. The manager has to be initialised first, because its other calls do nothing until then.
 */
#include "game/open_world/navigation/redirection.hpp"

#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/text.hpp"
#include "game/level/parking/main_parker.hpp"
#include "game/open_world/navigation/navigation_manager.hpp"

#include <stdexcept>

namespace kb {

void DisplayPointer::onAwake() {
    MainParker::EnablePointer.subscribe(this, [this](Ref<Object> target) { EnablePointer(target); });
}

void DisplayPointer::onStart() { setActiveIfAny(pointingArrows, false); }

// The arrows are switched on before the routine starts, and the routine switches them off again
// after `kShowSeconds`. `onUpdate` turns them only while `lookat` is set, so the target stays
// stored afterwards without any effect.
void DisplayPointer::EnablePointer(Ref<Object> target) {
    setActiveIfAny(pointingArrows, true);
    _object = target;
    run(pointForAWhile());
}

Routine DisplayPointer::pointForAWhile() {
    lookat = true;
    co_await seconds(kShowSeconds);
    lookat = false;
    setActiveIfAny(pointingArrows, false);
}

void DisplayPointer::onUpdate() {
    if (_object && lookat) object().lookAt(_object->position());
}

void VehicleRedirectionModel::setCurrentPosition(Vec3 position) {
    // A vehicle that stands still raises nothing. The tracker's check hangs on this event, so time
    // spent off the route is acted on only at the next move.
    if (isSamePosition(position, currentPosition)) return;
    OnCurrentPositionChanged.raise();
    if (glm::distance(currentPosition, targetPosition) <= targetDistanceMargin) OnTargetReached.raise(targetPosition);
    currentPosition = position;
}

void VehicleRedirectionView::setTargetTransform(Ref<Object> target) {
    targetTransform_ = target;
    // The position is copied once, so a target that moves later has to be set again. Clearing the
    // target leaves the model's last target position in place.
    if (model && target) model->targetPosition = target->position();
}

void VehicleRedirectionView::onUpdate() {
    if (!model || !vehicleTransform) return;
    model->setCurrentPosition(vehicleTransform->position());
    model->CurrentDirection = vehicleTransform->forward();
    if (!RedirectionStatus) return;
    switch (model->State) {
    // With no tracking begun the label keeps whatever text it had.
    case TrackerStatus::NONE: return;
    case TrackerStatus::ON_TRACK: return RedirectionStatus->setText("ON TRACK");
    case TrackerStatus::OFF_TRACK: return RedirectionStatus->setText("OFF TRACK");
    case TrackerStatus::REDIRECTING: return RedirectionStatus->setText("REDIRECTING");
    case TrackerStatus::REACHED: return RedirectionStatus->setText("REACHED");
    }
}

VehicleRedirectionController::VehicleRedirectionController(std::shared_ptr<ITrackerModel> watched,
                                                           VehicleRedirectionView& redirectionView)
    : TrackerController(std::move(watched)), view(redirectionView) {
    // The base constructor has taken over `watched`, so from here on only the inherited `model`
    // may be used. Restarting inside the event works because the tracker clears its tracking flag
    // before it raises it.
    model->OnWentOffTrack.subscribe(this, [this] { StartTracking(); });
    model->OnTargetReached.subscribe(this, [this](Vec3) {
        // An infinite previous distance makes the next check within the limits count as closing
        // in, whatever the distance to the next target is.
        prevDistanceToTarget = kInfinity;
        model->WanderStartTime = Time::time();
    });
}

VehicleRedirectionManager& VehicleRedirectionManager::Instance() {
    // The manager is made on first use, in whichever scene is active at that moment.
    if (!instance) instance = SceneManager::active().add("VehicleRedirectionManager").add<VehicleRedirectionManager>();
    return *instance;
}

void VehicleRedirectionManager::Init() {
    if (IsInitialised) return;
    auto model = Resources::load<VehicleRedirectionModel>(VehicleRedirectionModel::ResourcePath);
    auto& view = Template::load("VehicleRedirection").instantiate().require<VehicleRedirectionView>();
    view.model = model;
    _redirectionController = std::make_unique<VehicleRedirectionController>(model, view);
    // Set last, since the other methods go by this flag alone before they use the controller. If
    // loading throws, it stays false and a later call tries again.
    IsInitialised = true;
}

void VehicleRedirectionManager::SetVehicle(Ref<Object> vehicle) {
    if (IsInitialised && _redirectionController->view) _redirectionController->view->vehicleTransform = vehicle;
}

void VehicleRedirectionManager::SetTarget(Ref<Object> target) {
    if (IsInitialised && _redirectionController->view) _redirectionController->view->setTargetTransform(target);
}

void VehicleRedirectionManager::StartTracking() {
    if (IsInitialised) _redirectionController->StartTracking();
}

void VehicleRedirectionManager::StopTracking() {
    if (IsInitialised) _redirectionController->StopTracking();
}

// Both overrides throw, so this view can hold a navigator's data but can't be used where a route
// has to be shown or refreshed.
void DebugArrowView::ShowPath(bool) { throw std::logic_error("DebugArrowView draws no route"); }
void DebugArrowView::UpdatePositions() { throw std::logic_error("DebugArrowView draws no route"); }

void DynamicArrowTest::onStart() {
    DynamicNavigationManager::Instance().Init(true, false, DynamicNavigationManager::DynamicPathViewType::NONE);
}

void DynamicArrowTest::onUpdate() {
    if (Input::pointerUp()) PlaceDestinationPoint();
}

void DynamicArrowTest::PlaceDestinationPoint() {
    // The marker is moved first, because navigation is given the object and not a point. A tap
    // that meets nothing puts it at the origin.
    if (endPoint) endPoint->setPosition(GetObjectPosition());
    SetEndPoint(endPoint);
}

Vec3 DynamicArrowTest::GetObjectPosition() const {
    const Camera* camera = Camera::main();
    if (!camera) return {};
    const auto hit = Physics::raycast(camera->screenToRay(Input::pointerPosition()));
    return hit ? hit->point : Vec3{};
}

void DynamicArrowTest::SetEndPoint(Ref<Object> end) {
    DynamicNavigationManager::Instance().StartNavigation(StartPoint, end, {});
}

void DynamicArrowTest::ShowReachedPopup() {
    if (ReachedPopup) run(showReached());
}

Routine DynamicArrowTest::showReached() {
    ReachedPopup->setActive(true);
    co_await seconds(3);
    // Passes null on as the end but leaves the `endPoint` field alone, so the next tap moves the
    // same marker again.
    SetEndPoint(nullptr);
    ReachedPopup->setActive(false);
}

} // namespace kb
