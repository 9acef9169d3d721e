/*
 * Stands one car model on a stage and, at every late update, fits a camera so that the car fills
 * the part of the screen its panels leave free. A request stores the car's framing values, then
 * places a shipped model at once or waits for its pack. From then on the update measures the
 * model's box, works out the free rectangles and hands both to one of two camera fits, which share
 * the same projection geometry. A request counter ties a late pack to the request that asked for
 * it, so a newer request or a clearing makes the older result count for nothing.
 */
#include "game/results/stage/car_stage.hpp"

#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/core/template.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/query.hpp"
#include "game/content/asset_bundle_download_manager.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/garage/cameras/car_camera_system.hpp"
#include "game/garage/cameras/framing_cameras.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "kits/camera_rig/virtual_camera.hpp"

namespace kb {

namespace {

constexpr auto kModels = "CarsPrefab/";
/// Metres: no closer to the car than this, whatever the room.
constexpr float kNearest = 1;
/// Of the screen's height.
constexpr float kRoomMargin = 0.025f;

} // namespace

bool CarStage::canDisplay(const std::string& carId) { return ZivGameConstants::CarCanBeDisplayAssetBundleCheck(carId); }

// Null while a pack is still loading, although shownCar() already names the car, so a caller can
// wait on this for the model itself.
Object* CarStage::model() const {
    return carSpawnPoint && carSpawnPoint->childCount() > 0 ? &carSpawnPoint->child(0) : nullptr;
}

void CarStage::clear() {
    // Raised even when the stage is empty already: a pack still loading for an earlier show() then
    // finds another number and is dropped.
    ++request_;
    shown_.clear();
    if (!carSpawnPoint) return;
    // The loop walks a copy, so destroying a child cannot disturb the list being walked. The old
    // model has to go at once, since model() takes the first child for the car on show.
    for (Object* child : std::vector<Object*>(carSpawnPoint->children())) child->destroyNow();
}

bool CarStage::show(const std::string& carId) {
    clear();
    const _DynamicCarProperties& car = CarDynamicData::find(carId);
    // An unknown id comes back as a record with an empty name, not as an error.
    if (car._CarName.empty()) {
        Log::warn("The stage was asked for {}, which the catalogue lacks, and stays empty", carId);
        return false;
    }
    type_ = car._CarType;
    GarageLikeCameraManager::curVehicleType = type_;
    // The framing values are stored before a model is placed, because place() runs onLateUpdate()
    // straight away and that reads them.
    camMargin = car._GarageCamMargin;
    camHeightOffset = car._heightOffset;
    camFOV = GarageLikeCameraManager::LoadCarTypeData(nameOf(type_))._garageFOV;
    // A model that ships with the game wins: the pack is asked for only when no template is found
    // under this name.
    if (const Template shipped = Template::find(kModels + car._CarName)) {
        shown_ = car._CarName;
        place(shipped);
        return true;
    }
    if (!car._IsAssetBundle) {
        Log::warn("There is no model of {}, so the stage stays empty", car._CarName);
        return false;
    }
    // Named before the pack arrives, so that shownCar() answers for a car on its way; the failure
    // callback empties it again.
    shown_ = car._CarName;
    const int request = request_;
    // The callbacks can run after the stage is gone or has moved on to another car. The Ref covers
    // the first case and the request number the second.
    const Ref<CarStage> self = this;
    AssetBundleDownloadManager::LoadCarAsset(
        car._CarName,
        [self, request](const Template& model) {
            if (self && self->request_ == request) self->place(model);
        },
        [self, request, name = car._CarName] {
            Log::warn("The pack of {} did not load, so the stage stays empty", name);
            if (self && self->request_ == request) self->shown_.clear();
        });
    // True here means that the load was asked for, not that a car stands on the stage. A later
    // failure shows in shownCar() turning empty.
    return true;
}

void CarStage::place(const Template& model) {
    if (!carSpawnPoint || !model) return;
    // Reset before pose() is read, so that a turn left on the spawn point does not carry over to
    // the new model.
    carSpawnPoint->setRotation({});
    Object& made = model.instantiate(carSpawnPoint->pose(), carSpawnPoint.get());
    if (Object* interior = made.findDescendant("Interior")) interior->setActive(false);
    BaseGarage::standStill(made);
    if (layer >= 0) made.setLayerRecursively(layer);
    // Fitted now and not at the next late update, so that the listeners of `placed` find the
    // camera already set for this car.
    onLateUpdate();
    if (GarageCameraSwitcher::instance)
        GarageCameraSwitcher::instance->SetProperDefaultCamera();
    else if (CarCameraSystem::instance)
        CarCameraSystem::instance->EnableDefaultCamera();
    placed.raise(made);
}

// Takes the screen rectangle around the eight projected corners of a piece's box and switches the
// piece off while that overlaps the panel. Without a camera, a panel on screen or a box, the piece
// is shown.
void CarStage::hideWhatThePanelCuts() {
    if (clearOfLeftPanel.empty()) return;
    const Camera* camera = Camera::main();
    const auto panel = leftPanel ? ui::screenRect(*leftPanel) : std::nullopt;
    for (const Ref<Renderer>& piece : clearOfLeftPanel) {
        if (!piece) continue;
        bool cut = false;
        const Bounds box = piece->bounds();
        if (camera && panel && !box.empty()) {
            // Starts inside out, so that the first corner sets both ends.
            Rect drawn{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
            bool ahead = true;
            for (int corner = 0; corner < 8; ++corner) {
                // The three bits of `corner` choose the far or near end of each axis: 5, binary
                // 101, is max x, min y, max z.
                const Vec3 point{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                                 corner & 4 ? box.max.z : box.min.z};
                const Vec3 onScreen = camera->worldToScreen(point);
                // A point behind the camera projects to a misleading place, so one such corner is
                // enough to leave the piece shown.
                ahead = ahead && onScreen.z > 0;
                drawn.min = glm::min(drawn.min, Vec2(onScreen));
                drawn.max = glm::max(drawn.max, Vec2(onScreen));
            }
            cut = ahead && !drawn.intersection(*panel).empty();
        }
        piece->setEnabled(!cut);
    }
}

void CarStage::onLateUpdate() {
    // Comes before the check for a framing camera, so the pieces are handled on a stage without
    // one too.
    hideWhatThePanelCuts();
    if (!framing) return;
    framing->setMargin(camMargin);
    framing->setHeightFactor(camHeightOffset);
    if (!framing->cam) return;
    // Set before the fit, which computes its distance from this field of view.
    if (camFOV > 0) framing->cam->fieldOfView = camFOV;
    const std::vector<Rect> spaces = rooms();
    const std::optional<Bounds> car = carBox();
    if (spaces.empty() || !car) {
        // Drops the distance of an earlier fit once the panel or the car is gone.
        framing->fitDistance = 0;
        return;
    }
    auto* live = dynamic_cast<VirtualCamera*>(ShotSource::best());
    if (!live || live == framing->cam.get())
        fitClassicCamera(*car, spaces);
    else
        fitShowcaseCamera(*live, *car, spaces);
}

// With y up, a bar's lower edge is its min.y. On a 1920x1080 screen with a left panel over x
// 0..400, y 500..1080 and the right panel starting at 1400, the rooms are x 400..1400 at full
// height and x 0..1400 below y 500, each then shrunk by 27 pixels a side. Without a left panel
// both come out the same, which does no harm.
std::vector<Rect> CarStage::rooms() const {
    const auto panel = besidePanel ? ui::screenRect(*besidePanel) : std::nullopt;
    if (!panel) return {};
    const Vec2 screen = Vec2(Screen::size());
    const auto left = leftPanel ? ui::screenRect(*leftPanel) : std::nullopt;
    const auto above = abovePanel ? ui::screenRect(*abovePanel) : std::nullopt;
    const auto below = belowPanel ? ui::screenRect(*belowPanel) : std::nullopt;
    const float top = above ? above->min.y : screen.y, bottom = below ? below->max.y : 0;
    // Clear of the panels' shadows and the screen's edges.
    const Vec2 margin{kRoomMargin * screen.y};
    std::vector<Rect> found;
    for (const Rect& space : {Rect{{left ? left->max.x : 0, bottom}, {panel->min.x, top}},
                              Rect{{0, bottom}, {panel->min.x, left ? std::min(top, left->min.y) : top}}})
        if (const Rect inside{space.min + margin, space.max - margin}; !inside.empty()) found.push_back(inside);
    return found;
}

std::optional<Bounds> CarStage::carBox() const {
    const Object* car = model();
    if (!car) return std::nullopt;
    constexpr float kFlat = 0.01f; // metres: a shadow on the floor is not what is framed
    Bounds box;
    for (const Renderer* renderer : car->getAllInChildren<Renderer>()) {
        const Bounds part = renderer->bounds();
        // Hidden parts, such as the interior that place() switches off, must not widen the box.
        if (renderer->activeAndEnabled() && !part.empty() && part.size().y > kFlat) box.include(part);
    }
    if (box.empty()) return std::nullopt;
    return box;
}

RoomShot CarStage::fit(const Bounds& car, Vec3 ahead, float fieldOfView, const std::vector<Rect>& spaces) const {
    std::optional<RoomShot> nearest;
    for (const Rect& space : spaces) {
        const RoomShot shot = fitIntoRoom(car, ahead, fieldOfView, Vec2(Screen::size()), space, fill);
        // The shortest distance is the one that draws the car largest.
        if (!nearest || shot.distance < nearest->distance) nearest = shot;
    }
    return nearest.value_or(RoomShot{});
}

void CarStage::fitClassicCamera(const Bounds& car, const std::vector<Rect>& spaces) {
    const Object* pivot = framing->object().parent();
    const Object* target = framing->cam->lookAtTarget.get();
    if (!pivot || !target) return;
    const Vec3 ahead = pivot->transformDirection(kForward);
    // With the car's middle 0.5 m ahead of the pivot and a shot 6 m back, the camera stands 5.5 m
    // from the pivot.
    const RoomShot shot = fit(car, ahead, framing->cam->fieldOfView, spaces);
    // The camera backs away from its pivot, which need not be at the car's middle.
    framing->fitDistance = std::max(kNearest, shot.distance - dot(car.centre() - pivot->position(), ahead));
    framing->cam->framing =
        Framing{.offset = car.centre() - target->position() + shot.aimOffset, .screenY = shot.screenY};
}

void CarStage::fitShowcaseCamera(VirtualCamera& camera, const Bounds& car, const std::vector<Rect>& spaces) {
    const Object* target = camera.lookAtTarget.get();
    // Only when the camera follows and looks at the same target is its reversed follow offset the
    // direction it looks in.
    if (!camera.follow || !target || camera.followTarget != camera.lookAtTarget) return;
    const Vec3 ahead = normalized(-camera.follow->offset);
    const RoomShot shot = fit(car, ahead, camera.fieldOfView, spaces);
    Framing aim = camera.framing.value_or(Framing{});
    if (target == framing->cam->lookAtTarget.get()) {
        // A view of the whole car: it stands back to fit, as the classic camera does, keeping its direction.
        const float away = shot.distance - dot(car.centre() - target->position(), ahead);
        // The lower bound also keeps the offset from shrinking to zero, from which the next update
        // could not recover a direction.
        camera.follow->offset = -ahead * std::max(kNearest, away);
        aim = {.offset = car.centre() - target->position() + shot.aimOffset, .screenY = shot.screenY};
    } else {
        // A close look at a part: only turned, so that the part stands in the room.
        const float away = length(camera.follow->offset);
        // The fit's aim offset grows in proportion to its distance, so it is scaled to the
        // distance this camera really has: 1.2 m aside at 6 m becomes 0.4 m at 2 m, the same
        // angle.
        aim.offset = shot.aimOffset * (shot.distance > 0 ? away / shot.distance : 0);
    }
    camera.framing = aim;
}

RoomShot fitIntoRoom(const Bounds& box, Vec3 forward, float fieldOfView, Vec2 screen, Rect room, float fill) {
    const Vec3 ahead = normalized(forward);
    Vec3 right = cross(kUp, ahead);
    // Looking straight up or down leaves no sideways direction to derive, and normalising a zero
    // vector would fail, so a fixed one is used.
    right = length(right) > 1e-4f ? normalized(right) : kRight;
    const Vec3 up = cross(ahead, right);
    const float halfHigh = std::tan(fieldOfView * 0.5f * kDegToRad);
    const float halfWide = halfHigh * screen.x / screen.y;
    // The room in the screen's -1..1 units.
    const Vec2 middle = room.centre() / screen * 2.0f - 1.0f;
    // Half the room in the same units, reduced by `fill`: a room half as wide as the screen gives
    // 0.5, and 0.44 at a fill of 0.88.
    const Vec2 half = room.size() / screen * fill;

    float distance = 0;
    const Vec3 centre = box.centre();
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 at{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                      corner & 4 ? box.max.z : box.min.z};
        const Vec3 from = at - centre;
        const float depth = dot(from, ahead);
        // A corner fits once its offset is within the room's share of the view at its own depth,
        // and the most demanding corner decides. At 90 degrees, with half.y 0.5, a corner 1 m up
        // and 2 m nearer than the middle needs 1 / 0.5 + 2 = 4 m.
        distance = std::max({distance, std::abs(dot(from, right)) / (halfWide * half.x) - depth,
                             std::abs(dot(from, up)) / (halfHigh * half.y) - depth});
    }
    // Aimed to the side of the middle by as much as puts the middle where the room's is.
    return {
        .distance = distance, .aimOffset = right * (-middle.x * halfWide * distance), .screenY = (1 - middle.y) / 2};
}

} // namespace kb
