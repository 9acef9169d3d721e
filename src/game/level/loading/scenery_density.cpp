/*
 * Thins or simplifies scenery to suit the saved quality tier and the device's memory, mostly as
 * objects wake. `sceneryQualityLevel` gives the index by which children are thinned and variants
 * picked, while `ForceLOD` matches the raw tier. `MapPerformance` collects the spawner controllers
 * on waking, and its setters then drive them, the frame rate and the camera.
 */
#include "game/level/loading/scenery_density.hpp"

#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/ui/text.hpp"
#include "game/content/bundles/asset_handler.hpp"
#include "game/data/saved_settings.hpp"
#include "platform/device.hpp"

namespace kb {
namespace {

constexpr int kSmallMemoryMb = 2047;
constexpr std::array kQualityNames{"Low", "Medium", "High"};

std::vector<Object*> shuffledChildren(const Object& parent) {
    std::vector<Object*> children = parent.children();
    rng().shuffle(children);
    return children;
}

// The name is taken by value because the caller's string is gone before the load completes. A
// failed load creates nothing.
Routine instantiateFromPack(std::string assetName) {
    const auto variant = co_await content::AssetHandler::Instance().LoadAssetAsync<Template>(assetName);
    if (variant) variant->instantiate();
}

} // namespace

// Tiers 1 to 3 become 0 to 2. Clamping turns tier 0 into 0 and tier 5 into 2, so the result fits
// the three-element arrays it indexes.
int sceneryQualityLevel() { return std::clamp(ZivGameConstants::QLevel - 1, 0, 2); }

void ObjectCountPerQuality::onAwake() {
    const int count = object().childCount();
    // Rounding up keeps at least one child for any share above zero: 10 per cent of 7 is 0.7, so
    // one stays.
    const int keep = ceilToInt(spawnPercentages[sceneryQualityLevel()] * count / 100.0);
    if (keep >= count) return;
    const std::vector<Object*> children = shuffledChildren(object());
    // The shuffled list is a copy, so destroying children doesn't disturb the loop. A negative
    // share starts at 0 and removes them all.
    for (int i = std::max(keep, 0); i < count; ++i) children[i]->destroy();
}

void ObjectSpawnerController::Apply() {
    const std::vector<Object*> children = shuffledChildren(object());
    // At 40 per cent, two of five children are shown. The rest are only hidden, so a later call
    // can bring them back; each call shuffles anew and may choose others.
    const int shown = roundToInt(static_cast<double>(spawnAmount) * object().childCount() / 100);
    for (int i = 0; i < std::ssize(children); ++i) children[i]->setActive(i < shown);
}

void QualityModder::onAwake() {
    // A device that reports 2047 MB is switched off here, and one with 2048 MB is not.
    if (platform::device().systemMemoryMb() <= kSmallMemoryMb) object().setActive(false);
}

void SpawnByQuality::onAwake() {
    const int quality = sceneryQualityLevel();
    const std::string name = assetName + "_" + kQualityNames[quality];
    // The resources flag takes precedence over the list. With neither, the variant comes from a
    // pack and appears only when its load finishes.
    if (!isResourcesAsset && assetVariants.empty()) {
        run(instantiateFromPack(name));
        return;
    }
    const Template variant = isResourcesAsset ? Template::load(name) : assetVariants.at(quality);
    if (variant) variant.instantiate();
}

void ForceLOD::SetLODAsPerQLevel() {
    const int tier = ZivGameConstants::QLevel;
    const auto settings = std::ranges::find(_lodSettings, tier, &LODSettings::QLevel);
    // A tier with no entry leaves the group's own levels in force.
    if (settings == _lodSettings.end()) return;
    Log::debug("Current Settings value is: {}", tier);
    ForceLODLevel(settings->LODLevel);
}

void ForceLOD::ForceLODLevel(int level) {
    LodGroup* group = object().get<LodGroup>();
    if (!group) return;
    std::vector<LodGroup::Level> levels = group->levels();
    // This must be a copy, as the loop below overwrites the renderers of every level, the pinned
    // one included. `level` must exist in the group.
    const std::vector<Ref<Renderer>> pinned = levels.at(level).renderers;
    for (LodGroup::Level& other : levels) {
        for (const Ref<Renderer>& renderer : other.renderers) {
            // A renderer that the pinned level shares with another has to stay enabled.
            if (renderer && std::ranges::find(pinned, renderer) == pinned.end()) renderer->setEnabled(false);
        }
        // With the same renderers in every level, the group shows the same detail whichever level
        // it selects.
        other.renderers = pinned;
    }
    group->setLevels(std::move(levels));
}

void MapPerformance::onAwake() {
    // The controllers are gathered once, so one created later is not reached by the density
    // setting.
    for (ObjectSpawnerController* controller : findAllOfType<ObjectSpawnerController>())
        spawnerControllers_.emplace_back(controller);
    SetFPS30(true);
    mainCam_ = Camera::main();
    if (mainCam_) mainCam_->layerCullDistances = {};
}

void MapPerformance::SetFPS30(bool active) {
    // Passing false leaves the rate alone, so turning one option off can't override the other.
    if (active) Application::setTargetFrameRate(30);
}

void MapPerformance::SetFPS60(bool active) {
    if (active) Application::setTargetFrameRate(60);
}

void MapPerformance::SetVegetationAmount(float amount) {
    vegCount->setText(fmt::format("VEGETATION DENSITY: {}", amount));
    for (const Ref<ObjectSpawnerController>& controller : spawnerControllers_) {
        if (!controller) continue;
        controller->spawnAmount = amount;
        controller->Apply();
    }
}

void MapPerformance::SetFarClip(float amount) {
    farClipText->setText(fmt::format("DRAW DISTANCE: {}", amount));
    if (mainCam_) mainCam_->farClip = amount;
}

} // namespace kb
