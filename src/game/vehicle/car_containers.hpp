#pragma once

#include "engine/core/color.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/render/fwd.hpp"

namespace kb {

/// A level's car slots. The player's car is made at the first; the others are lined up on it.
class AllCarsContainer : public Component {
public:
    static inline Ref<AllCarsContainer> instance;

    std::vector<Ref<Object>> allCars;

private:
    void onAwake() override;
};

/// A list of car templates that outlives its scene. The first of its kind to wake is kept.
template <class Self> class PersistentCarList : public Component {
public:
    static inline Ref<Self> instance;

    std::vector<Template> allCars;

private:
    void onAwake() override { claimPersistentInstance(instance, static_cast<Self*>(this)); }
};

class CarsPrefabContainer : public PersistentCarList<CarsPrefabContainer> {};
class CarsPrefabContainerBundle : public PersistentCarList<CarsPrefabContainerBundle> {};

/// Shows the car at the saved index.
class CarChanger : public Component {
public:
    std::vector<Ref<Object>> cars;

private:
    void onStart() override;
};

struct TextureSettings {
    TexturePtr texture;
    Vec2 offset;
};

/// Changes one material slot of one mesh, leaving the material's other users alone.
struct MaterialSwitch {
    Ref<MeshRenderer> meshRenderer;
    int materialIndex = 0;

    void ChangeColor(Color color) const;
    void ChangeTexture(const TextureSettings& textureSettings) const;
};

} // namespace kb
