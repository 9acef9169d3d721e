// The bonus levels' screens: the home's button and list, the level list's word on them, and the two panels that
// the results show after one.
#include "engine/ui/ui.hpp"
#include "game/open_world/bonus_levels/bonus_level_car.hpp"
#include "game/open_world/bonus_levels/bonus_level_end.hpp"
#include "game/open_world/bonus_levels/bonus_level_handler.hpp"
#include "game/open_world/bonus_levels/bonus_level_screens.hpp"
#include "scenes/open_world/open_world.hpp"
#include "scenes/shell/toolkit.hpp"

namespace kb::scenes {
namespace {

using namespace ui;

constexpr float kIconWidth = 168;
// The list gets one tile for each level of each chapter, 4 times 3 or 12 in all. The two tables
// below are indexed by the chapter's number from 0, so a fifth chapter would also need a fifth key
// and a fifth colour, or the lookups would run past the end.
constexpr int kChapters = 4;
constexpr int kLevelsAChapter = 3;
constexpr const char* kChapterKeys[] = {"Bonus.Chapter.School", "Bonus.Chapter.Teacher", "Bonus.Chapter.Field",
                                        "Bonus.Chapter.VIP"};
constexpr Color kChapterColors[] = {Color::hex(0xFFC21A), Color::hex(0x2EBD6B), Color::hex(0x3BA7F0),
                                    Color::hex(0x9B5DE5)};

/// A bonus level's picture on a disc of its chapter's colour.
Node pictureDisc(Color color, float size, Ref<ui::Image>& picture) {
    // The picture lies over the disc at six tenths of its size, so a disc of 84 carries one of
    // 50.4. It is a star until something sets another through the bound reference.
    return stack({box(color, kRound).size(size).border(3, kWhite).shadow(6),
                  icon(Icon::Star, size * 0.6f).color(kWhite).bind(picture)});
}

// Builds one level's tile and hands its component back through `bound`, so that the list can reach
// it later. Chapter and index count from 0, but the names count from 1: chapter 0, index 2 gives
// "BonusLevel_1_3" and "PlayBonus_1_3".
Node levelIcon(int chapter, int index, Ref<BonusLevelIconsInfo>& bound) {
    const std::string place = std::to_string(chapter + 1) + "_" + std::to_string(index + 1);
    // The component goes on before anything else is built, because the taps and the binds below
    // refer to its members.
    const Node tile = paperCard().width(kIconWidth).spacing(6).padding(10, 12).with<BonusLevelIconsInfo>();
    auto& info = tile.get<BonusLevelIconsInfo>();
    bound = info;
    // That is 144 by 56. Play, replay and the lock share the size, so that swapping one for
    // another leaves the tile's layout as it was.
    const Vec2 buttonSize{kIconWidth - 24, 56};
    const Node play = button("PlayBonus_" + place, "Bonus.Home.Play", Icon::Play, theme::kGreen)
                          .size(buttonSize.x, buttonSize.y)
                          .fontSize(22)
                          .onTap(info, &BonusLevelIconsInfo::PlayNow);
    const Node replay = button("ReplayBonus_" + place, "Bonus.Home.Replay", Icon::Video, theme::kSky)
                            .size(buttonSize.x, buttonSize.y)
                            .fontSize(20)
                            .onTap(info, &BonusLevelIconsInfo::Replay);
    const Node locked =
        column({icon(Icon::Lock, 24).color(theme::kInk), note().fontSize(15).color(theme::kInk).bind(info.lockedText)})
            .size(buttonSize.x, buttonSize.y)
            .spacing(0);
    // The three states lie on one spot in a stack. Play starts visible and the other two hidden,
    // so code that shows one of them must also hide the one that was there.
    tile.add({
        note(kChapterKeys[chapter]).color(kChapterColors[chapter]).singleLine(),
        pictureDisc(kChapterColors[chapter], 84, info.levelIcon),
        label().fontSize(18).color(theme::kInk).singleLine().bind(info.level),
        stack({play.bind(info.unlockedButton), replay.hidden().bind(info.replayButton),
               locked.hidden().bind(info.lockedButton)}),
    });
    return tile.named("BonusLevel_" + place);
}

/// Lines 0 to 3 of how it went.
Node statusLines(BonusLevelGameEndInfo& info) {
    Nodes lines;
    // The lines are bound in the order of their numbers, which the text keys "Bonus.End.Status0"
    // to "Bonus.End.Status3" follow too. They are stacked, so two shown together would overlap.
    for (int line = 0; line < 4; ++line)
        lines.push_back(note("Bonus.End.Status" + std::to_string(line)).hidden().bind(info.BonusLevelRaceStatus));
    return stack(lines);
}

// Builds the left panel: what was collected or how the race ended, the coins, and the offers. It
// takes the right panel's component as well, because giving up and trying again are that
// component's methods; both components must therefore exist before this is called.
Node leftPanel(BonusLevelGameEndInfo& info, BonusLevelUIGameOver& right) {
    const Node collected = row({label("Bonus.End.Collected").bind(info.youCollectedText),
                                icon(Icon::Star, 40).color(theme::kYellow).bind(info.themeIcon),
                                title().fontSize(46).bind(info.collectedText)})
                               .spacing(12);
    // The three parts are hidden one by one and the row itself is not, so showing the previous
    // best means showing each part.
    const Node best = row({note("Bonus.End.Best").hidden().bind(info.preViouBestDescription),
                           icon(Icon::Star, 28).color(theme::kYellow).hidden().bind(info.previousBestIcon),
                           heading().hidden().bind(info.previousBest)})
                          .spacing(8);
    const Node race = title().fontSize(40).color(theme::kYellow).hidden().bind(info.raceResultStatusText);
    // One spot serves all four messages, and each starts hidden. At most one should be shown at a
    // time.
    const Node messages = stack({
        heading("Bonus.End.YouAreTheBest").color(theme::kGreen).hidden().bind(info.youAreTheBest),
        heading("Bonus.End.TryToCollectAll").hidden().bind(info.tryToCollectThemAll),
        heading("Bonus.End.CanDoBetter").hidden().bind(info.youCanDoBetter),
        heading("Bonus.End.Damaged").color(theme::kRed).hidden().bind(info.youDamagedYourCar),
    });
    // The two lists swap the panel's contents. The count, the previous best and the messages go
    // off together, and the race's result, which starts hidden, comes on. The rows are listed
    // whole, so their hidden parts go with them.
    info.listOfUIThatNeedToDeactivate = {collected.object(), best.object(), messages.object()};
    info.listOfUIThatNeedToActivate = {race.object()};
    const Node coins =
        well({note("Results.Reward"),
              row({icon(coinSprite(), 54), number().fontSize(56).color(theme::kYellow).bind(info.totalScoreText)})})
            .width(420);
    // Both members refer to the same number on the panel, so whichever is written last is what the
    // player sees. The line has to follow the building of `coins`, whose bind fills in
    // `totalScoreText`.
    info.CoinsEarnedText = info.totalScoreText;
    const Node multiply = button("BonusMultiply", "Bonus.End.Multiply", Icon::Video, theme::kGreen)
                              .size(420, 70)
                              .onTap(info, &BonusLevelGameEndInfo::WatchVideoToMultiplyCoin)
                              .bind(info.multiplyButton);
    // Both buttons start hidden, and each is bound by itself, so one can be offered without the
    // other.
    const Node ways = row({
        button("BonusGiveUp", "Bonus.End.GiveUp", Icon::Home, theme::kRaised)
            .hidden()
            .onTap(right, &BonusLevelUIGameOver::Continue)
            .bind(info.giveUpButton),
        button("BonusTryAgain", "Bonus.End.TryAgain", Icon::Replay, theme::kSky)
            .hidden()
            .onTap(right, &BonusLevelUIGameOver::ReplayBonusLevelAfterLose)
            .bind(info.bonusLevelTryAgain),
    });
    const Node panel =
        card({label("Bonus.End.Title").color(theme::kYellow).bind(info.titlePanel), collected, best, race, messages,
              statusLines(info), note("Bonus.End.LoseText").hidden().bind(info.loseText), coins, multiply, ways});
    return panel.width(500).spacing(12).at(Anchor::Left, {44, 10}).slideIn({-260, 0});
}

/// Without `carryOn` it has no Continue of its own, for a screen whose bar has one; there the next bonus level is
/// offered by `playNext`.
Node rightPanel(BonusLevelUIGameOver& over, Ref<Object>& nextBonus, Ref<Object>* carryOn,
                std::function<void()> playNext = {}, std::function<void()> more = {}) {
    const Node win = column({emblem(Icon::Trophy, theme::kGreen, 130).popIn(),
                             title().fontSize(44).outlined(4).bind(over.winMessageHeaderText),
                             button("BonusReplayWin", "Bonus.End.Replay", Icon::Video, theme::kSky)
                                 .size(420, 64)
                                 .onTap(over, &BonusLevelUIGameOver::ReplayBonusLevelAFterWin)});
    // The broken heart and the crate share one spot. The heart is the one shown at first, so
    // showing the crate means hiding the heart.
    const Node lose = column({
        stack({picture(Icon::HeartBroken).size(130).bind(over.loseCharacterToShow),
               picture(Icon::Crate).size(130).hidden().bind(over.losePuzzleToShow)}),
        title().fontSize(44).outlined(4).bind(over.loseMessageHeaderText),
        label().color(theme::kYellow).bind(over.losePlayAgainButtonText1),
        button("BonusReplayLose", "Bonus.End.Replay", Icon::Video, theme::kSky)
            .size(420, 68)
            .onTap(over, &BonusLevelUIGameOver::ReplayBonusLevelAfterLose),
        note().bind(over.losePlayAgainButtonText2),
    });
    // The reference comes from the caller, which decides who may show or hide this button later.
    const Node next =
        button("BonusNext", "Bonus.End.Next", Icon::Forward, theme::kRaised).size(420, 64).bind(nextBonus);
    // An empty `playNext` counts as false. With a function the button is visible at once and runs
    // it; without one it calls the component and stays hidden until something shows it through
    // `nextBonus`.
    if (playNext)
        next.onTap(std::move(playNext));
    else
        next.onTap(over, &BonusLevelUIGameOver::PlayNextBonusLevel).hidden();
    // Winning and losing are columns on the same spot, both hidden. Until one of them is shown,
    // the card has only its divider and what lies below it.
    const Node panel =
        card({stack({win.spacing(12).hidden().bind(over.winPanel), lose.spacing(12).hidden().bind(over.losePanel)}),
              divider(), next});
    if (carryOn) {
        // With the More tile beside it, the button is 290 wide: 120 for the tile, 10 for the gap
        // and 290 make 420, the width of the panel's other buttons. Both tests of `more` must come
        // before it is moved into the tile's tap, since a moved-from function can't be relied on
        // to say whether it was set.
        const Node continues = primaryButton("BonusContinue", "Bonus.End.Continue", Icon::Play)
                                   .size(more ? 290 : 420, 80)
                                   .onTap(over, &BonusLevelUIGameOver::Continue)
                                   .bind(*carryOn);
        // The level-end screen, with the car and its offers, before going on.
        if (more)
            panel.add(
                {row({tile("More", {icon(Icon::More, 36), note("InterimScreen.More.Button").color(kWhite).singleLine()})
                          .radius(theme::kButtonRadius)
                          .padding({8, 4, 8, 10})
                          .spacing(0)
                          .size(120, 80)
                          .onTap(std::move(more)),
                      continues})
                     .spacing(10)});
        else
            panel.add({continues});
    }
    return panel.width(500).spacing(14);
}

BonusLevelUIGameOver& addRightPanelComponent(const Node& holder, std::function<void()> restartLevel) {
    // The parameter is captured by reference and moved from, which works because the setup runs
    // before this function returns.
    holder.with<BonusLevelUIGameOver>(
        [&restartLevel](BonusLevelUIGameOver& over) { over.restartLevel = std::move(restartLevel); });
    return holder.get<BonusLevelUIGameOver>();
}

/// A promo of the bonus level on the level-end screen: its picture, its name and the way to play it.
Node promo(BonusLevelGameOverPromo& promo, const Node& holder, const char* heading, std::function<void()> play) {
    // Fills the card that the caller made and returns that same card. The component must already
    // sit on it, since its picture and level name are bound here.
    return holder
        .add({row({pictureDisc(Color::hex(0x9B5DE5), 72, promo.promographic),
                   column({note(heading).color(theme::kYellow), label().fontSize(24).singleLine().bind(promo.levelName),
                           primaryButton("BonusPromoPlay", "Bonus.LevelSelect.Play", Icon::Play)
                               .size(200, 52)
                               .fontSize(22)
                               .onTap(std::move(play))})
                       .spacing(4)
                       .align(Anchor::Left)})
                  .spacing(12)})
        .padding(14, 12);
}

} // namespace

Node bonusLevelsButton() {
    const Node door = dockDoor(button("BonusLevels", "Bonus.Home.Button", Icon::Star, Color::hex(0x9B5DE5)));
    // The list is looked up at each tap and not when the button is built, so the two may be built
    // in either order. Without a list the tap does nothing.
    door.onTap([] {
        if (BonusLevelChapterUIManager::instance) BonusLevelChapterUIManager::instance->openBonusLevelSelectUI();
    });
    // The dot starts hidden and hangs 6 units out over the door's corner. The checker receives its
    // object below, to show it when there is something to tell.
    const Node dot = box(theme::kRed, kRound).size(22).border(3, kWhite).at(Anchor::TopRight, {-6, -6}).hidden();
    door.add({dot.named("BonusDot")});
    door.with<BonusLevelChecker>([&dot](BonusLevelChecker& checker) { checker.notificationIcon = dot.object(); });
    return door;
}

Node bonusLevelsPopup() {
    // The manager sits on the group and not on the popup. The popup starts hidden while the group
    // stays active, so the manager is there for the door's button to call.
    const Node holder = group("BonusLevelsList").with<BonusLevelChapterUIManager>();
    auto& list = holder.get<BonusLevelChapterUIManager>();
    Nodes icons;
    for (int chapter = 0; chapter < kChapters; ++chapter) {
        // This reference holds only until the next chapter is appended, since growing the list may
        // move its entries. It is used within this pass alone.
        BonusChapterListObj& entry = list.bonusChapterList.emplace_back();
        entry.chapter = chapter;
        // The places are made before the tiles, because each tile writes its component into one of
        // them by reference.
        entry.levels.resize(kLevelsAChapter);
        for (int index = 0; index < kLevelsAChapter; ++index)
            icons.push_back(levelIcon(chapter, index, entry.levels[index]));
    }
    // Six tiles fill the width exactly: 6 times 168 is 1008, and five gaps of 12 add 60, which
    // makes 1068. That shows two chapters at a time. A change to the tile's width or the spacing
    // has to change this too.
    const Node scroller = scrollRow("BonusLevelsPages", icons).size(1068, 300).bind(list._snapScroll);
    Node(scroller.content()).spacing(12);
    const Node popup =
        dialog("BonusLevelsPopup", "Bonus.Home.Title",
               {closeButton().onTap(list, &BonusLevelChapterUIManager::Back), paragraph("Bonus.Home.Hint"), scroller});
    holder.add({popup.hidden().bind(list.popupUI)});
    return holder;
}

// Shows the bonus level's picture with one of two rows beside it: the way to play an open level,
// or the number of the level that brings the next one. Both rows start hidden, so until the
// component shows one there is only the picture.
Node bonusLevelWidget() {
    const Node widget = card().named("BonusLevelWidget").padding(16, 10).with<BonusLevelUILevelSelect>();
    auto& info = widget.get<BonusLevelUILevelSelect>();
    const Node open = row({label("Bonus.LevelSelect.Open").color(theme::kYellow),
                           primaryButton("BonusLevelPlay", "Bonus.LevelSelect.Play", Icon::Play)
                               .size(220, 58)
                               .onTap(info, &BonusLevelUILevelSelect::LoadBonusLevel)})
                          .spacing(14);
    const Node next =
        row({label("Bonus.LevelSelect.Next"), title().fontSize(36).bind(info.nextBonusLevelNumberText)}).spacing(10);
    widget.add(
        {row({pictureDisc(Color::hex(0x9B5DE5), 58, info.bonusLevelThemeIcon),
              open.hidden().bind(info.bonusLevelAvailablePanel), next.hidden().bind(info.nextBonusLevelInfoPanel)})
             .spacing(14)});
    return widget;
}

// Builds both panels on one holder. The two components go on first, because the panels are wired
// across: the left one calls the right one's methods, and the right one's Next and Continue
// buttons are bound to members of the left one's component.
Node bonusLevelPanels(std::function<void()> restartLevel, std::function<void()> more) {
    const Node holder = group("BonusLevelPanels");
    holder.with<BonusLevelGameEndInfo>([](BonusLevelGameEndInfo& info) { info.rewardMultiplication = 2; });
    auto& over = addRightPanelComponent(holder, std::move(restartLevel));
    auto& info = holder.get<BonusLevelGameEndInfo>();
    // The empty `playNext` leaves the Next button hidden and bound to `info.nexBonusLevel`,
    // through which it can be shown.
    const Node right = rightPanel(over, info.nexBonusLevel, &info.nextLevelButton, {}, std::move(more));
    holder.add({leftPanel(info, over), right.at(Anchor::Right, {44, 10}).slideIn({260, 0})});
    return holder;
}

// The right panel alone, without a Continue. The caller must pass a `playNext` that is set: an
// empty one would hide the Next button, and the reference that could show it again is dropped
// here.
Node bonusLevelEndPanel(std::function<void()> restartLevel, std::function<void()> playNext) {
    const Node holder = group("BonusLevelEndPanel");
    auto& over = addRightPanelComponent(holder, std::move(restartLevel));
    Ref<Object> nextBonus;
    const Node right = rightPanel(over, nextBonus, nullptr, std::move(playNext));
    holder.add({right.at(Anchor::Right, {44, -30}).slideIn({260, 0})});
    return holder.fill();
}

// The component sits on the card itself, so the same node serves as both holder and source of the
// members that the promo binds.
Node bonusLevelPromo(std::function<void()> play) {
    const Node holder = card().named("BonusLevelPromo").with<BonusLevelGameOverSelect>();
    return promo(holder.get<BonusLevelGameOverSelect>(), holder, "Bonus.LevelSelect.Open", std::move(play));
}

} // namespace kb::scenes
