#pragma once

#include "engine/core/component.hpp"
#include "engine/render/fwd.hpp"
#include "engine/ui/fwd.hpp"

namespace kb {

class MeshRenderer;

/// Shows and hides the minimap, which starts hidden.
class MiniMapManager : public Component {
public:
    static inline Ref<MiniMapManager> instance;

    Ref<ui::Canvas> miniMap;
    Ref<Object> miniMapObject;
    Ref<Object> miniMapUIItems;

    void EnableMiniMap() { show(true); }
    void DisableMiniMap() { show(false); }

private:
    void onAwake() override;
    void show(bool shown);
};

/// Gives a picture projected on the ground its material.
class MaterialEditor : public Component {
public:
    MaterialPtr material;
    Ref<MeshRenderer> myProjector;

private:
    void onStart() override;
};

} // namespace kb
