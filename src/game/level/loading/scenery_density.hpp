#pragma once

#include "engine/core/template.hpp"
#include "engine/ui/fwd.hpp"

#include <array>

// Components that scale the scenery to the device.
namespace kb {

class Camera;

/// 0 low, 1 medium, 2 high: the saved tier less one.
int sceneryQualityLevel();

/// Destroys children at random, so that the quality level's share of them is left.
class ObjectCountPerQuality : public Component {
public:
    std::array<int, 3> spawnPercentages{100, 100, 100};

private:
    void onAwake() override;
};

/// Shows a random share of its children.
class ObjectSpawnerController : public Component {
public:
    float spawnAmount = 100; ///< per cent

    void Apply();
};

/// Stays active only on a device with memory to spare.
class QualityModder : public Component {
    void onAwake() override;
};

/// Makes the quality level's variant of an object: from `assetVariants`, or else the template "<assetName>_<Level>".
class SpawnByQuality : public Component {
public:
    bool isResourcesAsset = false;
    std::string assetName;
    std::vector<Template> assetVariants;

private:
    void onAwake() override;
};

/// Pins its object's `LodGroup` to one level, chosen by the saved tier.
class ForceLOD : public Component {
public:
    struct LODSettings {
        int LODLevel = 0;
        int QLevel = 1;
    };

    std::vector<LODSettings> _lodSettings;

    void SetLODAsPerQLevel();
    void ForceLODLevel(int level);

private:
    void onAwake() override { SetLODAsPerQLevel(); }
};

/// A panel for trying out frame rates, scenery density and draw distance.
class MapPerformance : public Component {
public:
    Ref<ui::Text> vegCount;
    Ref<ui::Text> farClipText;

    void SetFPS30(bool active);
    void SetFPS60(bool active);
    void SetVegetationAmount(float amount);
    void SetFarClip(float amount);

private:
    void onAwake() override;

    Ref<Camera> mainCam_;
    std::vector<Ref<ObjectSpawnerController>> spawnerControllers_;
};

} // namespace kb
