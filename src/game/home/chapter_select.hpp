#pragma once

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/game_enums.hpp"

namespace kb {

class ItemCollector;
class RecommondedPopupHandler;
class ScrollSnapRect;
class WhatsNewHandler;

/// The home screen: what happens on arriving, the chapter buttons, and the doors to the rest of the game.
class ChapterSelect : public Component {
public:
    static constexpr auto kSceneName = "ChapterSelect";

    static inline Ref<ChapterSelect> _inst;
    /// Raised in place of a button's action while a daily reward can be claimed. The reward's screen
    /// runs the action once it has paid.
    static inline Event<std::function<void()>> onButtonCLicked;
    /// The button that last gave way to the daily reward.
    static inline std::string DailyRewardSource;

    Ref<Object> modeSelectOnboardPanel;
    Ref<Object> updateGamePopup;
    Ref<Object> updateGameRewardsPopup;
    Ref<WhatsNewHandler> whatsnewPopup;
    /// The seasonal event's intro.
    Ref<Object> SeasonalIntroPopup;
    Ref<Object> NoInternetPopup;
    Ref<Object> NoVideoAvailablePopup;
    Ref<ItemCollector> itemCollector;
    Ref<RecommondedPopupHandler> recommendedPopup;
    Ref<ScrollSnapRect> chapteSelectScrollSnapper;
    /// The tiles for other games, and where each leads until one has been downloaded.
    std::vector<Ref<ui::Image>> alsoPlayImages;
    std::vector<std::string> localPromoUrls;
    GameStates GarageFrom = GameStates::CHAPTER_SELECT;
    std::string SourceForGA;

    void OpencShool();
    void OpenTeacher() { openPackedChapter(GameMode::Teacher); }
    void OpenVIP() { openPackedChapter(GameMode::VIP); }
    void OpenField() { openPackedChapter(GameMode::Field); }
    /// `slot` counts from 1.
    void promoClick(int slot);

    // The first visit's panel.
    void CloseFTUEPanel();
    void ModeSelectOnboardCompleted();
    void OnboardSchoolLevel();
    /// The first bus-parking event's intro, from the onboarding.
    void OnboardBusParking();
    void OnBoardEventTrigger(const std::string& typeOfMode);

    /// The recommended content, when the arrival popups reach it.
    bool ShowRecommendedPopup();
    /// False when no update is to be offered.
    bool ShowUpdatePopup();
    void UpdateNow();
    void UpdateLater();

    // The doors, in chapter_select_doors.cpp.
    /// Into the open world, or, while it is locked, to the offer of its entry pass.
    void OpenFreeDrive();
    /// The home's bus-parking panel, on the next event of its order.
    void ShowRandomBusParking(const std::string& source);
    /// The safari's bus parking: its intro once the safari pack is read, else the park, which offers it on arrival.
    void loadSafariBusParking(const std::string& source);
    /// An event of the safari's list drawn at random, none again until each has been offered; false, offering
    /// nothing, until the safari pack's events are read.
    bool ShowRandomSafariBusParkingLevel(const std::string& source);
    /// The mode menus of the open world and of bus parking.
    void OpenDrillDownOpenWorldMenu(const std::string& source);
    void OpenDrillDownBusparkingMenu(const std::string& source);
    void OpenWinBusesSelectMenu(const std::string& source);
    void OpenSchoolLevelsEventSelectPopup(const std::string& source);
    /// The intro of the school trip whose turn it is, once any daily reward has been seen to.
    void OpenSchoolTripEventIntro();
    /// The academy's level list, once any daily reward has been seen to.
    void LoadDrivingRulesLevelSelect();
    /// The onboarding's bus parking: the first event, in the common intro.
    void OpenCityBusParkingIntroFTUE(const std::string& source);
    void OpenFreeDriveWithSource(const std::string& source);
    void StartFreeModeScene(FreeDriveModes lightMode, const std::string& source);
    void SeasonalEventLetsGo();
    /// The seasonal event opened from a list of events, reported; showing its intro is the caller's.
    void OpenSeasonalEvent(const std::string& source);
    void DriveToOpenWorldForChristmasEvent();
    /// Notes which event the open world is to offer next; it starts nothing.
    void DriveNowInUpsell(const std::string& eventType);
    void OpenSafari(const std::string& source);
    void OpenGarageFromChapterSelect();
    void OpenStore();
    void OpenSettings();
    void OpenAchievement();
    void BacktoIntro();

private:
    void onAwake() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

    void PlayTheChapterSelectScrollAnimation();
    /// On threads of their own, so that the home is never held up by them.
    Routine showDownloadedTiles();
    void openArrivalPopup();
    /// The store was over the home screen; the arrival popups may go on.
    void backFromStore(const std::string& uncovered, bool storeHidEventSelection);
    void openPackedChapter(GameMode chapter);
    void closeUpdatePopup();
    void afterDailyReward(const std::function<void()>& action);
    bool enterOpenWorld(const std::string& source);
    Routine OpenGarage();

    static inline bool TesUserEventTriggered = false;
};

} // namespace kb
