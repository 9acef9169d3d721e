#include "game/results/stage/car_stage.hpp"

#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/core/template.hpp"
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
/// The narrowest screen on which a car framed for its height fits the room beside a panel.
constexpr float kWidestRoomAspect = 2;

} // namespace

bool CarStage::canDisplay(const std::string& carId) { return ZivGameConstants::CarCanBeDisplayAssetBundleCheck(carId); }

std::string CarStage::cameraDataName() const { return nameOf(type_) + "_gameover"; }

Object* CarStage::model() const {
    return carSpawnPoint && carSpawnPoint->childCount() > 0 ? &carSpawnPoint->child(0) : nullptr;
}

void CarStage::clear() {
    ++request_;
    shown_.clear();
    if (!carSpawnPoint) return;
    for (Object* child : std::vector<Object*>(carSpawnPoint->children())) child->destroyNow();
}

bool CarStage::show(const std::string& carId) {
    clear();
    const _DynamicCarProperties& car = CarDynamicData::find(carId);
    if (car._CarName.empty()) {
        Log::warn("The stage was asked for {}, which the catalogue lacks, and stays empty", carId);
        return false;
    }
    type_ = car._CarType;
    GarageLikeCameraManager::curVehicleType = type_;
    camMargin = car._GarageCamMargin;
    camHeightOffset = car._heightOffset;
    if (const Template shipped = Template::find(kModels + car._CarName)) {
        shown_ = car._CarName;
        place(shipped);
        return true;
    }
    if (!car._IsAssetBundle) {
        Log::warn("There is no model of {}, so the stage stays empty", car._CarName);
        return false;
    }
    shown_ = car._CarName;
    const int request = request_;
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
    return true;
}

void CarStage::place(const Template& model) {
    if (!carSpawnPoint || !model) return;
    carSpawnPoint->setRotation({});
    Object& made = model.instantiate(carSpawnPoint->pose(), carSpawnPoint.get());
    if (Object* interior = made.findDescendant("Interior")) interior->setActive(false);
    BaseGarage::standStill(made);
    if (layer >= 0) made.setLayerRecursively(layer);
    onLateUpdate();
    if (GarageCameraSwitcher::instance)
        GarageCameraSwitcher::instance->SetProperDefaultCamera();
    else if (CarCameraSystem::instance)
        CarCameraSystem::instance->EnableDefaultCamera();
    placed.raise(made);
}

void CarStage::onLateUpdate() {
    if (!framing) return;
    framing->setMargin(camMargin);
    framing->setHeightFactor(camHeightOffset);
    if (!framing->cam) return;
    if (camFOV > 0) framing->cam->fieldOfView = camFOV;
    const auto panel = besidePanel ? ui::screenRect(*besidePanel) : std::nullopt;
    if (!panel) return;
    // Framed for its height, a car is wider on a narrower screen than the room beside the panel: it stands back.
    framing->distanceMultiplier = std::max(1.0f, kWidestRoomAspect / Screen::aspect());
    // Aimed to the right of the car, the camera shows it to the left: by the share of the half width that puts it
    // in the middle of the room between the panels.
    const float width = static_cast<float>(Screen::size().x);
    const auto left = leftPanel ? ui::screenRect(*leftPanel) : std::nullopt;
    const float middle = ((left ? left->max.x : 0) + panel->min.x) / 2;
    const float share = (width / 2 - middle) / (width / 2);
    const float away =
        carSpawnPoint ? length(framing->object().position() - carSpawnPoint->position()) : framing->distance;
    const float halfWidth = away * std::tan(framing->cam->fieldOfView * 0.5f * kDegToRad) * Screen::aspect();
    const Object* pivot = framing->object().parent();
    const Vec3 right = pivot ? pivot->transformDirection({1, 0, 0}) : Vec3{1, 0, 0};
    framing->cam->framing = Framing{.offset = right * (share * halfWidth), .screenY = screenY};
}

} // namespace kb
