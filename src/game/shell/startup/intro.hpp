#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"

namespace kb {

/// The intro's popups, and the links on the privacy popup.
class PermissionPopups : public Component {
public:
    static inline Ref<PermissionPopups> instance;

    Ref<Object> ZivConsentPopUp;
    /// The presenter, who stands beside the privacy popup.
    Ref<Object> character;
    Ref<Object> NoInternetPopUp;

    void showPrivacyPopup(bool show);
    void ShowPrivacyPolicy() { openPage("privacy_policy", "privacy_policy", "/legal/privacy.html"); }
    void ShowTermsOfService() { openPage("terms_of_service", "tos", "/legal/terms.html"); }

private:
    void onAwake() override;
    void openPage(const char* legacyName, const char* event, const char* address);
};

/// The title screen: from the privacy popup through the consent request to the home screen.
class Intro : public Component {
public:
    static inline Ref<Intro> _instance;

    Ref<PermissionPopups> popups;
    Ref<ui::Canvas> canvas;
    Ref<ui::Image> bgImage;
    Ref<Object> exitGamePanel;
    /// Says whether the progress is saved.
    Ref<ui::Text> exitGameText;
    /// Explains the device's tracking prompt before it appears.
    Ref<Object> permissionPopup;
    Ref<ui::Text> PermissionPopupText;
    Ref<Object> blocker;
    Ref<Object> debugButton;
    bool UnlockEveryCar = false;

    void TapToContinue();
    void AcceptZivPrivayPolicy();
    void AcceptTermsAndConditions() { LoadAppropriateScene(); }
    void CloseGDPRPopup() { popups->showPrivacyPopup(false); }
    void RequestPermission(bool /*startGame*/) { CloseGDPRPopup(); }
    void ExitGameNo();
    void ExitGameYes();
    void StaticExitAd();
    void CharacterSelectContinue();
    void OpenFirstChapter();
    void EnableEEADebug();

    // On a device with a tracking prompt; in intro_tracking.cpp.
    /// The privacy popup's button there: the game starts only once the prompt is answered.
    void acceptAndAskAboutTracking();
    void ShowATTPopUp();
    void AcceptATT();
    void SkipATT();
    void userAcceptedOnATT();
    void userDeniedOnATT();
    void attResponseUnavailable(const std::string& message);
    void AttPopupCallback() { LoadAppropriateScene(); }
    void ShowAttPopupIfRequired() { LoadAppropriateScene(); }

private:
    void onAwake() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;

    void continueSoon();
    void showExitPopup();
    void checkLocationPermission();
    void askAboutPrivacy();
    static void recordPrivacyAccepted();
    void LoadAppropriateScene();
    void closePopupAndStart();
    void StartGame();
    void requestConsent();
    void openWaitOverlay(bool closeButtonShowing);
    void CMPCallback();

    bool isConsentRequested = false;
    bool isInitilized = false;
    bool dialogWasShown_ = false;
};

} // namespace kb
