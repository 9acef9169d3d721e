#pragma once

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/render/fwd.hpp"

// Components by which a map sets the frame rate, the shaders' shared values and its shadows.
namespace kb {

class Renderer;

/// Holds the frame rate at `target`, whatever else changes it.
class framerate : public Component {
public:
    int target = 30;

private:
    void onUpdate() override;
};

/// Lets the game run at up to 120 frames a second.
class vsync_set : public Component {
    void onStart() override;
};

inline constexpr std::string_view kShaderDetailProperty = "_MaximumLOD";
void capShaderDetail(int level);

/// Caps the shaders' detail, as a value shared by all materials.
template <int Level> class ShaderDetailCap : public Component {
    void onStart() override { capShaderDetail(Level); }
};
using targetframe = ShaderDetailCap<300>;
using ShaderLodLevel = ShaderDetailCap<249>;

/// Shares a map of the ground's light with all materials.
class LMH_Distributor : public Component {
public:
    TexturePtr LMH_Map;
    Vec4 LMH_Offsets{0};

private:
    void onStart() override;
};

enum class HLOD_Mode { Building, Tree, Prop, Decal };

struct ShadowSettings {
    HLOD_Mode mode = HLOD_Mode::Building;
    bool isCastingShadow = true;
};

/// Says which families of scenery cast shadows.
class ShadowManager : public Component {
public:
    static inline Event<const std::vector<ShadowSettings>&> OnNewShadowSettings;

    bool buildingShadow = true;
    bool treeShadow = true;
    bool propShadow = true;

    void ChangeShadowSetting(HLOD_Mode hlodMode, bool flag);
    void ApplyChange() const;
};

/// Switches the renderer that draws a shadow with the setting for its family.
class ShadowSwitch : public Component {
public:
    Ref<Renderer> _shadowRenderer;
    HLOD_Mode _storedHLODType = HLOD_Mode::Building;

private:
    void onEnable() override { ShadowManager::OnNewShadowSettings.subscribe(this, &ShadowSwitch::apply); }
    void onDisable() override { ShadowManager::OnNewShadowSettings.unsubscribe(this); }
    void apply(const std::vector<ShadowSettings>& settings);
};

namespace MeshExtension {
/// One sub-mesh, with only the vertices that it uses; null for an index out of range.
MeshPtr GetSubmesh(const Mesh& mesh, int subMeshIndex);
} // namespace MeshExtension

} // namespace kb
