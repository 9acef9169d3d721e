/*
 * Carries the player's side of a chase: the intro panel, the end screen, the distance readout, the
 * sounds and the title on the results. The intro holds the id of the chase it shows, and accepting
 * or rejecting passes that id to CopBustScreens. At the end, the end screen handler slows time,
 * plays the matching track, shows its screen, restores time and then opens the win or loss
 * results. The win title reads the ending from the level manager's static field.
 */
#include "game/events/cop_bust/cop_bust_screens.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/template.hpp"
#include "engine/core/time.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/cop_bust/cop_bust_event.hpp"
#include "game/events/cop_bust/cop_bust_level.hpp"
#include "game/events/cop_bust/cop_bust_reports.hpp"
#include "game/events/cop_bust/cop_bust_state.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/back_key.hpp"
#include "kits/tween/tween.hpp"

#include <fmt/format.h>

namespace kb {

using namespace ZivGameConstants;

void CopBustIntro::onAwake() {
    instance = this;
    // The back key acts as a rejection, but only while isShowing() holds.
    ZivBackButtonHelper::closes(
        BackLayer::EventIntro, *this, [] { return isShowing(); }, [this] { Reject(); });
}

void CopBustIntro::onDestroy() {
    // Another intro may have taken over instance by now, and its reference must survive this one's
    // end.
    if (instance.get() == this) instance = {};
}

bool CopBustIntro::isShowing() {
    return instance && instance->copBustIntroPanel && instance->copBustIntroPanel->activeInHierarchy();
}

void CopBustIntro::COpBustIntro(int eventId) {
    const CopBustEventData* chase = CopBustEventDataCollection::shipped().GetData(eventId);
    if (!chase) return;
    // The new object registers itself through onAwake, which is why instance is tested again
    // before use.
    if (!instance) Template::load(kTemplate).instantiate();
    if (!instance) return;
    CopBustIntro& intro = *instance;
    specialEventState().notInterestedSource = "intro_not_interested_ow_cop_bust";
    specialEventState().loadEventButtonName = "intro_lets_go_ow_cop_bust";
    specialEventState().rejectedSpecialEventType = "copbust";
    intro.eventId_ = eventId;
    links::pauseAdBreakTimer(true);
    if (intro.heading) intro.heading->setKey("CopBust.Title");
    if (intro.introText) intro.introText->setKey(chase->intoTextKey);
    if (intro.description) intro.description->setText(chase->description);
    if (intro.bustedCoins) intro.bustedCoins->setNumber(CopBustEventResult::CalculateBaseReward(3));
    if (intro.escapedCoins) intro.escapedCoins->setNumber(CopBustEventResult::CalculateBaseReward(1));
    if (intro.suspectHealth) intro.suspectHealth->setKey("CopBust.Intro.Rams", {std::to_string(chase->aiHealth)});
    // The picture is found by name: a car called "Van" needs a texture at "CarsImage/Van_Image".
    if (intro.vehicle) intro.vehicle->sprite = Resources::find<Texture>("CarsImage/" + chase->playerCarName + "_Image");
    setActiveIfAny(intro.copBustIntroPanel, true);
    ZivFirebaseEventsManager::DisplayLevelIntroCopBust("shown", "", eventId, CopBustRun::ensure().introSource);
}

void CopBustIntro::Accept() {
    setActiveIfAny(copBustIntroPanel, false);
    specialEventState().sPECIAL_EVENT_TYPE = SPECIAL_EVENT_TYPE::OPEN_WORLD_EVENT;
    ZivFirebaseEventsManager::DisplayLevelIntroCopBust("tap", "play", eventId_, CopBustRun::ensure().introSource);
    CopBustScreens::LoadCopBustEvent(eventId_);
}

void CopBustIntro::Reject() { CopBustScreens::RejectCopBustEvent(eventId_); }

namespace CopBust {

void CopBustEndScreenHandler::onStart() {
    for (const EndScreenUI* screen : {&bustedScreenUI, &escapedScreenUI}) setActiveIfAny(screen->screenRoot, false);
}

void CopBustEndScreenHandler::ResetTimeScale() { Time::setScale(1); }

void CopBustEndScreenHandler::TriggerEndScreen(CoPBustEndType endType, std::function<void()> onEndScreenShown) {
    // The callback waits in a member until the routine has finished with the screen; a second call
    // before then would replace it.
    Level_win_lose = true;
    OnEndScreenShown = std::move(onEndScreenShown);
    run(showEndScreen(endType));
}

// Every wait here is in real seconds, because game time is slowed: at a factor of 0.1, a
// two-second wait in game time would last twenty. With the default config, the results open 0.5 +
// 2 = 2.5 real seconds after the trigger. Any type but BUSTED takes the escaped screen, yet NONE
// then leads to no results.
Routine CopBustEndScreenHandler::showEndScreen(CoPBustEndType endType) {
    const bool busted = endType == CoPBustEndType::BUSTED;
    const ScreenConfig& screen = busted ? config.bustedScreen : config.escapedScreen;
    Time::setScale(screen.slowMotionFactor);
    co_await realSeconds(config.delayBeforeShow);
    if (audio) busted ? audio->PlayBustedScreenTrack() : audio->PlayEscapedScreenTrack();
    currentScreenUI = busted ? &bustedScreenUI : &escapedScreenUI;
    // Without a root there is nothing to show, but the routine must still run on, or time would
    // stay slowed and the results would never open.
    if (!currentScreenUI->screenRoot) {
        Log::warn("CopBustEndScreenHandler: Missing screen UI references.");
        currentScreenUI = nullptr;
    } else {
        currentScreenUI->screenRoot->setActive(true);
        const EndScreenAnimationConfig& motion = screen.animation;
        auto sequence = tween::sequence(*this);
        if (Object* centre = currentScreenUI->centerText.get()) {
            // Starts from nothing so that the tween can grow the word to full size; the footer
            // likewise starts transparent.
            centre->setLocalScale(Vec3(0));
            sequence =
                sequence.append(tween::scale(*centre, 1, motion.centerScaleDuration).ease(motion.centerScaleEase));
        }
        if (ui::CanvasGroup* footer = currentScreenUI->footerText.get()) {
            footer->alpha = 0;
            sequence = sequence.append(tween::fade(*footer, 1, motion.footerFadeDuration).ease(motion.footerFadeEase));
        }
        // Keeps the motion at its own speed under the slowed clock; otherwise a 0.4 s growth at a
        // factor of 0.1 would take 4 s.
        sequence.realTime();
    }
    co_await realSeconds(screen.screenTime);
    // Normal speed comes back before the callback and the results, so neither runs in slow motion.
    ResetTimeScale();
    if (OnEndScreenShown) OnEndScreenShown();
    if (currentScreenUI) setActiveIfAny(currentScreenUI->screenRoot, false);
    if (endType == CoPBustEndType::ESCAPED)
        CopBustScreens::ShowCopBustEventLevelLoss();
    else if (busted)
        CopBustScreens::ShowCopBustEventWinInterim();
}

void CopBustDistanceInfo::onAwake() {
    _canvasGroup = object().get<ui::CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = object().add<ui::CanvasGroup>();
}

void CopBustDistanceInfo::onStart() {
    _canvasGroup->alpha = 0;
    if (IsCopBustEventRunning()) Show();
}

void CopBustDistanceInfo::Show() {
    if (_canvasGroup) _canvasGroup->alpha = 1;
}

void CopBustDistanceInfo::Hide() {
    if (_canvasGroup) _canvasGroup->alpha = 0;
}

void CopBustDistanceInfo::StartMeasuringDistance(Ref<Object> player, Ref<Object> suspect) {
    playerCarTransform = player;
    aiCarTransform = suspect;
    distanceInMiles = 0;
    Show();
}

void CopBustDistanceInfo::onFixedUpdate() {
    // While either end is unset, the last distance stands; StartMeasuringDistance sets both and
    // begins again from zero.
    if (!playerCarTransform || !aiCarTransform) return;
    distanceInMiles = glm::length(playerCarTransform->position() - aiCarTransform->position()) * metersToMiles;
}

/// The text changes only as the whole number does.
void CopBustDistanceInfo::onUpdate() {
    if (!distanceText) return;
    std::string text = fmt::format("{:.0f}m", distanceInMiles);
    if (text == lastDistanceText) return;
    distanceText->setText(text);
    lastDistanceText = std::move(text);
}

void CopBustAudioHandler::onStart() {
    const auto source = [this](const char* name, bool loop) {
        auto& added = object().addChild(name).add<AudioSource>();
        added.group = copBustMixerGroup;
        added.loop = loop;
        return Ref<AudioSource>(added);
    };
    // Chatter does not loop, since its routine moves from clip to clip; the siren is one clip
    // repeated.
    chatterSource = source("Chatter", false);
    sirenSource = source("Siren", true);
    effectSource = source("Effects", false);
    // The queues are static, so only the first handler to start fills them, and later ones carry
    // on with the order as it was left. An empty clip list still fills the queue, with nothing to
    // play.
    if (!bustedQueue) bustedQueue.emplace(bustedScreenClips.begin(), bustedScreenClips.end());
    if (!escapedQueue) escapedQueue.emplace(escapedScreenClips.begin(), escapedScreenClips.end());
}

void CopBustAudioHandler::PlayLevelStartAudio() {
    if (levelStartAudio.empty() || !effectSource) return;
    effectSource->playOneShot(rng().pick(levelStartAudio));
}

void CopBustAudioHandler::StartBackgroundChatter() {
    if (backgroundChatterClips.empty() || !chatterSource) return;
    // Two routines would fight over the one source, so the earlier one ends first. The source is
    // enabled again because StopCopBustAudio disables it.
    chatterSequence.stop();
    chatterSource->setEnabled(true);
    std::vector<AudioClipPtr> order = backgroundChatterClips;
    // A Fisher-Yates shuffle of a copy: each slot swaps with itself or a later one. With three
    // clips, slot 0 picks among 0 to 2, slot 1 among 1 and 2, and the last keeps what remains.
    for (size_t i = 0; i + 1 < order.size(); ++i)
        std::swap(order[i],
                  order[static_cast<size_t>(rng().range(static_cast<int>(i), static_cast<int>(order.size())))]);
    chatterSequence = run(chatter(std::move(order)));
}

/// Each line in the shuffled order with a second between, round again without end, after a wait of 2.5 s.
Routine CopBustAudioHandler::chatter(std::vector<AudioClipPtr> order) {
    constexpr float kFirstWait = 2.5f, kBetween = 1;
    co_await seconds(kFirstWait);
    // The order must not be empty, or this loop would never reach a wait and would hang the game;
    // StartBackgroundChatter returns early in that case.
    for (;;) {
        for (const AudioClipPtr& clip : order) {
            chatterSource->clip = clip;
            chatterSource->volume = 1;
            chatterSource->play();
            // A clip of 4 s holds the loop for 5 s, so lines never overlap.
            co_await seconds(clip->length() + kBetween);
        }
    }
}

void CopBustAudioHandler::playNext(std::optional<std::deque<AudioClipPtr>>& queue) {
    if (!queue || queue->empty() || !effectSource) return;
    // Takes the front clip and puts it at the back: A, B, C plays A and leaves B, C, A for the
    // next chase.
    AudioClipPtr clip = queue->front();
    queue->pop_front();
    effectSource->playOneShot(clip);
    queue->push_back(std::move(clip));
}

void CopBustAudioHandler::PlayBustedScreenTrack() { playNext(bustedQueue); }
void CopBustAudioHandler::PlayEscapedScreenTrack() { playNext(escapedQueue); }

void CopBustAudioHandler::ToggleSiren(bool isOn) {
    if (!sirenAudio || !sirenSource) return;
    if (!isOn) return sirenSource->stop();
    sirenSource->clip = sirenAudio;
    sirenSource->play();
}

void CopBustAudioHandler::StopCopBustAudio() {
    ToggleSiren(false);
    // The routine has to end before the source is cleared, or it would put in the next clip after
    // its wait. The effects source is left alone, so a track already playing there is not cut.
    chatterSequence.stop();
    if (!chatterSource) return;
    chatterSource->clip = nullptr;
    chatterSource->volume = 0;
    chatterSource->stop();
    chatterSource->setEnabled(false);
}

void CopBustWinTitleHandler::onEnable() {
    if (!IsCopBustEventRunning()) return;
    switch (CopBustLevelManager::coPBustEndType) {
    case CoPBustEndType::ESCAPED:
        setActiveIfAny(bustedTitle, false);
        setActiveIfAny(escapedTitle, true);
        break;
    case CoPBustEndType::BUSTED:
        setActiveIfAny(bustedTitle, true);
        setActiveIfAny(escapedTitle, false);
        break;
    // No chase has ended yet, so both titles stay as they were set up.
    case CoPBustEndType::NONE: break;
    }
}

} // namespace CopBust
} // namespace kb
