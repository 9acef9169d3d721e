/*
 * Builds the popup that offers the open world: one card to drive it once, one to keep it for good.
 * The functions return nodes and bind their texts and objects to the fields of one
 * FreeDriveSamplePopup, which can then change labels and show or hide parts through those fields.
 * Taps go back to its methods, or to UnlockChaptersByRewardVideo for the videos of the lasting
 * unlock. Both components are put on the holder first, since the cards need references to them.
 * The offer and the congratulations begin hidden, next to each other under the holder.
 */
#include "scenes/home/home_popups.hpp"

#include "engine/ui/ui.hpp"
#include "game/home/chapter_unlock_popup.hpp"
#include "game/home/free_drive_sample_popup.hpp"
#include "scenes/level/city/town_pictures.hpp"
#include "scenes/shell/menu_screens.hpp"
#include "scenes/shell/toolkit.hpp"

namespace kb::scenes {
namespace {

namespace theme = ui::theme;
namespace Anchor = ui::Anchor;
using ui::Icon;

// Shared by both cards and the strip above them: 2 * 392 + 20 = 804, the two cards and the 20 of
// spacing between them, so the picture is as wide as the row. A change to the row's spacing has to
// be made in the strip too.
constexpr float kCardWidth = 392;
// Has to stay within a card's inner width: 392 less 20 of padding on each side leaves 352.
constexpr float kButtonWidth = 300;

/// The town that waits, across the top of the popup.
ui::Node townStrip() {
    return ui::picture(namedPicture(kOpenWorldBanner), 18)
        .size(2 * kCardWidth + 20, 168)
        .border(4, theme::kPaper)
        .shadow(10)
        .add({ui::badge("EntryPass.Badge", theme::kYellow).at(Anchor::TopLeft, {14, 14})});
}

/// One drive now: free when the clock runs out, or for coins or videos.
ui::Node passCard(FreeDriveSamplePopup& popup) {
    // Bound at two levels: the digits to timerText for the time, the whole column to timerPanel,
    // so that the caption and icon go with the digits when the panel is switched. The zeros stand
    // until the popup writes a time.
    const ui::Node clock =
        ui::column({ui::note("EntryPass.FreeIn"),
                    ui::row({ui::icon(Icon::Timer, 40).color(theme::kYellow),
                             ui::title(ui::plain("00:00:00")).fontSize(48).singleLine().bind(popup.timerText)})
                        .spacing(8)})
            .spacing(2)
            .named("TimerPanel")
            .bind(popup.timerPanel);
    // The ways to pay and the finished state share one column. The coin and video buttons have
    // empty captions and bind both their text and themselves, so a price can be set and a button
    // hidden independently. DriveOption starts hidden.
    const ui::Node options = ui::column({
        clock,
        ui::note("EntryPass.Or").bind(popup.orText),
        ui::button("PassWithCoins", {}, coinSprite(), theme::kGreen)
            .width(kButtonWidth)
            .bind(popup.samplingCoinsText)
            .bind(popup.coinOption)
            .onTap(popup, &FreeDriveSamplePopup::SampleByCoin),
        ui::button("PassWithVideo", {}, Icon::Video)
            .width(kButtonWidth)
            .bind(popup.samplingVideoText)
            .bind(popup.videoOption)
            .onTap(popup, &FreeDriveSamplePopup::SampleByVideo),
        ui::column({ui::emblem(Icon::CheckCircle, theme::kGreen, 84).popIn(),
                    ui::paragraph("EntryPass.Ready").maxWidth(kCardWidth - 40),
                    ui::primaryButton("Drive", "EntryPass.Drive", Icon::Play)
                        .width(kButtonWidth)
                        .pulse()
                        .onTap(popup, &FreeDriveSamplePopup::Drive)})
            .spacing(10)
            .named("DriveOption")
            .hidden()
            .bind(popup.driveOption),
    });
    return ui::card({ui::heading("EntryPass.Pass").bind(popup.samplingHeader), options.spacing(10)})
        .width(kCardWidth)
        .padding(20)
        .spacing(12)
        .named("Pass");
}

/// The open world for good, with levels, coins or videos.
ui::Node unlockCard(FreeDriveSamplePopup& popup, UnlockChaptersByRewardVideo& videos) {
    // Only texts are bound here, not the buttons, so this card gives the popup no field for hiding
    // a single offer.
    return ui::card({
                        ui::heading("EntryPass.ForGood"),
                        ui::column({ui::button("PlayLevels", "EntryPass.PlayLevels", Icon::Play)
                                        .width(kButtonWidth)
                                        .onTap(popup, &FreeDriveSamplePopup::UnlockByLevels),
                                    ui::note().maxWidth(kCardWidth - 40).bind(popup.lockedMsg)})
                            .spacing(4),
                        ui::button("UnlockForGoodWithCoins", {}, coinSprite(), theme::kGreen)
                            .width(kButtonWidth)
                            .bind(popup.unlockPriceText)
                            .onTap(popup, &FreeDriveSamplePopup::UnlockByCoin),
                        ui::button("UnlockForGoodWithVideos", {}, Icon::Video)
                            .width(kButtonWidth)
                            .bind(popup.lockedVideoText)
                            .onTap(videos, &UnlockChaptersByRewardVideo::CheckForUnlock),
                    })
        .width(kCardWidth)
        .padding(20)
        .spacing(12)
        .named("ForGood");
}

// A dialog of its own and not a child of the offer, so hiding the offer does not take it away.
ui::Node congratulations(FreeDriveSamplePopup& popup) {
    return ui::dialog("OpenWorldUnlocked", "FreeWorld.Name.Text",
                      {
                          ui::stack({ui::sunburst(280), ui::emblem(Icon::Unlock, theme::kGreen, 128).popIn(0.1f)}),
                          ui::heading("EntryPass.Unlocked").maxWidth(520).bind(popup.unlockedMessage),
                          ui::primaryButton("DriveUnlocked", "IntroScreen.DriveNow.Text", Icon::Play)
                              .pulse()
                              .onTap(popup, &FreeDriveSamplePopup::DriveNowCongrats),
                      })
        .hidden()
        .bind(popup.unLockedPopup);
}

} // namespace

// The components sit on the holder, which is not hidden here, so hiding a dialog does not switch
// them off. The chapter is set while the component is being added, before a button can ask it for
// videos.
ui::Node entryPassPopup() {
    const ui::Node holder = ui::group("EntryPass")
                                .with<FreeDriveSamplePopup>()
                                .with<UnlockChaptersByRewardVideo>(
                                    [](UnlockChaptersByRewardVideo& videos) { videos.chapter = GameMode::FREE_DRIVE; });
    // The tap handlers go on using these references, so the components must last as long as the
    // buttons; as the dialogs are children of the same holder, they do.
    auto& popup = holder.get<FreeDriveSamplePopup>();
    auto& videos = holder.get<UnlockChaptersByRewardVideo>();
    const ui::Node dialog =
        ui::dialog("FreeDriveSamplePopup", "EntryPass.Title",
                   {
                       ui::closeButton("Later").onTap(popup, &FreeDriveSamplePopup::close),
                       townStrip(),
                       ui::row({passCard(popup), unlockCard(popup, videos)}).spacing(20).align(Anchor::Top),
                   })
            .hidden()
            .bind(popup.Popup);
    return holder.add({dialog, congratulations(popup)});
}

} // namespace kb::scenes
