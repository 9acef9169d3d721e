/*
 * Builds the popup that offers a revive for a video or for coins after a run goes wrong.
 * `revivePanel` lays out the nodes, starts them hidden and binds the changing ones to
 * `ReviveOffer`, which refills them on each enable from the level, the character and the coin
 * balance. Taps go straight to the `UIManager`.
 */
#include "engine/ui/ui.hpp"
#include "game/data/run_state.hpp"
#include "game/data/score_manager.hpp"
#include "game/level/characters/character_manager.hpp"
#include "game/level/game_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "scenes/hud/hud_parts.hpp"
#include "scenes/shell/toolkit.hpp"

namespace kb::scenes {
namespace {

using ui::Node;
namespace theme = ui::theme;

/// Says what went wrong, and what the coin revive costs, each time the panel opens.
class ReviveOffer : public Component {
public:
    // Filled by `revivePanel`. `onEnable` uses these without checking them, so they must be bound
    // before the panel is first shown.
    Ref<ui::Text> title;
    Ref<ui::Image> portrait;
    Ref<ui::Button> coinButton;
    Ref<ui::Text> price;
    Ref<ui::Text> balance;

private:
    void onEnable() override {
        // The level is dereferenced unchecked, so the panel may open only while a `GameManager`
        // exists. Running out of time counts in a time trial alone.
        const GameManager& level = *GameManager::gameManager;
        const bool timeIsUp = level.isTimetrial && level.timeRemaining <= 0;
        // The order matters when two causes hold: a pedestrian hit with the clock at 0 shows the
        // pedestrian text.
        title->setKey(ZivGameConstants::gameOverByPedestrian ? "intreim.oopsyouhavehitapedestrian"
                      : timeIsUp                             ? "Revive.TimeUp"
                                                             : "PremiumService.DamageHeader1");
        // With no character manager the portrait keeps the picture it had.
        if (CharacterManager::instance)
            portrait->sprite = CharacterManager::instance->GetCharacterSprite(static_cast<int>(CharacterFaceType::SAD));
        // Price and balance are read again at each opening, as both may have changed since the
        // last. When the coins fall short, the button stays visible but cannot be pressed.
        price->setNumber(UIManager::coinRevivePrice());
        coinButton->interactable = ScoreManager::coins.covers(UIManager::coinRevivePrice());
        balance->setKey("Revive.Balance", {std::to_string(ScoreManager::coins.balance())});
    }
};

} // namespace

Node revivePanel(UIManager& hud) {
    // TODO(results): the `RevivePopup` with its bottom buttons, and the repair button for the all-access pass
    const Node portrait = ui::picture({}, ui::kRound).fill(6);
    const Node disc = ui::box(theme::kSky, ui::kRound)
                          .gradient(Color::hex(0x9AD5FF), theme::kSky)
                          .border(6, kWhite)
                          .shadow(12)
                          .size(230);
    disc.add({portrait, ui::emblem(Icon::HeartBroken, theme::kRed, 76).at(ui::Anchor::BottomRight).pulse(0.1f)});

    const Node video = ui::primaryButton("FixNow", "Revive.FixNow", Icon::Video).width(360).pulse(0.03f);
    // The "0" just gives the button a text node; `ReviveOffer` writes the price into it.
    const Node coins =
        ui::button("ReviveCoins", ui::plain("0"), coinSprite()).width(360).onTap(hud, &UIManager::ReviveUsingCoins);
    const Node balance = ui::note();
    const Node offers = ui::column({ui::paragraph("Revive.Offer").width(380),
                                    video.onTap(hud, &UIManager::WatchAd, "revive_video"), coins, balance});
    const Node panel =
        ui::dialog("RevivePanel", "PremiumService.DamageHeader1",
                   {ui::row({disc, offers.spacing(12)}).spacing(40),
                    ui::quietButton("NoThanks", "Revive.NoThanks").onTap(hud, &UIManager::NoThanksOnRevive)});
    // Hidden comes first, so that adding the component does not enable it before its references
    // are set. The lambda then binds by field type: `coins` fills both a button and a text
    // reference, and `panel` supplies its title text.
    return panel.hidden().bind(hud.revivePanel).with<ReviveOffer>([&](ReviveOffer& offer) {
        panel.bind(offer.title);
        portrait.bind(offer.portrait);
        coins.bind(offer.coinButton).bind(offer.price);
        balance.bind(offer.balance);
    });
}

} // namespace kb::scenes
