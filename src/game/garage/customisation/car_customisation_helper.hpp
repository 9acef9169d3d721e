#pragma once

#include "engine/core/component.hpp"
#include "engine/render/fwd.hpp"

namespace kb {

/// Holds the two maps that the paint of every car reflects: the garage's and the one of every other scene. Its
/// object lasts for the whole run.
class CarCustomisationHelper : public Component {
public:
    /// Found among the scene's objects when not yet known.
    static CarCustomisationHelper* Instance();

    TexturePtr gameplayCommonCubeMap;
    TexturePtr garageCommonCubeMap;

private:
    void onAwake() override;

    static inline Ref<CarCustomisationHelper> _instance;
};

} // namespace kb
