/*
 * Builds the dialogs that open over the home screen, from the first greeting to the rating
 * request. Each builder puts a component on a node or takes the ChapterSelect it is given, binds
 * the widgets to its fields and sends the taps to its methods; from then on the component fills
 * and switches the widgets through those fields. A component has to be added before its widgets
 * are built, because they bind to its members. Most builders return a node for the caller to
 * place, while the rating popup is built onto an object it is handed.
 */
#include "scenes/home/home_popups.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/links.hpp"
#include "game/data/saved_settings.hpp"
#include "game/events/core/menus/drill_down.hpp"
#include "game/home/chapter_select.hpp"
#include "game/home/chapter_unlock_by_level.hpp"
#include "game/home/chapter_unlock_popup.hpp"
#include "game/home/recommended_popup.hpp"
#include "game/home/update_popup.hpp"
#include "game/home/whats_new.hpp"
#include "game/offers/shortfall/not_enough_coins_popup.hpp"
#include "game/shell/popups/rate_us.hpp"
#include "scenes/events/core/events.hpp"
#include "scenes/offers/offers.hpp"
#include "scenes/shell/menu_screens.hpp"
#include "scenes/shell/toolkit.hpp"

namespace kb::scenes {
namespace {

namespace theme = ui::theme;
namespace Anchor = ui::Anchor;

// Wrapping width for the words. In the unlock dialog it also limits the offers: buttons of 218 and
// 236 with 14 of padding on each side take 482, which leaves 18 for the gap between them.
constexpr float kWordsWidth = 500;

// The sprite may be empty: the unlock dialogs pass {} and bind the picture, which their component
// fills later.
ui::Node framedPicture(ui::Sprite sprite, float width, float height) {
    return ui::picture(std::move(sprite), 20).size(width, height).border(4, theme::kPaper).shadow(10);
}

/// The instructor's head and shoulders on a disc.
ui::Node instructor(float size) {
    // The instructor in charge is looked up while the disc is built, so a later change shows only
    // on a disc built after it.
    return ui::box(theme::kSky, ui::kRound)
        .size(size)
        .border(4, theme::kPaper)
        .shadow(10)
        .add(
            {ui::picture(namedPicture(fmt::format("Char/{}_happy", ZivGameConstants::instructorInCharge())), ui::kRound)
                 .fill(4)});
}

// The words come in already bound by the caller. Restyling them here works on the same label,
// since a node is a handle and not a copy, so the binding holds.
ui::Node perk(ui::Sprite icon, const ui::Node& words) {
    return ui::row({ui::icon(std::move(icon), 30), words.fontSize(20).singleLine()}).spacing(8);
}

// Each perk is bound twice: its label for the text, its whole row as a line, so that a line that
// does not apply can go together with its icon.
ui::Node chapterPortrait(ChapterUnlockPopup& popup) {
    return ui::column({
                          framedPicture({}, 380, 330).bind(popup.ChapterImage),
                          ui::gap(2),
                          perk(Icon::Bus, ui::label().bind(popup.vehicleName)).bind(popup.vehicleLine),
                          perk(coinSprite(), ui::label().bind(popup.uptoValue)).bind(popup.payLine),
                      })
        .spacing(8)
        .align(Anchor::Left);
}

// The bar, the price and the videos are bound one by one, and the column around them as offers, so
// all ways to unlock can be switched off at once.
ui::Node unlockOffers(ChapterUnlockPopup& popup, UnlockChaptersByRewardVideo& videos) {
    return ui::column({
                          ui::progressBar(0, theme::kGreen)
                              .size(kWordsWidth - 40, 34)
                              .bind(popup.levelsBar)
                              .add({ui::heading().fontSize(20).outlined(2).bind(popup.levelsText)}),
                          ui::well({
                                       ui::note("ChapterLocked.Or"),
                                       ui::row({
                                           ui::button("UnlockWithCoins", {}, coinSprite(), theme::kGreen)
                                               .width(218)
                                               .bind(popup.priceText)
                                               .onTap(popup, &ChapterUnlockPopup::UnlockNowbyCoins),
                                           ui::button("UnlockWithVideos", {}, Icon::Video)
                                               .width(236)
                                               .bind(popup.videosText)
                                               .onTap(videos, &UnlockChaptersByRewardVideo::CheckForUnlock),
                                       }),
                                   })
                              .padding(14),
                      })
        .named("Offers")
        .bind(popup.offers);
}

// The locked and the unlocked state live in the same column: title, congratulations, offers and
// both large buttons are all built, and each is bound to its own field. None of them is hidden
// here; the popup has to choose which show before it opens the dialog.
ui::Node unlockDialog(ChapterUnlockPopup& popup, UnlockChaptersByRewardVideo& videos) {
    const ui::Node words = ui::column({
        ui::row({ui::icon(Icon::Lock, 28).color(theme::kMuted), ui::paragraph("ChapterLocked.Title")})
            .spacing(6)
            .bind(popup.Title),
        ui::stack({ui::sunburst(280), ui::emblem(Icon::Unlock, theme::kGreen, 128).popIn(0.1f)})
            .named("Congratulations")
            .padding(0, 20)
            .bind(popup.congratulations),
        ui::heading().maxWidth(kWordsWidth).bind(popup.Message),
        unlockOffers(popup, videos),
        ui::primaryButton("ContinuePlaying", "ChapterLocked.Continue", Icon::Play)
            .bind(popup.continueButton)
            .onTap(popup, &ChapterUnlockPopup::ContinuePlay),
        ui::primaryButton("DriveNow", "IntroScreen.DriveNow.Text", Icon::Play)
            .pulse()
            .bind(popup.DriveNowButton)
            .onTap(popup, &ChapterUnlockPopup::DriveNow),
    });
    // The caption is a starting value, as the dialog is bound to ChapterName as well as to PopUp.
    // The words column gets its fixed width here, so the layout does not shift as its parts are
    // switched.
    return ui::dialog("ChapterUnlockPopup", "Chapter.SchoolDuty.Button",
                      {
                          ui::closeButton("Later").onTap(popup, &ChapterUnlockPopup::Later),
                          ui::row({chapterPortrait(popup), words.width(kWordsWidth)}).spacing(32),
                      })
        .hidden()
        .bind(popup.ChapterName)
        .bind(popup.PopUp);
}

/// A dialog with an `UpdatePopup` and its prize.
ui::Node prizeDialog(std::string name, ui::Caption title, ui::Caption text) {
    // Built with an empty body, because the prize's widgets bind to fields of an UpdatePopup that
    // exists only once the dialog does. Callers add their buttons to the returned node, after the
    // prize.
    const ui::Node dialog = ui::dialog(std::move(name), std::move(title), {}).hidden().with<UpdatePopup>();
    auto& popup = dialog.get<UpdatePopup>();
    return dialog.add({
        ui::stack({ui::sunburst(300), ui::icon(coinSprite(), 130).bob().bind(popup.UpdatePopupRewardIcon)})
            .padding({0, 24, 0, 0}),
        ui::title().fontSize(56).color(theme::kYellow).bind(popup.text),
        ui::paragraph(std::move(text)).maxWidth(kWordsWidth),
    });
}

} // namespace

// A choice stacks several handlers on one tap: it reports its name, marks the onboarding as
// completed, then opens its destination. A new choice needs all three. Whether the seasonal button
// shows is asked once, while the panel is built, so an event that opens or ends later does not
// change it.
ui::Node onboardingPanel(ChapterSelect& home) {
    const ui::Node words = ui::column({
        instructor(132),
        ui::heading("Onboarding.Greeting"),
        ui::paragraph("Onboarding.Text").maxWidth(400),
        ui::primaryButton("FirstLesson", "Onboarding.Start", Icon::Play)
            .keys({Key::Enter, Key::Space})
            .pulse()
            .onTap(home, &ChapterSelect::OnBoardEventTrigger, "school")
            .onTap(home, &ChapterSelect::ModeSelectOnboardCompleted)
            .onTap(home, &ChapterSelect::OnboardSchoolLevel),
        // Side by side, so that the first choice keeps its place.
        ui::row({ui::quietButton("BusParking", "Onboarding.BusParking", Icon::Timer)
                     .onTap(home, &ChapterSelect::OnBoardEventTrigger, "busparking")
                     .onTap(home, &ChapterSelect::ModeSelectOnboardCompleted)
                     .onTap(home, &ChapterSelect::OnboardBusParking),
                 ui::quietButton("FunLevels", "WinBuses.FunLevels", Icon::Star)
                     .onTap(home, &ChapterSelect::OnBoardEventTrigger, "fun_level")
                     .onTap(home, &ChapterSelect::ModeSelectOnboardCompleted)
                     .onTap([&home] {
                         // The field is bound further down, after this handler is made. That works
                         // because the handler holds the home screen by reference and reads the
                         // field at the tap.
                         setActiveIfAny(home.modeSelectOnboardPanel, false);
                         EventIntros::open("stunt", "ftue_onboarding");
                     })})
            .spacing(16),
        // While the blueprint hunt runs, its intro.
        ui::quietButton("OnboardingSeasonal", "EventSelection.Seasonal", blueprintSprite())
            .hidden(!links::isSeasonalEventOpen())
            .onTap(home, &ChapterSelect::OnBoardEventTrigger, "spl_event")
            .onTap(home, &ChapterSelect::ModeSelectOnboardCompleted)
            .onTap([&home] {
                // The panel goes first, then the event is opened, and the intro is switched on
                // last.
                setActiveIfAny(home.modeSelectOnboardPanel, false);
                home.OpenSeasonalEvent("ftue_chapterselect");
                setActiveIfAny(home.SeasonalIntroPopup, true);
            }),
    });
    // Picture and words are both 420 wide, so the row takes 420 + 32 + 420 = 872.
    return ui::dialog("OnboardingPanel", "Onboarding.Title",
                      {
                          ui::closeButton().onTap(home, &ChapterSelect::CloseFTUEPanel),
                          ui::row({framedPicture(namedPicture("ChapterImage/School"), 420, 400), words.width(420)})
                              .spacing(32),
                      })
        .hidden()
        .bind(home.modeSelectOnboardPanel);
}

// The home screen is given the handler and not the dialog, so it opens and closes the popup
// through the handler. The cast picks the overload of Close that takes a bool; without it the
// compiler could not tell which one the tap means, and the button passes it true.
ui::Node recommendedPopup(ChapterSelect& home) {
    const ui::Node holder = ui::group("RecommendedPopup");
    auto& popup = holder.object().add<RecommondedPopupHandler>();
    home.recommendedPopup = popup;
    const ui::Node dialog =
        ui::dialog(
            "RecommendedPopupDialog", "Recommended.Title",
            {ui::closeButton().onTap(
                 popup, static_cast<void (RecommondedPopupHandler::*)(bool)>(&RecommondedPopupHandler::Close), true),
             ui::paragraph("Recommended.Text"), drillDownSlots(popup.slotList)})
            .bind(popup.popup);
    return holder.add({dialog});
}

// The chapter is not set on the video component here, unlike in the entry pass, because this popup
// serves more than one chapter.
ui::Node chapterUnlockPopup() {
    const ui::Node holder = ui::group("ChapterUnlock").with<ChapterUnlockPopup>().with<UnlockChaptersByRewardVideo>();
    auto& popup = holder.get<ChapterUnlockPopup>();
    auto& videos = holder.get<UnlockChaptersByRewardVideo>();
    const ui::Node shortfall = notEnoughCoinsPopup();
    // Lets the coin shortfall popup offer the chapter's videos as well: left tells how many
    // remain, watched passes a finished video on to the component that counts them for the unlock.
    shortfall.get<NotEnoughCoinUIHandlerPopup>().ChapterUnlockController = {
        .left = ChapterUnlockPopup::GetChapterUnlockVideoCounter,
        .watched = [videos = Ref<UnlockChaptersByRewardVideo>(videos)](AdsType watched) {
            // A video can finish after the home screen has gone. The callback holds a Ref and
            // tests it, so a late report is dropped.
            if (videos) videos->VideoWatched(watched);
        }};
    return holder.add({unlockDialog(popup, videos), shortfall});
}

// Both buttons go to the home screen, not to the UpdatePopup on the dialog, which here has only
// the prize to show.
ui::Node updatePopup(ChapterSelect& home) {
    return prizeDialog("UpdatePopup", "Update.Title", "Update.Text")
        .add({ui::row({
            ui::quietButton("Later", "Home.Later").onTap(home, &ChapterSelect::UpdateLater),
            ui::primaryButton("UpdateNow", "Update.Now", Icon::Download).onTap(home, &ChapterSelect::UpdateNow),
        })})
        .bind(home.updateGamePopup);
}

// The same component as in the update dialog, told apart by its flag. The target is the coin
// counter, so the counter has to be built before this popup. Here the buttons go to the component
// itself.
ui::Node updateRewardPopup(ChapterSelect& home, Object& coinCounter) {
    const ui::Node dialog = prizeDialog("UpdateRewardPopup", "UpdateReward.Title", "UpdateReward.Text");
    auto& popup = dialog.get<UpdatePopup>();
    popup.isUpdateRewardPopup = true;
    popup.target = coinCounter;
    return dialog
        .add({ui::closeButton().onTap(popup, &UpdatePopup::close),
              ui::primaryButton("Claim", "UpdateReward.Claim").onTap(popup, &UpdatePopup::ClaimNow)})
        .bind(home.updateGameRewardsPopup);
}

// One dialog holds all the pages, each hidden until the handler shows it. Adding a page means one
// more call in the right place below, and its node in the list at the end.
ui::Node whatsNewPopup(ChapterSelect& home) {
    const ui::Node dialog = ui::dialog("WhatsNewPopup", "WhatsNew.Title", {}).hidden().with<WhatsNewHandler>();
    auto& news = dialog.get<WhatsNewHandler>();
    const auto page = [&](const char* label, std::string_view picture, const char* text) {
        // The label and the page are appended in the same call, which keeps the two lists in step:
        // night_lessons goes with the first page, vip_specials with the second, combo_event with
        // the third.
        news.whatsNewEventMsg.emplace_back(label);
        const ui::Node play = ui::primaryButton("PlayNow", "Home.PlayNow", Icon::Play)
                                  .onTap(news, &WhatsNewHandler::WhatsNewPopupOkButton2);
        const ui::Node shown =
            ui::column({framedPicture(namedPicture(picture), 560, 280), ui::paragraph(text).maxWidth(560), play})
                .hidden()
                .bind(news.whatsNewObjects);
        // The button is returned beside its page so that the caller can add a destination to the
        // tap it already has.
        return std::pair{shown, play};
    };
    // For pages that lead to a chapter, which differ only in the method of the home screen that
    // opens it.
    const auto chapterPage = [&](const char* label, std::string_view picture, const char* text,
                                 void (ChapterSelect::*open)()) {
        const auto [shown, play] = page(label, picture, text);
        // The handler sits on the dialog itself, so switching off its object closes the whole
        // popup, not just this page, before the chapter opens.
        play.onTap(news, [&news] { news.object().setActive(false); }).onTap(home, open);
        return shown;
    };
    // In the order of their showing.
    const ui::Node night =
        chapterPage("night_lessons", "LightModeImage/Night", "WhatsNew.Night", &ChapterSelect::OpencShool);
    const ui::Node vip = chapterPage("vip_specials", "ChapterImage/VIP", "WhatsNew.Vip", &ChapterSelect::OpenVIP);
    // This page leads to an event and not to a chapter, so it skips chapterPage and its step that
    // closes the popup; the handler's own method takes the tap.
    const auto [combo, playCombo] = page("combo_event", "DrillDownImage/safari", "WhatsNew.Combo");
    playCombo.onTap(news, &WhatsNewHandler::OpenComboEventSelect);
    return dialog.bind(home.whatsnewPopup)
        .add({ui::closeButton().onTap(news, &WhatsNewHandler::WhatsNewPopupClose), night, vip, combo});
}

// The controller sits on the holder, outside the hidden dialog. Both pictures and the texts are
// built empty and bound, so it has to fill them before it shows the dialog.
ui::Node chapterEarnedPopup() {
    using Controller = ChapterUnlockByLevelPopUpController;
    const ui::Node holder = ui::group("ChapterEarned").with<Controller>();
    auto& popup = holder.get<Controller>();
    const ui::Node prize = ui::column({
        ui::stack({ui::sunburst(320), ui::icon({}).size(340, 212).bind(popup.UnlockedVehicleImage)}),
        ui::paragraph().maxWidth(340).bind(popup.ChapterUnlockedContentText),
    });
    // The picture and the prize are 340 wide each, 712 with the spacing of 32, which stays under
    // the heading's limit of 800.
    return holder.add({
        ui::dialog(
            "ChapterEarnedPopup", "ChapterEarned.Title",
            {
                ui::heading().maxWidth(800).bind(popup.ChapterUnlockedText),
                ui::row({framedPicture({}, 340, 290).bind(popup.UnlockedGameModeImage), prize}).spacing(32),
                ui::row({
                    ui::quietButton("Later", "Home.Later").onTap(popup, &Controller::Later),
                    ui::primaryButton("PlayNow", "Home.PlayNow", Icon::Play).onTap(popup, &Controller::PlayNewLevel),
                }),
            })
            .hidden()
            .bind(popup.ChapterUnlockPopUp),
    });
}

// The builder registered as the rating popup's template, so it works on the object it is given and
// returns nothing. The component goes on that same object, and first, as the buttons need it. The
// stars have no tap handler here: rating starts from the button.
void buildRateUsPopup(Object& root) {
    auto& popup = root.add<RateUsPopup>();
    ui::dialog(root, "RateUs.Title",
               {
                   ui::closeButton().onTap(popup, &RateUsPopup::Close),
                   instructor(140),
                   ui::stars(5, 64, 5),
                   ui::paragraph("RateUs.Text").maxWidth(kWordsWidth),
                   ui::row({
                       ui::quietButton("Later", "Home.Later").onTap(popup, &RateUsPopup::Later),
                       ui::primaryButton("RateNow", "RateUs.Rate", Icon::Star).onTap(popup, &RateUsPopup::RateGame),
                   }),
               });
}

} // namespace kb::scenes
