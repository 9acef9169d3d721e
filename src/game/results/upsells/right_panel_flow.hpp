#pragma once

#include "engine/core/event.hpp"
#include "game/data/named_enum.hpp"
#include "game/garage/cameras/upsell_showcase.hpp"

#include <string>
#include <vector>

namespace kb {

struct IAPPack;

/// An option of the game-over screen's flows, which name them in their served lists.
KB_NAMED_ENUM(GameoverUpsellOptions, COLOR, DECAL, NEON, TESTDRIVE, QUILLO, IAP, NEONSPECTRUM, COLORSPECTRUM, SPECTRUM)

/// The faces of the game-over screen's right panel, as the screen shows them. Each says whether it showed
/// something, so that the decision can go on to the next option when it did not.
struct RightPanelFaces {
    virtual ~RightPanelFaces() = default;
    /// An option for the player's car: the decal or neon offer while its loop has steps, else the kind's palette.
    /// `onboarding` asks for the first-use decal offer.
    virtual bool showCustomisation(UpsellOption option, bool onboarding) = 0;
    /// The car to try or to buy.
    virtual bool showCarPanel() = 0;
    /// The promo popup of the store pack that an order entry names; false when the screen has none for it.
    virtual bool showStorePromo(const std::string& name, const IAPPack& pack) = 0;
    virtual void hideStorePromos() = 0;
    /// The special-offer card of the pack of that name; false when the screen can't show it.
    virtual bool showSpecialOffer(const std::string& name) = 0;
    /// The cross-promotion tile with the next creative; false when none is kept.
    virtual bool showCrossPromotion() = 0;
    /// Where nothing else can show.
    virtual void showOpenWorld() = 0;
};

/// How the level that the screen follows went.
struct LevelEnd {
    bool won = true;
    bool bonusLevel = false;
    /// The level's number, for the levels before which no cross-promotion shows.
    int levelNumber = 1;
};

/// Decides what the game-over screen's right panel shows after a level: one option of the served general flow
/// after another, from game to game, with the promotion flow and the store-offer order behind it. The positions
/// are saved, so the rotation carries on across launches. An option that has nothing to show passes the turn on,
/// for one pass over the flows at most; after that the open-world item shows.
class RightPanelFlow {
public:
    /// The three flows, read from the served values.
    RightPanelFlow();

    /// "COLOR", "DECAL"... exactly; anything else is `IAP`.
    static GameoverUpsellOptions GetUpsellOption(const std::string& name);

    std::vector<GameoverUpsellOptions> userOnBoradFlow, generalGameOverFlow, promotionUpsellFlow;
    /// With the option that the general flow shows, after a spectrum has been told apart.
    Event<const std::string&> OnGeneralFlowEvent;

    // What the last decision found.
    GameoverUpsellOptions currentUpsellOption = GameoverUpsellOptions::IAP;
    std::string storeComboName, IAPCarName, IAP_ID;
    bool nothingToShow = false;
    /// Each option that the decision tried, in order.
    std::vector<GameoverUpsellOptions> tried;

    void DetectWhatToShowInRightPanel(RightPanelFaces& faces, const LevelEnd& level);

    /// The next index of the onboarding flow, counting it on; the flow ends once the count reaches its length.
    int GetOptionIndexForOnboardFTUE();
    int GetOptionIndexForGeneralFTUE();

private:
    bool generalTurn(RightPanelFaces& faces, const LevelEnd& level);
    bool promotionTurn(RightPanelFaces& faces, const LevelEnd& level);
    bool crossPromotionTurn(RightPanelFaces& faces, const LevelEnd& level);
    bool storeOfferOrder(RightPanelFaces& faces, const LevelEnd& level);
    void advanceOrder();
};

} // namespace kb
