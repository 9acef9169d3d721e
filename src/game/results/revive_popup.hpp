#pragma once

#include "engine/core/color.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "engine/ui/sprite.hpp"

namespace kb {

class BottomButtonsPanel;

/// The revive panel's headings, its characters, and its five ways of giving the level up. The repair
/// itself is `UIManager`'s.
class RevivePopup : public Component {
public:
    static inline Ref<RevivePopup> instance;
    static bool IsActive() { return isActive; }
    static bool IsTablet();

    Ref<ui::Text> titleDamage;
    /// Optional, as is everything down to `bottombuttonsRect`.
    Ref<ui::Text> panelDamageNormalMode;
    Ref<ui::Text> pedestrianDamageNormalMode;
    Ref<ui::Text> rhsPanelHeading;
    /// The first is the heading's text key.
    std::vector<std::string> rhsPanelLocalisations;
    /// The background, and what it shows on the safari map.
    Ref<ui::Image> custombg;
    ui::Sprite bgSprite;
    Color reviveBgColor;
    Ref<ui::Element> bottombuttonsRect;

    /// One of the two shows.
    Ref<Object> damageObj;
    Ref<Object> PedastrianObj;
    /// Pictures' resource names, shown in turn, from one loss to the next.
    std::vector<std::string> damageNPCs;
    std::vector<std::string> pedestrianNPCs;
    Ref<ui::Image> damageNPCImage;
    Ref<ui::Image> pedestrianNPCImage;
    Ref<BottomButtonsPanel> bottomButtonsPanel;
    Ref<Object> noInternetPopup;

    void SetNextPedestrianImage();
    void SetNextDamageNPCImage();

    void OnHomeButtonPressed();
    void OnGarageButtonPressed();
    void OnLevelSelectButtonPressed();
    void OnReplayButtonPressed();
    void OnNextLevelButtonPressed();

    /// Skips the failed lesson, in any chapter.
    void NextLevelSchoolDuty();
    void ReplaySchoolDuty();
    /// Free drive again, from the next spawn point, with its traffic a little later.
    void ReplayCruiseMode();

private:
    void onAwake() override;
    void onEnable() override;
    void onDisable() override { isActive = false; }

    void showCause();
    /// Leaves out the level's list and its skip where the running kind has no levels to offer, and brings them
    /// back for one that has.
    void offerLevelWays();
    /// Stays on the popup, for a way out that leads nowhere.
    void stay();
    /// Free drive takes up the drive again; any other kind without a way of its own stays.
    void orOpenWorld();

    bool levelWaysLeftOut_ = false;
    static inline bool isActive = false;
    static inline std::size_t damageTurn_ = 0;
    static inline std::size_t pedestrianTurn_ = 0;
};

} // namespace kb
