/*
 * Applies a map's rendering choices to engine-wide state: the target frame rate, shared shader
 * values and shadows. `ChangeShadowSetting` only stores a flag; the enabled `ShadowSwitch`
 * components hear of it when `ApplyChange` raises all three together. The sub-mesh helper stands
 * apart from these.
 */
#include "game/level/loading/render_settings.hpp"

#include "engine/core/application.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/renderer.hpp"

namespace kb {

void framerate::onUpdate() {
    // Checking each frame undoes a change made elsewhere, while the setter is called only when the
    // rate differs.
    if (Application::targetFrameRate() != target) Application::setTargetFrameRate(target);
}

void vsync_set::onStart() { Application::setTargetFrameRate(120); }

void capShaderDetail(int level) { globalShaderValues().setFloat(kShaderDetailProperty, static_cast<float>(level)); }

void LMH_Distributor::onStart() {
    globalShaderValues().setTexture("_LMHmap", LMH_Map);
    globalShaderValues().setColor("_LMHmap_ST", {LMH_Offsets.x, LMH_Offsets.y, LMH_Offsets.z, LMH_Offsets.w});
}

// `Decal` has no flag here, so a call for it changes nothing.
void ShadowManager::ChangeShadowSetting(HLOD_Mode hlodMode, bool flag) {
    if (hlodMode == HLOD_Mode::Building) buildingShadow = flag;
    if (hlodMode == HLOD_Mode::Tree) treeShadow = flag;
    if (hlodMode == HLOD_Mode::Prop) propShadow = flag;
}

void ShadowManager::ApplyChange() const {
    OnNewShadowSettings.raise(
        {{HLOD_Mode::Building, buildingShadow}, {HLOD_Mode::Tree, treeShadow}, {HLOD_Mode::Prop, propShadow}});
}

void ShadowSwitch::apply(const std::vector<ShadowSettings>& settings) {
    for (const ShadowSettings& setting : settings) {
        // `ApplyChange` sends no entry for `Decal`, so a switch of that type keeps its renderer's
        // state.
        if (setting.mode == _storedHLODType) _shadowRenderer->setEnabled(setting.isCastingShadow);
    }
}

MeshPtr MeshExtension::GetSubmesh(const Mesh& mesh, int subMeshIndex) {
    if (subMeshIndex < 0 || subMeshIndex >= std::ssize(mesh.subMeshes)) return nullptr;
    Mesh part;
    part.append(mesh, subMeshIndex, 0);
    return makeMesh(std::move(part));
}

} // namespace kb
