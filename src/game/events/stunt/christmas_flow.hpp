#pragma once

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/fwd.hpp"
#include "game/level/level_flow.hpp"

#include <string>

namespace kb {

/// A Christmas hunt: the player's own car on a course of the map with its kind's items to collect, which opens
/// with a shot round the car (not on a replay). Reaching the finish with every item wins; one missed, or a
/// wreck, loses.
class ChristmasFlow : public LevelFlow {
public:
    using LevelFlow::LevelFlow;

    void prepare() override;
    /// The player's own car has the lives of every special event's.
    int healthOf(const _DynamicCarProperties& car) const override;
    int fallbackHealthOf(const _DynamicCarProperties& car) const override { return healthOf(car); }
    void onCarSpawned() override;
    void intro() override;
    bool isWonAtLastSpot() const override { return true; }
    void whileWon() override;
    void showResults() override;
    /// A wreck: the loss panel, once.
    void openRevive() override;
    OnwardBy goOnward(Onward way) override;
    void quitFromPause() override;
    void lightChosen(LightMode mode) override;
    void reportRespawn() override;
    /// Every item counts as collected, so that the hunt is won.
    void quickWin() override;
    void addResultsPairs(AnalyticsEvent& event, ResultsReport report, int reward,
                         std::string_view placement) const override;
    void start() override;
    /// Each hit once the hunt is under way is reported, with the hits so far.
    void showHit() override;
    std::string openWorldExitButton() const override;

private:
    Routine opening();
    bool ended_ = false;
    /// The player has been given the car.
    bool started_ = false;
};

/// The offer of a marker's hunt, over free drive: the kind's item, the hunt's name and what it asks, the lives
/// and what it pays.
class ChristmasIntroPopup : public Component {
public:
    static constexpr auto kTemplate = "UI/ChristmasIntro";
    static inline Ref<ChristmasIntroPopup> instance;

    Ref<Object> panel;
    Ref<ui::Text> title;
    Ref<ui::Text> description;
    Ref<ui::Text> lives;
    Ref<ui::Text> upTo;
    Ref<ui::Image> itemPicture;
    /// Shown once the kind was won.
    Ref<Object> wonBadge;

    /// Opens over the HUD for the first level of that kind; false, and logged, for a kind the data lacks.
    static bool show(const std::string& kindName);
    static bool isShowing() { return instance && instance->panel && instance->panel->activeInHierarchy(); }
    void Play();
    /// Puts it off: the car is the player's again.
    void Later();

private:
    void onAwake() override;
    void onDestroy() override;
    int eventId_ = 0;
};

/// The lorry just won for every kind of hunt: drive it now, or later.
class ChristmasRewardPopup : public Component {
public:
    static constexpr auto kTemplate = "UI/ChristmasRewardPopup";
    static inline Ref<ChristmasRewardPopup> instance;

    Ref<Object> panel;

    /// Over the HUD; `later` is the way on when the player puts it off.
    static void show(std::function<void()> later);
    /// Into free drive in the lorry.
    void DriveVehicleInOpenWorld();
    void Later();

private:
    void onAwake() override;
    void onDestroy() override;
    std::function<void()> later_;
};

namespace ChristmasHunt {

/// "retry" once the hunt's kind was won, else "new".
std::string levelStatus();

/// Plays the same hunt again; `marker` names, in the reports, where the replay was asked for.
bool PlayAgain(const std::string& source, const char* marker = "ow_christmas_try_again");

} // namespace ChristmasHunt

/// Defines the Christmas hunts' flow and the markers' offer.
void registerChristmas();

} // namespace kb
