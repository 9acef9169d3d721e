#pragma once

#include "engine/core/object.hpp"
#include "game/data/named_enum.hpp"
#include "game/garage/cameras/upsell_showcase.hpp"

#include <array>
#include <optional>

namespace kb {

/// An item of the level-end screen's right panel.
KB_NAMED_ENUM(GameOverItem, ColorCustomisation, DecalCustomisation, NeonCustomisation, RimCustomisation,
              SpoilerCustomisation, TestDrive, IAP, OpenWorld)
inline constexpr std::size_t kGameOverItems = 8;

/// The face of the right panel that dresses the player's car up: it shows the option's palette on the stage.
class CustomisationFace : public Component {
public:
    virtual void Show(UpsellOption option, bool isOnboarding) = 0;
};

/// Decides which item the right panel shows, once a level end, and has the switch show it. Without one the
/// screen shows its car panel.
class RightPanelDecision : public Component {
public:
    virtual void SetupRightPanel() = 0;
};

/// The right panel's switch: it turns the chosen item into visible panels. Items shown earlier stay.
class GameOverUpsell : public Component {
public:
    /// The panel's frame, hidden for the store offer and the open world, which bring their own.
    Ref<Object> frame;
    /// Hidden whenever an item shows.
    Ref<Object> splitPanel;
    /// The items' parent, shown whenever an item shows.
    Ref<Object> upsellParent;
    /// The stage and its car, shown for the car panel and the customisation faces.
    Ref<Object> garageSetup;
    Ref<Object> customisationPanel;
    /// By item; only the car panel, the store offer and the open world have one.
    std::array<Ref<Object>, kGameOverItems> upsellItems;
    Ref<CustomisationFace> customisationUpsellHandler;

    /// The item last shown.
    GameOverItem upsell = GameOverItem::TestDrive;

    /// Shows `item`. `isSpectrum` turns colours and neons into their spectrum; `isOnboarding` gives the
    /// customisation face its first-use form.
    void ShowUpsell(GameOverItem item, bool isOnboarding, bool isSpectrum);
    /// The customisation option that `item` shows, if it is one.
    static std::optional<UpsellOption> optionFor(GameOverItem item, bool isSpectrum);
};

} // namespace kb
