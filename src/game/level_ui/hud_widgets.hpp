#pragma once

#include "engine/core/color.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "engine/ui/sprite.hpp"

namespace kb {

class AudioSource;
class CustomCameraViewLayoutHandler;
class OrbitalMode;
class Steering;
namespace DrivingModeLayout {
class DrivingModeLayoutHandler;
}

// What the HUD's layout hands to `UIManager`, by topic.

/// The HUD as a whole.
struct HudFrame {
    /// Everything that the player drives with.
    Ref<Object> onScreenUIPanel;
    /// The seasonal event's bar, in a drive outside events while the event is on.
    Ref<Object> SeasonalEventProgressBar_;
    /// The seasonal event's intro, over the drive.
    Ref<Object> SeasonalEventIntro;
    /// Labels the controls in the very first lesson.
    Ref<Object> InstructionPanel;
    /// The level's own map object, if it has one.
    Ref<Object> map;
    Ref<Object> respawnButton;
    Ref<Object> noInternetPopup;
    Ref<Object> noVideoAvailablePopup;
    Ref<Object> revivePanel;
    /// The running event's own revive panel, once it has put one up.
    Ref<Object> eventRevivePanel;
    /// The safari passenger mission's revive panel, under which the revive's garage does nothing.
    Ref<Object> zooPassengerRevive;
    /// A developer's short cuts, hidden until the developer panel shows them.
    Ref<Object> quickEndButton;
    Ref<Object> loseButton;
    /// Optional, as is `FPSObject`.
    Ref<ui::Text> carName;
    Ref<Object> FPSObject;
    bool showFPS = false;
    /// Shortens the view on devices with little memory.
    bool transferCharacters = false;
};

/// The pedals, the steering and the switches.
struct HudControls {
    Ref<Object> acc;
    Ref<Object> brakeButton;
    /// In front of the rest of the HUD.
    Ref<Object> floatingUIRoot;
    Ref<Steering> steering;
    /// The pair of turn buttons, for each hand.
    Ref<Object> touchButtonsLeft;
    Ref<Object> touchButtonsRight;
    Ref<Object> tiltControl;

    /// The two halves of `InstructionPanel`, and in each the label of the wheel and of the turn buttons.
    Ref<Object> LHIntroPanel;
    Ref<Object> RHIntroPanel;
    Ref<Object> lhSteering;
    Ref<Object> lhArrows;
    Ref<Object> rhSteering;
    Ref<Object> rhArrows;

    Ref<ui::Button> engineButton;
    Ref<ui::Element> engineStartButton;
    /// Asks for the engine to be started; it holds a pointer for each hand.
    Ref<Object> noMapNotification;
    Ref<Object> leftStartEngineNotification;
    Ref<Object> rightStartEngineNotification;

    Ref<Object> manualGearButton;
    Ref<Object> gearOn;
    Ref<Object> gearReverse;
    /// Optional, as are the three below.
    Ref<Object> ABSButton;
    Ref<ui::Text> sensitivityValueText;
    Ref<DrivingModeLayout::DrivingModeLayoutHandler> drivingModeLayoutHandler;
    Ref<CustomCameraViewLayoutHandler> customCameraHelpFtueLayoutHandler;
};

/// The seat belt's button and the horn's.
struct HudCabin {
    Ref<ui::Button> seatBeltButton;
    Ref<ui::Image> seatBeltButtonImage;
    ui::Sprite seatBeltOffSprite;
    ui::Sprite seatBeltOnSprite;
    ui::Sprite seatBeltOffSpriteBlink;
    ui::Sprite seatBeltOnSpriteBlink;
    Ref<Object> seatBeltWarnMessege;

    Ref<ui::Image> hornButton;
    Ref<ui::Image> hornImage;
    ui::Sprite HornIcon;
    ui::Sprite SirenEnabled;
    ui::Sprite SirenDisabled;
    Color normalHornColor;
    Color normalSirenColor;
    Ref<Object> sirenHelp;
    Ref<Object> sirenOffHelp;
};

/// Health, speed and the other read-outs.
struct HudGauges {
    Ref<ui::ProgressBar> healthBar;
    Color damageGreenColor;
    Color damageOrangeColor;
    Color damageRedColor;
    /// Flashes whenever it is activated.
    Ref<Object> damageAnimationObject;
    Ref<ui::Text> speedText;
    /// The seconds left of a timed level, and the panel that holds them.
    Ref<ui::Text> timer;
    Ref<Object> timerPanel;
    Ref<Object> multiCarCountPanel;
    Ref<ui::Text> multicarCarParkText;
    /// A bonus hunt's items against its target, and the sound of one more; a race's position. Optional.
    Ref<Object> collectibleCounter;
    Ref<ui::Text> collectibleCountText;
    Ref<AudioSource> collectibleSound;
    Ref<Object> racePositionPanel;
    int collectibleCount = 0;
    std::vector<Ref<Object>> objectsToHideOnInstructorPopUp;
};

/// What the instructor and the game have to say.
struct HudNotices {
    Ref<Object> notificationPanel;
    Ref<ui::Image> NotificationBgImg;
    Ref<ui::Text> notificationText;
    Ref<ui::Image> CharacterImage;
    /// Text keys.
    std::vector<std::string> RashDrivingTexts;

    /// The instructor whom the player has chosen.
    Ref<ui::Image> instructorFace;
    ui::Sprite happyFace;
    ui::Sprite angryFace;

    Ref<Object> notificationPanelFull;
    Ref<ui::Text> FullNotificationText;
    Ref<Object> customNotificationPanel;
    Ref<ui::Text> customNotificationText;
};

/// The open world's events: the button and the list of the city's events, and the toasts about them.
struct HudEvents {
    Ref<Object> specialEventDirectAcessButton;
    /// The city's event list.
    Ref<Object> specialEventDirectAcessPopup;
    /// The toasts' manager: enabled, it shows the next toast.
    Ref<Object> specialEventToast;
    /// The question whether to go to the safari park: after the city's marker, and from anywhere else.
    Ref<Object> zoosafariMarkerConfirmationPopup;
    Ref<Object> zoosafariConfirmationPopup;
    /// The safari park's event list.
    Ref<Object> zooSafariDirectAcessPopup;
    /// The question whether to leave the safari park for the city.
    Ref<Object> openWorldConfirmationPopup;
    /// The city list's safari tile: its picture, with the park's animals once the park is on the device, and the
    /// word that it is still to download.
    Ref<ui::Image> specialEventDirectAcessPopupZooGraphics;
    ui::Sprite zooGraphicWithAnimals;
    ui::Sprite zooGraphicWithoutAnimal;
    Ref<Object> specialEventDirectAcessPopupSpeakerBox;
};

/// The views of the car, and the time of day.
struct HudViews {
    Ref<OrbitalMode> orbitalMode;
    /// The custom view's editor, and the hint about it.
    Ref<Object> customCameraUI;
    Ref<Object> customCameraftueUI;

    Ref<ui::Button> timeOfTheDayButton;
    /// Its first three children are the buttons for day, dusk and night.
    Ref<Object> timeOfTheDayPanel;
    Ref<Object> timeOfDayLoader;
    Ref<ui::Text> timeOfDayLoadingText;
    /// By `LightMode`.
    std::vector<Ref<Object>> timeOfDayDescription;
};

} // namespace kb
