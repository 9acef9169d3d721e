#pragma once

#include "engine/core/object.hpp"
#include "game/data/papa_grumbold_data.hpp"

namespace kb {

class Animator;

/// The companion, who rides along in place of a passenger group. His animation calls these
/// functions; they move his object's parent, the companion's root.
class PapaGrumboldManager : public Component {
public:
    /// The level manager sets its bool "GetOut" when the level is won.
    Ref<Animator> grumboldCharacter;
    Ref<Object> characterMesh;

    /// Moves him into the car.
    void LoadHUD();
    /// Hides or shows him, and gives the player the controls.
    void ToggleMesh();
    void PlayGameEndCam();
    void CallGameOver();

private:
    void onStart() override;

    Object& companionRoot() const { return object().parent() ? *object().parent() : object(); }

    /// In the car's space.
    Vec3 parentPosition{2, -0.7f, 3.3f};
};

} // namespace kb
