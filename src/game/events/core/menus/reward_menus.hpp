#pragma once

#include "engine/core/object.hpp"
#include "game/data/links.hpp"
#include "game/rewards/vehicle/vehicle_rewards.hpp"

#include <string>

namespace kb {

/// School duty, school trips and the academy: the play whose stars win the School reward bus. Works the same in
/// the home, the garage and a level.
class SchoolLevelsEventSelectMenuPopup : public Component {
public:
    static inline Ref<SchoolLevelsEventSelectMenuPopup> instance;

    Ref<Object> popupContainer;
    SpecialEventVehicleReward vehicleRewardData;
    std::string popupOpenedSource;

    void Show(std::string source);
    void Hide();
    void OnSchoolDutyEventClicked();
    void OnSchoolTripsEventClicked();
    void OnAcademyEventClicked();
    void OnBackButtonClicked();
    void OnInfoButtonClicked();

private:
    void onAwake() override;
    void onStart() override { Hide(); }
    void onDestroy() override;
    void report(const std::string& action, const std::string& button) const;
};

/// The ways to win buses: School duty's levels and the fun levels.
class WinBusSelectMenuPopup : public Component {
public:
    static inline Ref<WinBusSelectMenuPopup> instance;

    Ref<Object> popupContainer;
    std::string openedFromSource;

    void Show(std::string source);
    void Hide();
    void OnCloseButtonClicked();
    void OnHomeButtonClicked();
    void OnSchoolLevelPanelClicked();
    void OnSchoolLevelInfoButtonClicked();
    /// The list of the fun levels' kinds.
    void OnFunLevelsPanelClicked();
    /// What the fun-levels panel opens from a source; the kind whose levels they are gives it as it registers.
    static void openFunLevelsBy(void (*open)(const std::string& source));

private:
    void onAwake() override;
    void onDestroy() override;
    void report(const std::string& action, const std::string& button, bool withProgress) const;
};

/// The garage's button to the school-levels menu: the sources of what it leads to are the garage's.
void openSchoolLevelsFromGarage();

/// "stars_earned" and "total_stars" of the School reward bus.
links::Parameters schoolStarProgress();

} // namespace kb
