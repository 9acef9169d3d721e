#pragma once

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/fwd.hpp"
#include "game/events/core/screens/special_event_loss.hpp"
#include "game/level/level_flow.hpp"

#include <optional>
#include <string>

namespace kb {

class SpecialEventInterimScreen;

/// A fun level's lines on its win screen, beside the screen, which the Christmas hunts show too: what was collected
/// of the level's items, the best before it and the coins; after Continue, the level end: the kind just played and
/// the kind offered next.
struct FunLevelWinUI : Component {
    /// A fun level's win screen, and a Christmas hunt's, which has only what was collected and the coins.
    static constexpr auto kTemplate = "UI/FunLevelInterimScreen";
    static constexpr auto kChristmasTemplate = "UI/ChristmasInterimScreen";

    Ref<ui::Image> youGotIcon;
    Ref<ui::Text> youGot;
    Ref<Object> previousBestRow;
    Ref<ui::Text> previousBest;
    Ref<ui::Text> coins;
    /// The lines above, which the level end replaces.
    Ref<Object> resultLines;
    Ref<Object> levelEndLines;
    Ref<ui::Image> levelTypeImage;
    /// The kind just played, by its level's name; hidden when the name tells no kind.
    Ref<ui::Text> levelDescription;
    Ref<ui::Text> suggestion;
    Ref<ui::Image> suggestionIcon;
    Ref<ui::Button> playSuggestion;
};

/// A fun level: a course of ramps and moving props with items to collect, in the level's own car, which opens
/// with a shot round the car (not on a replay) and the star-info popup, and ends at its finish spot with the
/// closing shot. Its stars count towards the grand reward, each won run's once.
class StuntFlow : public LevelFlow {
public:
    using LevelFlow::LevelFlow;

    void prepare() override;
    void spawnCar() override;
    int healthOf(const _DynamicCarProperties& car) const override;
    int fallbackHealthOf(const _DynamicCarProperties& car) const override { return healthOf(car); }
    void onCarSpawned() override;
    void intro() override;
    void start() override;
    void whileWon() override;
    bool isWonAtLastSpot() const override { return true; }
    void showResults() override;
    /// The event's revive panel: every life back at the last save point, by video or with the pass.
    void openRevive() override;
    void leftForOpenWorld(const std::string& source) override;
    /// Each hit once the level is under way is reported, with the hits so far.
    void showHit() override;
    void openWorldPlacement() override;
    OnwardBy goOnward(Onward way) override;
    /// The next fun level loads in the light chosen in this one; given up, the light goes back to day, where
    /// free drive takes it up.
    void lightChosen(LightMode mode) override;
    void quitFromPause() override;
    void reportRespawn() override;
    void addResultsPairs(AnalyticsEvent& event, ResultsReport report, int reward,
                         std::string_view placement) const override;
    std::string openWorldExitButton() const override;

private:
    Routine opening();
    bool booked_ = false;
    /// The player has been given the car.
    bool started_ = false;
    /// Try again was tapped on the loss panel, whose level starts again a moment later.
    bool replayAsked_ = false;
};

/// The fun level's HUD: the items' counter, and the star-info popup that opens the level.
class FunLevelHud : public Component {
public:
    static constexpr auto kTemplate = "UI/FunLevelHud";
    static inline Ref<FunLevelHud> instance;

    Ref<Object> counter;
    Ref<ui::Image> counterIcon;
    Ref<ui::Text> counterText;
    Ref<Object> starInfoPopup;
    /// Beside lets-go, the first time ever that the fun levels' intro starts a level.
    Ref<Object> handPointer;
    /// The intro accepts at once, so its hand pointer waits for the star-info popup of the level it started.
    static inline bool handPointerDue = false;
    Ref<ui::Text> titleText;
    Ref<ui::Text> messegeText;
    Ref<ui::Image> collectibleIcon;
    /// The items needed for one star and for two.
    Ref<ui::Text> oneStarText;
    Ref<ui::Text> twoStarText;

    /// Put among the HUD's screens, made the first time.
    static FunLevelHud* show();
    /// One more item, and the counter that shows it.
    void collected();
    void ShowStarInfo();
    /// The lets-go button, and the close button: the player may drive.
    void ClosePopup() { startDriving("letsgo"); }
    void ClosePopupUI() { startDriving("close"); }
    /// The car and the driving controls are the player's, and the level is under way.
    void giveControls();

private:
    void onAwake() override { instance = this; }
    void onDestroy() override;
    void refreshCounter();
    void startDriving(const std::string& button);
};

/// The opening of a level of items, fun level or hunt: once the loading screen has gone, the fun levels' HUD comes
/// up and, unless the level is being replayed (the flag is used up), the shot round the car plays; then `then` runs
/// on the HUD.
Routine funLevelOpening(bool& replaying, void (FunLevelHud::*then)());

/// The close of a level of items: the car is stopped and out of the player's hands, the view back behind it, and the
/// shot pulls away from it. Game seconds until what follows it.
float funLevelClosingShot(GameManager& level);

/// An item of a fun level: the player's car takes it as it passes.
class StuntCollectible : public Component {
public:
    /// Made where the item was as it is picked up; optional.
    Template particleEffect;

private:
    void onTriggerEnter(Collider& other) override;
};

/// Hides open-world objects in the way of a fun level's course while that level runs, and shows them again as it
/// goes.
class FunLevelObjectDisabler : public Component {
public:
    /// Names of the map's objects.
    std::vector<std::string> objectsToHide;

private:
    void onStart() override;
    void onDestroy() override;
    std::vector<Ref<Object>> hidden_;
};

namespace FunLevels {

/// Ends the running level of items, a fun level or a Christmas hunt, as lost and puts the event's loss panel up:
/// the car stops and falls silent, and what was collected pays as it would on a win. `buttons`: how many ways on
/// show.
SpecialEventLossPanel* showLoss(SpecialEventLossPanel::Reason reason, int buttons);

/// Starts a level of that kind, drawn from its bag: the fun levels' intro accepts at once. False, logged, for a
/// type name that no kind has.
bool DisplayStuntSpecialEventIntroPopupDetails(const std::string& typeName, const std::string& source);
/// Plays the same level again; `marker` names, in the reports, where the replay was asked for.
bool PlayAgain(const std::string& source, const char* marker = "ow_fun_level_try_again");
/// From the list, the same kind until its last level, then the next kind; from a marker, another kind at random.
bool LoadNextSpecialEvent();
/// A kind other than the one just played, at random: the level end's suggestion.
std::string nextRandomKind();
/// The revive panel's fix-now after a rewarded video, and with the all-access pass: every life back at the last
/// save point, the panel gone and the car's sound on.
void ReviveTheVehicleStuntEvent();
void ReviveTheVehicleStuntEventWithoutAds();
/// A wrecked fun level's loss panel: what was collected, its stars and coins, and after a while try again, back to
/// the open world and the next level. The level raises nothing that leads here: a wreck opens the revive panel.
void ShowSpecialEventLevelLoss();
/// Fills the win screen's lines of the fun level: what was collected, the best, the stars and the coins.
void showWin(SpecialEventInterimScreen& screen);
/// The win screen's Continue, with its interstitial: the screen turns to its level end, the kind just played and
/// another suggested, and its ways on come up.
void InterimContinueButton(SpecialEventInterimScreen& screen);
/// "display_revive_popup" for the revive popup's way on of that name; a blank name reports the popup shown.
void DisplayReviveTapEventStunt(const std::string& buttonName);
/// The button that led from a fun level or a hunt back to the open world: its loss panel's, its win screen's, or
/// else the pause screen's, named for the kind ("ow_fun_levels", "ow_christmas_levels").
std::string exitButton(const char* kind);
/// A hit to the car of a fun level or a hunt under way, counted to the lives and reported, with why it came: an
/// obstacle, or the car put back on its wheels.
void reportDamage();
/// A Christmas hunt's win screen has one way on, back to the map: its tap is the screen's Continue.
void reportChristmasContinue();
/// The level end's kind to try next: any kind but the one just played, with its words and its play button.
void ShowNextRandomEventInFunLevelEnd(SpecialEventInterimScreen& screen);
/// The text key that names the kind of a level by the name of the level; empty for a name that tells none.
std::string levelDescriptionKey(const std::string& levelName);
/// A replay taken from the loss panel of a fun level or a Christmas hunt: reported, with its interstitial offered,
/// and the start source it passes on. None while the panel is not up.
std::optional<std::string> replayFromLossPanel();
/// The win screen of a fun level or a Christmas hunt, shown, with its lines: the first win of either also reports
/// itself.
void reportWinShown(const FunLevelWinUI* lines);
/// A tap on the win screen's button of that name ("display_level_win_screen"), or on the revive panel's
/// ("display_revive_popup"); a blank name reports the screen shown.
void DisplayLevelWinScreenFirebaseEventForFunLevels(const std::string& buttonName);

} // namespace FunLevels

/// A fun level's or a hunt's name, kind and number, as the results' multiplier reports them.
void addFunLevelData(AnalyticsEvent& event);

/// Defines the fun levels' flow, their intro for the menus, and their reward for the reward bar.
void registerStunts();

} // namespace kb

namespace kb {

/// The list of the ten kinds of fun level, opened by a stunt marker, the menus and the end screens' level list:
/// each tile plays a level of its kind.
class FunLevelsPopup : public Component {
public:
    static constexpr auto kTemplate = "UI/FunLevelsPopup";
    static inline Ref<FunLevelsPopup> instance;

    Ref<Object> panel;
    /// The "up to" coins of each kind, in the order of the kinds' ids.
    std::vector<Ref<ui::Text>> upToTexts;

    /// Made the first time, among the HUD's screens.
    static FunLevelsPopup* show(const std::string& source);
    static bool isShown() { return instance && instance->panel && instance->panel->activeSelf(); }
    /// A tile's play button.
    void PlayNow(int eventId);
    void CloseFunLevelsPopup();
    /// The mode menu of the fun content, in a level, in the list's place.
    void OpenDrillDownMenuForFunStuff();
    /// Shown in a level only, where the mode menu of the fun content is.
    Ref<Object> modesButton;
    /// The source that the list took over as it opened, given back as it closes onto the events' list.
    std::string backUpMarkerSourceFunLevel;

private:
    void onAwake() override { instance = this; }
    void onDestroy() override;
    bool openedFromEventList_ = false;
};

} // namespace kb
