/*
 * Runs the car's seat belt, horn and siren for the HUD. A pedal pressed before the belt is settled
 * leads to StartSeatBeltWarn and offerSirenHelp, which leave their messages to coroutines, while
 * SeatBelt and Honk answer the buttons. The belt's blinking and flicker poll seatBeltOn and end by
 * themselves once it is true, so nothing cancels them. The siren's sound and icon follow
 * isSirenOn, which Honk flips before it updates them.
 */
#include "game/level/rules/respawn.hpp"
#include "game/level_ui/ui_manager.hpp"

#include "engine/core/strings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/unicode.hpp"
#include "game/data/links.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/game_manager.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/analytics/ga_helper.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/vehicle/car_painter.hpp"
#include "game/vehicle/level_link.hpp"
#include "kits/localisation/localisation.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

// Kept in saved data, so the limit of two warnings covers all runs together, not each level.
constexpr Saved<int> kSeatBeltWarnings{"seatbelt_ftue_key", 0};
constexpr int SEATBELT_FTUE_FREQUENCY = 2;
constexpr float kBlinkSeconds = 0.4f;
constexpr float kWarnSoundSeconds = 3;
constexpr float kMessageSeconds = 3.5f;
/// Lets the belt's message, set off by the same press, come first.
constexpr float kSirenHelpDelay = 0.1f;

bool isEmergencyVehicle() { return is_911_Vechile(LevelLink::currentCarId()); }

// No current car, or a car without a CarPainter, counts as having no decal.
bool hasPoliceDecal() {
    const Cars* car = LevelLink::currentCar();
    const auto* painter = car ? car->object().get<CarPainter>() : nullptr;
    return painter && painter->paintMode() == CarPaintMode::POLICE_DECAL;
}

bool isSirenCar() { return isEmergencyVehicle() || hasPoliceDecal(); }

Routine showForAMoment(Ref<Object> message) {
    message->setActive(true);
    co_await seconds(kMessageSeconds);
    message->setActive(false);
}

/// Behind an event clock's opening toast, which stands where the message would.
Routine afterClockToast(Ref<Object> message) {
    while (links::isEventClockToastShowing()) co_await nextFrame();
    co_await showForAMoment(std::move(message));
}

} // namespace

// With the belt rule switched off the belt counts as fastened from the start, so the blinker, the
// warning and the penalty stay away. seatBeltRewarded is left as it is.
void UIManager::ResetSeatBelt() {
    seatBeltOn = !SeatBeltRuleEnabled;
    run(StartBlinkerOfSeatBelt());
    seatBeltButtonImage->sprite = seatBeltOffSprite;
    seatBeltButton->interactable = true;
}

Routine UIManager::StartBlinkerOfSeatBelt() {
    // The belt is tested before a sprite is written, so the sprite that SeatBelt sets on fastening
    // is not overwritten; the loop ends at its next wake, up to 0.4 seconds later.
    for (bool lit = false; !seatBeltOn; lit = !lit) {
        seatBeltButtonImage->sprite = lit ? seatBeltOnSpriteBlink : seatBeltOffSpriteBlink;
        co_await seconds(kBlinkSeconds);
    }
}

void UIManager::StartSeatBeltWarn() {
    // With 0 or 1 saved, the count goes up and the warning runs; with 2 it stops here.
    if (!runningKind().own().seatBeltWarnings() || kSeatBeltWarnings >= SEATBELT_FTUE_FREQUENCY) return;
    ++kSeatBeltWarnings;
    respawnButton->require<RespawnButton>().TurnOffRespawnButtonInstruction();
    run(afterClockToast(seatBeltWarnMessege));
    run(SeatBeltFlicker());
    if (const AudioManager* audio = AudioManager::instance.get()) {
        if (!seatBeltSource) seatBeltSource = object().add<AudioSource>();
        seatBeltSource->group = audio->SFXMixer;
        seatBeltSource->clip = audio->seatBeltAudio;
        seatBeltSource->loop = true;
        seatBeltSource->play();
        // The clip loops, so this timer is what silences it after 3 seconds, unless SeatBelt does
        // so sooner.
        invoke("StopSeatBeltWarnSound", kWarnSoundSeconds, [this] { StopSeatBeltWarnSound(); });
    }
    ZivFireBaseHelper::Display_ingame_notification_popup();
}

Routine UIManager::SeatBeltFlicker() {
    constexpr float kSwell = 1.05f, kHalfBeat = 0.3f;
    specialEventState().MarkerSource = "ingame_notification_popup";
    // The loop may end only after a shrinking beat, or the button would stay enlarged. If the belt
    // goes on during a swell to 1.05, `!swelling` allows one more pass, which scales back to 1,
    // and then both tests fail.
    for (bool swelling = true; !seatBeltOn || !swelling; swelling = !swelling) {
        tween::scale(seatBeltButton->object(), swelling ? kSwell : 1, kHalfBeat);
        co_await seconds(kHalfBeat);
    }
}

void UIManager::StopSeatBeltWarnSound() {
    if (seatBeltSource) seatBeltSource->stop();
}

void UIManager::SeatBelt() {
    GAHelper::LogEvent("seat_belt");
    seatBeltOn = !seatBeltOn;
    seatBeltButtonImage->sprite = seatBeltOn ? seatBeltOnSprite : seatBeltOffSprite;
    if (seatBeltOn) {
        StopSeatBeltWarnSound();
        AudioManager::playScreenSound("Sound/BeltClick");
        seatBeltButton->interactable = false;
    }
    // settleSeatBelt sets the same flag when the car is driven off first, and the coins are then
    // lost. The exchange also keeps a later press from paying twice. The notice depends on
    // countsRules, the coins don't.
    if (!std::exchange(seatBeltRewarded, true)) {
        if (runningKind().own().countsRules())
            ShowNotificationForRulesFollowed(
                ui::withCasing(Localisation::text("academy.seat.followed"), ui::Casing::UpperCase), true);
        GameManager::gameManager->totalCreditsEarned += PutSeatBeltCoinsReward;
    }
    ZivFirebaseEventsManager::TapScreenButton("seatbelt", "ingame_screen");
    ZivFireBaseHelper::Display_ingame_notification_popup("seatbelt");
}

void UIManager::UpdateUIForHorn() {
    if (LevelLink::currentCarId().empty()) return;
    const bool siren = isSirenCar();
    hornButton->color = siren ? normalSirenColor : normalHornColor;
    hornImage->sprite = !siren ? HornIcon : isSirenOn ? SirenEnabled : SirenDisabled;
}

void UIManager::Honk() {
    Cars* car = LevelLink::currentCar();
    if (!car) return;
    // A level kind with a police car gives the siren to whatever car is driven, even one that
    // isSirenCar refuses.
    if (!isSirenCar() && !runningKind().own().policeCar()) {
        car->Honk();
        return ZivFirebaseEventsManager::TapScreenButton("horn", "ingame_screen");
    }
    isSirenOn = !isSirenOn;
    car->ToggleSiren(isSirenOn);
    syncAddedSiren();
    UpdateUIForHorn();
    ZivFirebaseEventsManager::TapScreenButton(
        isSirenOn ? "siren_on" : "siren_off", "ingame_screen",
        {{"item_name", CurrentCar.get()}, {"item_category", currentCarCategoryName()}});
}

/// A car that only wears police colours, or joins a chase, has its siren in an object of its own.
void UIManager::syncAddedSiren() {
    const Cars* car = LevelLink::currentCar();
    if (!car || !car->specialVehicleSound) return;
    // Outside a police level kind only an ordinary car with the decal gets past this; an emergency
    // vehicle is left to ToggleSiren alone.
    if (!runningKind().own().policeCar() && (isEmergencyVehicle() || !hasPoliceDecal())) return;
    car->specialVehicleSound->setActive(isSirenOn);
    if (auto* siren = car->specialVehicleSound->get<AudioSource>()) {
        siren->playOnEnable = true;
        siren->play();
    }
}

void UIManager::offerSirenHelp() {
    // Pedal presses can repeat this call, so each flag is set before its message starts. An
    // emergency vehicle in a police level kind gets both messages.
    if (isEmergencyVehicle() && !isSirenHelpShown) {
        isSirenHelpShown = true;
        run(SirenMessageBox());
    }
    if (runningKind().own().policeCar() && !isSirenOffHelpShown) {
        isSirenOffHelpShown = true;
        run(SirenOffMessageBox());
    }
}

Routine UIManager::SirenMessageBox() {
    ZivFireBaseHelper::Display_ingame_notification_Siren("siren");
    co_await seconds(kSirenHelpDelay);
    while (seatBeltWarnMessege->activeSelf()) co_await nextFrame();
    co_await afterClockToast(sirenHelp);
}

// Waits out only the short delay, not the belt's message or an event clock's toast.
Routine UIManager::SirenOffMessageBox() {
    ZivFireBaseHelper::Display_ingame_notification_Siren("siren_off");
    co_await seconds(kSirenHelpDelay);
    co_await showForAMoment(sirenOffHelp);
}

} // namespace kb
