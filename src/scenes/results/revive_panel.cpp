/*
 * Builds the popup that offers to continue a lost level, by video or for coins. revivePanel puts
 * three components on one hidden dialog, and the functions above it make the face on the left and
 * the offers on the right, binding their widgets into those components. What can change between
 * openings, such as the price, the balance and the portrait, is not fixed while building but
 * written by ReviveOffer each time the dialog is enabled. Taps on the coin button and on the
 * refusal go straight to the UIManager.
 */
#include "scenes/results/results.hpp"

#include "art/people/cast.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/score_manager.hpp"
#include "game/level/characters/character_manager.hpp"
#include "game/level/game_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/results/bottom_buttons_panel.hpp"
#include "game/results/revive_companions.hpp"
#include "game/results/revive_popup.hpp"
#include "scenes/garage/garage_doors.hpp"
#include "scenes/level_ui/hud_parts.hpp"
#include "scenes/offers/offers.hpp"
#include "scenes/results/revive_upsell_panel.hpp"
#include "scenes/shell/toolkit.hpp"

#include <fmt/format.h>

namespace kb::scenes {
namespace {

using ui::Node;
namespace theme = ui::theme;

/// Says what the coin revive costs, and whether time ran out, each time the panel opens.
class ReviveOffer : public Component {
public:
    Ref<ui::Text> title;
    Ref<ui::Image> portrait;
    Ref<ui::Button> coinButton;
    Ref<ui::Text> price;
    Ref<ui::Text> balance;

private:
    // This needs a GameManager and a UIManager to exist, which holds as long as the panel is
    // opened only within a level.
    void onEnable() override {
        const GameManager& level = *GameManager::gameManager;
        // Running out of time counts only in a time trial, and hitting a pedestrian takes
        // precedence: then the title is left alone even with no time remaining.
        const bool timeIsUp = level.isTimetrial && level.timeRemaining <= 0;
        if (timeIsUp && !ZivGameConstants::gameOverByPedestrian) title->setKey("Revive.TimeUp");
        // The face is chosen in steps: the sad sprite from the CharacterManager if there is one,
        // otherwise the HUD's angry face, and if that choice gives no sprite, a picture loaded by
        // the instructor's name.
        portrait->sprite =
            CharacterManager::instance
                ? CharacterManager::instance->GetCharacterSprite(static_cast<int>(CharacterFaceType::SAD))
                : UIManager::ui->angryFace;
        // Where no instructor has been cast, as in free drive, the one in charge is sorry for the car.
        if (!portrait->sprite)
            portrait->sprite =
                Resources::load<Texture>(fmt::format("Char/{}_sad", ZivGameConstants::instructorInCharge()));
        price->setNumber(UIManager::coinRevivePrice());
        // The same price is shown and tested, so the button can be tapped only when the balance
        // covers the figure on it.
        coinButton->interactable = ScoreManager::coins.covers(UIManager::coinRevivePrice());
        balance->setKey("Revive.Balance", {std::to_string(ScoreManager::coins.balance())});
    }
};

// Gives one resource path for each instructor, in the order of the cast: a name N with the mood
// "sad" becomes "Char/N_sad".
std::vector<std::string> instructorPortraits(std::string_view mood) {
    std::vector<std::string> portraits;
    for (const std::string_view name : art::cast::kInstructors)
        portraits.push_back(fmt::format("Char/{}_{}", name, mood));
    return portraits;
}

/// Somebody's face, and a sign of what went wrong. After a wreck the instructor in charge and the others take turns.
Node witness(RevivePopup& popup, ReviveOffer& offer) {
    // A function and not a shared node, because each call must make a picture of its own to be
    // bound and placed separately.
    const auto portrait = [] { return ui::picture({}, ui::kRound).fill(6); };
    const auto sign = [](Icon icon) {
        return ui::emblem(icon, theme::kRed, 76).at(ui::Anchor::BottomRight).pulse(0.1f);
    };
    popup.damageNPCs = instructorPortraits("sad");
    popup.pedestrianNPCs = instructorPortraits("stern");

    const Node wreck = ui::group("Damage").with<RevivePanelNpcAlternator>().bind(popup.damageObj);
    // Both portraits are bound to this list, first the one that ReviveOffer fills and then the one
    // that RevivePopup fills from damageNPCs. The alternator takes turns between them.
    auto& figures = wreck.get<RevivePanelNpcAlternator>().npcs;
    wreck.add({portrait().bind(offer.portrait).bind(figures), portrait().bind(popup.damageNPCImage).bind(figures),
               sign(Icon::HeartBroken)});
    const Node pedestrian = ui::group("Pedestrian", {portrait().bind(popup.pedestrianNPCImage), sign(Icon::Walk)});
    // Both scenes lie in the same round frame and start hidden; the popup holds damageObj and
    // PedastrianObj to show the one that applies.
    return ui::box(theme::kSky, ui::kRound)
        .gradient(Color::hex(0x9AD5FF), theme::kSky)
        .border(6, kWhite)
        .shadow(12)
        .size(230)
        .add({wreck.hidden(), pedestrian.hidden().bind(popup.PedastrianObj)});
}

Node offers(UIManager& hud, RevivePopup& popup, ReviveOffer& offer, SpecialEventReviveScreenManager& repair) {
    constexpr float kWidth = 380;
    popup.rhsPanelLocalisations = {"Revive.Offer"};
    // The "0" only holds the place until ReviveOffer writes the price. The one node is bound
    // twice, as the button to enable and as the text to fill.
    const Node coins = ui::button("ReviveCoins", ui::plain("0"), coinSprite()).bind(offer.coinButton).bind(offer.price);
    return ui::column({
                          ui::paragraph().width(kWidth).bind(popup.rhsPanelHeading),
                          ui::primaryButton("FixNow", "Revive.FixNow", Icon::Video)
                              .width(kWidth)
                              .pulse(0.03f)
                              .bind(repair.fixNowLeft),
                          ui::primaryButton("FixFree", "Revive.FixNow", Icon::Wrench)
                              .width(kWidth)
                              .bind(repair.fixNowLeftWithoutAds),
                          coins.width(kWidth).onTap(hud, &UIManager::ReviveUsingCoins),
                          ui::note().bind(offer.balance),
                          ui::well({unlimitedHealthOffer()}).width(kWidth).padding(14, 10),
                      })
        .spacing(12);
}

} // namespace

Node revivePanel(UIManager& hud) {
    const Node panel = ui::dialog("RevivePanel", "PremiumService.DamageHeader1", {}).hidden().bind(hud.revivePanel);
    // The level stands paused under the dialog's scrim: once the scrim has faded in and the camera stands, the town is
    // shown from one picture, under the panels drawn afresh.
    panel.object().findChild("Scrim")->require<ui::StillBehind>().holds = ui::StillBehind::Hold::WorldAtRest;
    // The components are added before the contents because witness and offers bind into their
    // fields. The dialog is already hidden by then, so ReviveOffer does not start until its
    // widgets are in place.
    auto& popup = panel.object().add<RevivePopup>();
    auto& offer = panel.object().add<ReviveOffer>();
    auto& repair = panel.object().add<SpecialEventReviveScreenManager>();
    // Two components share the dialog's title; ReviveOffer replaces its text when time has run
    // out.
    panel.bind(popup.titleDamage).bind(offer.title);
    panel.add({
        ui::row({witness(popup, offer), offers(hud, popup, offer, repair)}).spacing(40),
        ui::divider(),
        bottomButtons(ui::quietButton("Next", "Revive.Skip", Icon::Skip).height(80),
                      {.from = GameStates::GAME_LOSE, .source = "revive_screen"})
            .bind(popup.bottomButtonsPanel),
        ui::linkButton("NoThanks", "Revive.NoThanks").onTap(hud, &UIManager::NoThanksOnRevive),
    });
    // Comes last because it moves the finished contents aside to make room for the car.
    besideRevive(panel);
    return panel;
}

} // namespace kb::scenes
