/*
 * Runs the level's virtual cameras by enabling the one for the wanted view and disabling the rest,
 * while the brain on the main camera reports whether a blend is under way. InitialiseCameras must
 * come first: it finds the car, marks the usable views and aims the cameras. Requests then pass
 * through ChangeCamera, which shows the view and, unless forced, records the one being left as the
 * last view. Backing up uses that record to return to the former view when the car goes forward
 * again.
 */
#include "game/vehicle/cameras/my_car_camera.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/quality.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/level_link.hpp"
#include "game/vehicle/my_car_control.hpp"
#include "kits/camera_rig/camera_brain.hpp"
#include "kits/camera_rig/composite_cameras.hpp"

namespace kb {
namespace {

// Seconds to wait after a change of direction. A new change within that time starts the wait
// again.
constexpr float kReverseViewDelay = 1;
/// Metres a second backwards. A driver who only overstays the brake at a stop line keeps the view.
constexpr float kBackingUpSpeed = 1;

bool isComposite(CarViews view) { return view == CarViews::DYNAMIC || view == CarViews::CINEMATIC; }

void setEnabledIfAny(Ref<Component> camera, bool enabled) {
    if (camera) camera->setEnabled(enabled);
}

void aim(Ref<ShotSource> camera, Ref<Object> target) {
    if (camera) camera->followTarget = camera->lookAtTarget = target;
}

bool isBackingUp(const VehicleControl& car) {
    return glm::dot(car.myRigidbody->velocity(), car.object().forward()) < -kBackingUpSpeed;
}

} // namespace

void MyCarCamera::onAwake() { instance = this; }

void MyCarCamera::InitialiseCameras() {
    if (Camera* camera = Camera::main())
        _cameraController = camera->object().getOrAdd<CameraBrain>();
    else
        Log::warn("{} has no main camera to drive", object().path());

    const Cars* car = LevelLink::currentCar();
    myactiveCar = car ? car->object().get<MyCarControl>() : nullptr;
    if (myactiveCar) {
        myactiveCar->Camera = this;
        // InitialiseCameras is public and may run again for the same car; unsubscribing first
        // keeps one change of direction from being handled twice.
        myactiveCar->OnDirectionChanged.unsubscribe(this);
        myactiveCar->OnDirectionChanged.subscribe(this, &MyCarCamera::SwitchToRear);
    }
    // Has to come before the default setup, which passes over entries that are not active.
    SetActiveCameras();
    // Done on the first run alone, so a later call for another car keeps the view that is showing.
    if (!initialised_) SetupDefaultCamera();
    if (myactiveCar) SetCameraTargets();
    object().setParent(nullptr);
    if (RenderCamera()) SetQualitySettings();
    initialised_ = true;
}

// During play the saved value is the view that was left. Here it becomes the view showing at the
// end, which StartActiveCamera then goes back to.
void MyCarCamera::onDestroy() { saveLastCarView(_currentCarView); }

void MyCarCamera::SetActiveCameras() {
    // CarState is a set of bits: 2 or 6 contains SINGLE and makes the view usable, while 4 does
    // not.
    for (CameraView& entry : MyGameCameras) entry.isActive = (entry.CarState & SINGLE) != 0;
}

void MyCarCamera::SetupDefaultCamera() {
    for (const CameraView& entry : MyGameCameras) {
        if (!entry.isActive) continue;
        setEnabledIfAny(entry.GameCamera, entry.CarView == CarViews::DEFAULT);
        setEnabledIfAny(entry.GameCameraBase, false);
    }
    if (freeLookCam) freeLookCam->object().setActive(false);
    DisableFreeLook();
}

void MyCarCamera::SetCameraTargets() {
    Object& car = myactiveCar->object();
    const Cars& model = car.require<Cars>();
    for (const CameraView& entry : MyGameCameras) {
        // The cabin and bonnet cameras ride on points of the car's model. Other views, or a model
        // without such a point, use the car itself.
        const Ref<Object> seat = entry.CarView == CarViews::INTERIOR ? model.interiorPoint
                                 : entry.CarView == CarViews::BONET  ? model.interiorPoint2
                                                                     : nullptr;
        aim(entry.GameCamera, seat ? seat : car);
        aim(entry.GameCameraBase, car);
    }
    aim(sphericalCam, car);
    if (!boundingAnchors) return;
    const ConnectWheel& wheels = myactiveCar->carWheels.wheels;
    boundingAnchors->members = {{wheels.frontLeft}, {wheels.backLeft}, {wheels.frontRight}, {wheels.backRight}};
    // Replaces the look-at target that aim has just set: the orbit camera still follows the car
    // but looks at the group of its wheels.
    if (sphericalCam) sphericalCam->lookAtTarget = boundingAnchors->object();
}

void MyCarCamera::SetQualitySettings() {
    constexpr std::array kViewDistances{0.7f, 0.85f, 1.0f};
    // A negative level turns into a huge number here, so the single test below rejects it as well
    // as one that is too high.
    const auto level = static_cast<std::size_t>(ZivGameConstants::QLevel.get());
    if (level >= kViewDistances.size()) return;
    RenderCamera()->cullDistanceScale = kViewDistances[level];
    EdgeSmoothing& edges = renderQuality().edges;
    if (level < 2 && edges != EdgeSmoothing::Off) edges = EdgeSmoothing::Filter; // no multisampling
}

// Without a brain nothing counts as blending, so requests go through.
bool MyCarCamera::IsSwitching() const { return _cameraController && _cameraController->isBlending(); }
Camera* MyCarCamera::RenderCamera() const { return _cameraController ? _cameraController->outputCamera() : nullptr; }
bool MyCarCamera::hasView(CarViews view) const { return entryOf(view) != nullptr; }

// The pointer leads into MyGameCameras and is good only until that list changes. If a view is
// listed twice, the first entry is found.
const MyCarCamera::CameraView* MyCarCamera::entryOf(CarViews view) const {
    const auto entry = std::ranges::find(MyGameCameras, view, &CameraView::CarView);
    return entry == MyGameCameras.end() ? nullptr : &*entry;
}

void MyCarCamera::ChangeCamera(CarViews _carview, bool isForced, bool isMirror) {
    if (IsSwitching()) return;
    const CameraView* wanted = entryOf(_carview);
    if (!wanted || !wanted->isActive) {
        // The request falls back to the first usable view. It is passed on as an ordinary request,
        // so that view becomes the current one even if the first request was forced.
        const auto fallback = std::ranges::find_if(MyGameCameras, &CameraView::isActive);
        if (fallback != MyGameCameras.end()) ChangeCamera(fallback->CarView);
        return;
    }
    for (const CameraView& entry : MyGameCameras) {
        if (&entry == wanted) continue;
        setEnabledIfAny(entry.GameCamera, false);
        setEnabledIfAny(entry.GameCameraBase, false);
    }
    show(*wanted, isMirror);
    // The exchange hands the old view to be saved and stores the new one: going from DEFAULT to
    // REAR saves DEFAULT and makes REAR current.
    if (!isForced) saveLastCarView(std::exchange(_currentCarView, _carview));
}

void MyCarCamera::show(const CameraView& entry, bool isMirror) {
    if (isComposite(entry.CarView)) {
        SetDynamicCamera(entry);
        // No event tells of these views, and a car left showing its cabin would have no body.
        if (myactiveCar) myactiveCar->object().require<Cars>().OnCameraChanged(entry.CarView);
        return;
    }
    if (!entry.GameCamera) return;
    // Taking the absolute value first makes the sign depend on isMirror alone, however often the
    // view is shown: -2 and 2 both give 2 when mirrored and -2 when not.
    if (auto& follow = entry.GameCamera->follow) follow->offset.x = std::abs(follow->offset.x) * (isMirror ? 1 : -1);
    entry.GameCamera->setEnabled(true);
    // Raised after the offset is set, so that a listener such as CustomCamera can replace it with
    // its own.
    OnCameraChanged.raise(entry.CarView);
}

void MyCarCamera::SetDynamicCamera(const CameraView& entry) {
    setEnabledIfAny(entry.GameCameraBase, true);
    if (!entry.GameCameraBase || entry.CarView != CarViews::DYNAMIC) return;
    const auto& shots = entry.GameCameraBase->shots;
    // Stops at the shorter list; shots beyond it keep the follow they have. The emplace also gives
    // a follow back to a shot that SetOffSetType had left standing.
    for (std::size_t i = 0; i < std::min(shots.size(), followOffset.size()); ++i)
        shots[i]->follow.emplace(dynamicFollow).offset = followOffset[i];
}

void MyCarCamera::SetOffSetType(int _type) {
    const CameraView* entry = entryOf(CarViews::DYNAMIC);
    if (!entry || !entry->GameCameraBase) return;
    SetDynamicCamera(*entry);
    const auto& shots = entry->GameCameraBase->shots;
    // The call above made the shots follow again, so at most one stands still. A negative or too
    // large index frees none.
    if (const auto index = static_cast<std::size_t>(_type); index < shots.size()) shots[index]->follow.reset();
}

void MyCarCamera::ChangeCamera() {
    std::vector<CarViews> available;
    for (const CameraView& entry : MyGameCameras)
        if (entry.isActive) available.push_back(entry.CarView);
    // Tries each usable view at most once, so it ends without a change if the current view is the
    // sole one. With DEFAULT, REAR and INTERIOR, a count of 0 and REAR showing, it passes over
    // REAR and goes to INTERIOR.
    for (std::size_t tries = 0; tries < available.size(); ++tries) {
        cameraSwitchCount = (cameraSwitchCount + 1) % available.size();
        if (available[cameraSwitchCount] != _currentCarView) return ChangeCamera(available[cameraSwitchCount]);
    }
}

void MyCarCamera::BackCam() {
    using enum CarViews;
    // The round is DEFAULT, INTERIOR, BONET and back to DEFAULT, leaving out views that are not
    // listed. If neither of the two is listed, DEFAULT goes to REAR through NormalCam.
    const bool fromDefault = _currentCarView == DEFAULT;
    if (fromDefault && hasView(INTERIOR)) return ChangeCamera(INTERIOR);
    if ((fromDefault || _currentCarView == INTERIOR) && hasView(BONET)) return ChangeCamera(BONET);
    NormalCam();
}

void MyCarCamera::NormalCam() {
    ChangeCamera(_currentCarView == CarViews::DEFAULT ? CarViews::REAR : CarViews::DEFAULT);
}

void MyCarCamera::ActivateCharacterCamera(bool isMirror) {
    IsCharacterCam = true;
    ChangeCamera(CarViews::TOP, false, isMirror);
}

void MyCarCamera::EnableFreeLook() {
    if (sphericalCam) sphericalCam->object().setActive(true);
}

void MyCarCamera::DisableFreeLook() {
    if (sphericalCam) sphericalCam->object().setActive(false);
}

void MyCarCamera::EnableFreeLookInput(bool enable) {
    if (!sphericalCam || !sphericalCam->orbit) return;
    auto& [horizontal, vertical] = *sphericalCam->orbit;
    horizontal.input.inputName = enable ? kPointerX : "";
    vertical.input.inputName = enable ? kPointerY : "";
    // Clearing the value and the speed too stops the orbit at once instead of letting it coast on
    // its last input.
    if (!enable) horizontal.value = vertical.value = horizontal.input.speed = vertical.input.speed = 0;
}

void MyCarCamera::ToggleCameraStates(bool state) {
    setEnabledIfAny(RenderCamera(), state);
    setEnabledIfAny(_cameraController, state);
}

Routine MyCarCamera::StartActiveCamera() {
    co_await seconds(1);
    ChangeCamera(LastCarView());
    // Gives the brain the rest of this frame to begin the blend; asked straight away, IsSwitching
    // could still be false and the wait would end early.
    co_await endOfFrame();
    while (IsSwitching()) co_await nextFrame();
}

Routine MyCarCamera::WaitWhileCameraIsChanged() {
    while (instance && instance->IsSwitching()) co_await nextFrame();
}

void MyCarCamera::SwitchToRear(int direction) {
    if (!ReverseCameraActive) return;
    // Drops a wait still pending for the earlier direction, so the latest one wins.
    reverseSwitch_.stop();
    reverseSwitch_ = run(followDirection(direction));
}

// Going forward waits for the delay and any blend; going backwards also waits until the car really
// moves faster than kBackingUpSpeed. A blend must be over, because ChangeCamera would drop the
// request.
Routine MyCarCamera::followDirection(int direction) {
    co_await seconds(kReverseViewDelay);
    while (IsSwitching() || (direction == -1 && myactiveCar && !isBackingUp(*myactiveCar))) co_await nextFrame();
    // Returns only from REAR, and only if the saved view is another one. After DEFAULT and then
    // reverse, the saved view is DEFAULT, so driving forward restores it.
    if (direction == 1 && _currentCarView == CarViews::REAR && LastCarView() != CarViews::REAR)
        ChangeCamera(LastCarView());
    else if (direction == -1 && (_currentCarView == CarViews::DEFAULT || _currentCarView == CarViews::ATTACHED))
        ChangeCamera(CarViews::REAR);
}

CarViews MyCarCamera::LastCarView() const {
    return static_cast<CarViews>(SavedAt<int>{object().name() + "_lastcarview"}.get());
}

// The key uses the rig's object name, so rigs with the same name share one saved view.
void MyCarCamera::saveLastCarView(CarViews view) {
    SavedAt<int>{object().name() + "_lastcarview"} = static_cast<int>(view);
}

} // namespace kb
