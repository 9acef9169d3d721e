/*
 * Switches a minimap's canvas, object and interface items together, and gives a projector's
 * renderer a single material.
 */
#include "game/level/loading/map_components.hpp"

#include "engine/core/object.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/canvas.hpp"

namespace kb {

void MiniMapManager::onAwake() {
    // The first to wake keeps `instance`; a later one still hides its own parts.
    if (!instance) instance = this;
    DisableMiniMap();
}

void MiniMapManager::show(bool shown) {
    setActiveIfAny(miniMapUIItems, shown);
    setActiveIfAny(miniMapObject, shown);
    if (miniMap) miniMap->setEnabled(shown);
}

void MaterialEditor::onStart() { myProjector->materials = {material}; }

} // namespace kb
