#pragma once

#include "engine/core/routine.hpp"
#include "engine/ui/fwd.hpp"
#include "game/results/game_over/game_over.hpp"
#include "game/results/game_over/game_over_upsell.hpp"
#include "game/results/upsells/right_panel_flow.hpp"

#include <functional>
#include <vector>

namespace kb {

class LoopedOptionUpsell;
class SpecialOfferHandler;

/// The cross-promotion tile: the next creative kept on the device, by turns, and its link.
class CrossPromotionTile : public Component {
public:
    Ref<ui::Image> picture;
    std::string campaign, clickUrl;

    /// Shows the next creative that has a picture, trying each kept slot once; false when none has.
    bool LoadQuillo();
    /// Opens the creative's link, which must be a web address.
    void Quillo();

private:
    Routine showPicture(std::string path);
    void report(bool tapped) const;
};

/// A store pack's promo popup of the right panel, and the pack that it names.
struct StorePromo {
    std::string storeComboName;
    Ref<Object> popup;
};

/// The game-over screen's right panel: runs the decision once a screen and shows the face it picks.
class RightPanel : public RightPanelDecision, public RightPanelFaces {
public:
    Ref<GameOver> screen;
    /// The decal and neon offers, which take the decal and neon turns while their loops have steps.
    Ref<LoopedOptionUpsell> decalOffer, neonOffer;
    std::vector<StorePromo> comboPromoPopups;
    /// The special-offer card.
    Ref<SpecialOfferHandler> leftSpecialOfferHandler;
    Ref<CrossPromotionTile> quilloTile;
    /// The screen's car panel; false when it has no car to show.
    std::function<bool()> showCar;

    RightPanelFlow flow;

    void SetupRightPanel() override;
    /// A face that found nothing to offer hides and the decision runs again.
    void SkipFTUEOption(Object& lastActiveUpsellPanel);
    /// How the level went, as the decision needs to know.
    static LevelEnd levelEnd();

    bool showCustomisation(UpsellOption option, bool onboarding) override;
    bool showCarPanel() override;
    bool showStorePromo(const std::string& name, const IAPPack& pack) override;
    void hideStorePromos() override;
    bool showSpecialOffer(const std::string& name) override;
    bool showCrossPromotion() override;
    void showOpenWorld() override;

private:
    void onAwake() override;
    GameOverUpsell* switcher() const;
    /// The player's own car on the stage, behind a face that shows no car of its own.
    void standPlayersCar() const;
    void decide();

    bool decided_ = false;
    /// Faces that handed the panel back, so that the decision passes over them.
    int handedBack_ = 0;
};

/// Assigns the links by which the garage asks whether the level end's decal or neon offer is up.
void linkUpsells();

} // namespace kb
