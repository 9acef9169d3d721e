/*
 * Keeps a dimmed or brightened private copy of the material in the first slot of the object's
 * renderer, leaving the source material itself unchanged.
 */
#include "game/garage/customisation/glow_projector.hpp"

#include "engine/core/object.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace kb {

void GlowProjector::onLateUpdate() {
    if (!renderer_) renderer_ = object().get<MeshRenderer>();
    if (!renderer_ || !material) return;
    // An intensity of 5 gives 0.5, half the material's own colour.
    const float intensity = material->hasProperty(kIntensity) ? material->getFloat(kIntensity) / kFullIntensity : 1.0f;
    // The slot is compared too, so the copy is put back if something else has replaced it.
    if (material == drawnFrom_ && material->color == drawnColor_ && intensity == drawnIntensity_ &&
        !renderer_->materials.empty() && renderer_->materials[0] == drawn_)
        return;
    if (!drawn_) drawn_ = material->clone();
    *drawn_ = *material;
    // Must follow the whole-material copy, which overwrites the colour; shading starts from the
    // source, so it never compounds.
    drawn_->color = material->color.shaded(std::max(intensity, 0.0f));
    drawnFrom_ = material;
    drawnColor_ = material->color;
    drawnIntensity_ = intensity;
    if (renderer_->materials.empty()) renderer_->materials.resize(1);
    renderer_->materials[0] = drawn_;
}

} // namespace kb
