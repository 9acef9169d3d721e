#pragma once

#include "engine/core/component.hpp"
#include "engine/render/fwd.hpp"
#include "game/data/light_mode.hpp"

#include <array>
#include <vector>

/// The time of day of the map.
namespace kb::LevelLighting {

/// Lights the map on the next frame, or as soon after as it has a `LightingScenarios`.
void LoadLighting(LightMode mode);
void SwitchLighting(LightMode mode);
/// Sets `Mode` and nothing else.
void PrepareLightMode(LightMode mode);

} // namespace kb::LevelLighting

namespace kb {

struct Environment;

/// A map's sky and light for each `LightMode`. The default sky comes back when the map goes.
class LightingScenarios : public Component {
public:
    static inline Ref<LightingScenarios> instance;

    std::vector<std::shared_ptr<const Environment>> scenarios;

    void apply(LightMode mode);

private:
    void onAwake() override { instance = this; }
    void onDestroy() override;
};

/// Swaps one material of its object's renderer with the light mode.
class SurfaceLightingAdapter : public Component {
public:
    int index = 0;
    /// By `LightMode`.
    std::array<MaterialPtr, 3> materials;

private:
    void onAwake() override;
    void apply();
};

} // namespace kb
