#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/saved.hpp"

#include <span>

namespace kb {

/// The testers' panel, the scene "DevPanel" over the settings of a developer run. Its toggles switch flags that are
/// saved at once and act where the game reads them: some at the next launch, some at the next visit home.
class DevPanel : public Component {
public:
    static constexpr auto kSceneName = "DevPanel";
    static constexpr int kTapsToSwitchDebugInfo = 5;

    /// One toggle of the panel and the flag behind it.
    struct Switch {
        Ref<ui::Toggle> DevPanel::*toggle;
        const Saved<bool>* flag;
        /// Logged with the new state; none for a toggle that says nothing.
        const char* logLine;
        /// The close button writes it again from its toggle.
        bool writtenOnClose;
    };
    static std::span<const Switch> switches();

    Ref<ui::Toggle> GeographyToggle;
    Ref<ui::Toggle> adsToggle;
    Ref<ui::Toggle> adsDebugToggle;
    Ref<ui::Toggle> debugToggle;
    Ref<ui::Toggle> fpsToggle;
    Ref<ui::Toggle> decalToggle;
    Ref<ui::Toggle> neonToggle;
    Ref<ui::Toggle> adBreakToggle;
    Ref<ui::Toggle> EnableColorChangeUI;
    Ref<ui::Toggle> forceInterstitialToggle;
    Ref<ui::Dropdown> qualityOption;
    Ref<Object> testerInformationPanel;
    Ref<ui::Text> version;
    Ref<ui::Text> CMPText;

    int debugSwitchCounter = 0;

    void SetUpConfiguredSetting();
    /// 0 to 2, for the engine's quality levels 1 to 3.
    void OnQualitySelected(int quality);
    /// Stores a toggle's new state in its flag.
    void OnToggle(const Switch& row, bool on);

    void ShowAdDebugWindow();
    void resetCMP();
    void sendCMPRequest();
    void unlockTeachersMode();
    void FullUnlock();
    /// `FullUnlock`, and every academy level.
    void FullUnlockWithAcademy();
    /// Writes the toggles that act at a launch or a visit home, and says so; it closes nothing.
    void CloseAndRestartGame();
    void ResetSpecialEvent() {}
    /// Five taps switch the frame-rate overlay on, five more switch it off.
    void TrySwitchDebugInfo();
    /// Back to the settings under it.
    void Close();

private:
    void onAwake() override;
};

} // namespace kb
