#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/fwd.hpp"
#include "game/events/cop_bust/cop_bust_data.hpp"
#include "kits/tween/ease.hpp"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kb {

class AudioSource;

/// The chase's intro over free drive: where it is, what it pays, and the buttons to take it or leave it.
class CopBustIntro : public Component {
public:
    static constexpr auto kTemplate = "UI/CopBustIntro";
    static inline Ref<CopBustIntro> instance;

    Ref<Object> copBustIntroPanel;
    Ref<ui::Text> heading;
    Ref<ui::Text> introText;
    Ref<ui::Text> description;
    Ref<ui::Text> bustedCoins;
    Ref<ui::Text> escapedCoins;
    Ref<ui::Text> suspectHealth;
    Ref<ui::Image> vehicle;

    /// Shows that chase's intro, on the one that is up or a new one.
    static void COpBustIntro(int eventId);
    static bool isShowing();
    void Accept();
    void Reject();

private:
    void onAwake() override;
    void onDestroy() override;

    int eventId_ = 0;
};

namespace CopBust {

/// How an end screen moves: the word grows in, then the line below it fades in.
struct EndScreenAnimationConfig {
    float centerScaleDuration = 0.4f;
    Ease centerScaleEase = Ease::OutBack;
    float footerFadeDuration = 0.3f;
    Ease footerFadeEase = Ease::InOutQuad;
};

struct ScreenConfig {
    float slowMotionFactor = 0.1f;
    /// Seconds of real time.
    float screenTime = 2;
    EndScreenAnimationConfig animation;
};

struct CopBustEndScreenConfig {
    /// Seconds of real time in slow motion before the screen.
    float delayBeforeShow = 0.5f;
    ScreenConfig bustedScreen;
    ScreenConfig escapedScreen;
};

struct EndScreenUI {
    Ref<Object> screenRoot;
    Ref<Object> centerText;
    Ref<ui::CanvasGroup> footerText;
};

class CopBustAudioHandler;

/// "BUSTED" or "ESCAPED" over the slowed chase, then its win or loss screen.
class CopBustEndScreenHandler : public Component {
public:
    CopBustEndScreenConfig config;
    EndScreenUI bustedScreenUI;
    EndScreenUI escapedScreenUI;
    Ref<CopBustAudioHandler> audio;

    void TriggerEndScreen(CoPBustEndType endType, std::function<void()> onEndScreenShown);
    static void ResetTimeScale();

private:
    void onStart() override;
    Routine showEndScreen(CoPBustEndType endType);

    EndScreenUI* currentScreenUI = nullptr;
    std::function<void()> OnEndScreenShown;
};

/// How far ahead the suspect is, on the HUD.
class CopBustDistanceInfo : public Component {
public:
    static constexpr float metersToMiles = 2.7f;

    Ref<ui::Text> distanceText;
    Ref<ui::CanvasGroup> _canvasGroup;
    Ref<Object> playerCarTransform;
    Ref<Object> aiCarTransform;
    float distanceInMiles = 0;

    void Show();
    void Hide();
    void StartMeasuringDistance(Ref<Object> player, Ref<Object> suspect);

private:
    void onAwake() override;
    void onStart() override;
    void onFixedUpdate() override;
    void onUpdate() override;

    std::string lastDistanceText;
};

/// The chase's sounds: a start line, the radio's chatter while it runs, the siren, and a track for each end.
class CopBustAudioHandler : public Component {
public:
    std::vector<AudioClipPtr> levelStartAudio;
    std::vector<AudioClipPtr> backgroundChatterClips;
    std::vector<AudioClipPtr> bustedScreenClips;
    std::vector<AudioClipPtr> escapedScreenClips;
    AudioClipPtr sirenAudio;
    AudioMixerGroupPtr copBustMixerGroup;

    Ref<AudioSource> chatterSource;
    Ref<AudioSource> sirenSource;
    Ref<AudioSource> effectSource;

    void PlayLevelStartAudio();
    void StartBackgroundChatter();
    void PlayBustedScreenTrack();
    void PlayEscapedScreenTrack();
    void ToggleSiren(bool isOn);
    void StopCopBustAudio();

    /// Kept for the whole run of the game, so that the tracks take turns over the chases.
    static inline std::optional<std::deque<AudioClipPtr>> bustedQueue;
    static inline std::optional<std::deque<AudioClipPtr>> escapedQueue;

private:
    void onStart() override;
    Routine chatter(std::vector<AudioClipPtr> order);
    void playNext(std::optional<std::deque<AudioClipPtr>>& queue);

    RoutineHandle chatterSequence;
};

/// A chase's lines on its results, beside the screen: what the chase paid, and the total.
struct CopBustWinUI : Component {
    /// The chase's results: its stars and coins under how it ended.
    static constexpr auto kTemplate = "UI/CopBustInterimScreen";

    Ref<ui::Text> challengeRewardText;
    Ref<ui::Text> copBustFinalFareText;
};

/// The win screen's title: busted or escaped, by how the chase ended.
class CopBustWinTitleHandler : public Component {
public:
    Ref<Object> bustedTitle;
    Ref<Object> escapedTitle;

private:
    void onEnable() override;
};

} // namespace CopBust
} // namespace kb
