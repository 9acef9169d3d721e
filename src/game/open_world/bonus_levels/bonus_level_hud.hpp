#pragma once

#include "engine/core/component.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/fwd.hpp"
#include "engine/ui/sprite.hpp"

#include <string_view>

namespace kb {

struct BonusLevelData;
namespace ui {
class ModelView;
}

/// The picture that a bonus level's data names; a star for a name it doesn't know.
ui::Sprite bonusPicture(std::string_view name);

/// A bonus level's part of the HUD: its intro, which the opening shot follows; the instructions once the player
/// has the car; the puzzle's words. Hidden in every other level.
class BonusLevelHud : public Component {
public:
    static inline Ref<BonusLevelHud> instance;

    /// Everything below; shown only in a bonus level.
    Ref<Object> content;
    Ref<Object> introPanel;
    Ref<ui::Text> levelName;
    Ref<ui::Text> introText;
    Ref<ui::Text> targetText;
    Ref<ui::Text> vehicleText;
    Ref<ui::Image> vehicleIcon;
    Ref<ui::Image> introPicture;
    Ref<ui::Image> counterIcon;
    Ref<Object> instructionPanel;
    Ref<Object> puzzleOverlay;
    /// Pops as the player is given the car.
    Ref<Object> highlight;
    /// The showroom beside the intro, where a copy of the level's vehicle turns until the player sets off.
    Ref<Object> carDisplayArea;
    Ref<ui::ModelView> vehicleSpawnPoint;

    /// Fills and shows the intro over the car.
    void ShowIntro();
    /// The intro's button.
    void Play();
    /// The player has the car: the counter or position pops, and the instructions show.
    void ShowBonusLevelHighlight();

    /// Puts a copy of the level's vehicle in the showroom, from its pack if it comes in one.
    void InstantiateCurrentCar();
    void OnVehicleAssetLoaded(const Template& vehicle);
    void DestroyDisplayVehicle();

private:
    void onAwake() override;
    void onStart() override;
    void fill(const BonusLevelData& level);

    Ref<Object> displayVehicle_;
};

} // namespace kb
