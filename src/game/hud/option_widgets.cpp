/*
 * Ties small option and menu widgets to the saved settings and progress. Each one shows its state
 * when it is enabled or started, and its handlers write the player's input back. The widgets work
 * alone, except that the drag slider can change the same anti-skid setting that the toggle shows.
 */
#include "game/hud/option_widgets.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/star.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/saved_settings.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {

using namespace ZivGameConstants;

void ABSToggle::onEnable() {
    showSaved();
    object().require<ui::Toggle>().onValueChanged.subscribe(this, &ABSToggle::ToggleABS);
    // The setting can change in a scene lying on top, so it is read again whenever one is
    // unloaded.
    SceneManager::sceneUnloaded.subscribe(this, [this](Scene&) { showSaved(); });
}

void ABSToggle::onDisable() {
    if (auto* toggle = object().get<ui::Toggle>()) toggle->onValueChanged.unsubscribe(this);
    SceneManager::sceneUnloaded.unsubscribe(this);
}

// Without notifying, or a mere refresh would be saved and reported as the player's tap.
void ABSToggle::showSaved() { object().require<ui::Toggle>().setOnWithoutNotify(ABSOn); }

void ABSToggle::ToggleABS(bool on) {
    ABSOn = on;
    AnalyticsEvent event("tap_screen_button");
    event.comboTag().chapter().levelOrOne().source(Screenname == "Pause" ? "pause_screen" : "setting_screen");
    event.button(on ? "abs_on" : "abs_off").send();
}

void ABSDragSlider::onStart() {
    auto& slider = object().require<ui::Slider>();
    slider.maxValue = 1;
    if (const auto& catalogue = CarDynamicData::carDynamicData) {
        // Inverse mirrors the range: a drag of 0.3 puts the slider at 0.7, and UpdateDrag turns it
        // back the same way.
        slider.setValueWithoutNotify(Inverse ? 1 - catalogue->dragfactor : catalogue->dragfactor);
        showValue(slider.value());
    }
    slider.onValueChanged.subscribe(this, &ABSDragSlider::UpdateDrag);
}

// In a level, a drag of 0.98 keeps anti-skid on and 0.99 switches it off; with Inverse, 0.99 is
// the slider at 0.01. Outside a level only the drag changes. The label shows the slider's value,
// not the drag.
void ABSDragSlider::UpdateDrag(float value) {
    constexpr float kMostDrag = 0.98f;
    const float drag = Inverse ? 1 - value : value;
    if (CarDynamicData::carDynamicData) CarDynamicData::carDynamicData->dragfactor = drag;
    if (GameManager::gameManager) ABSOn = drag <= kMostDrag;
    showValue(value);
}

void ABSDragSlider::showValue(float value) {
    if (DragValue) DragValue->setText(fmt::format("{:.2f}", value));
}

void SelectInstructor::onStart() {
    UpdateCharacterInfo();
    ContinueCharacterSelection->interactable = CurrentlyChosenCharacter.exists();
}

// A tick beyond the list of names is switched off, not looked up.
void SelectInstructor::UpdateCharacterInfo() {
    for (std::size_t i = 0; i < Chosen_CharacterTick.size(); ++i)
        Chosen_CharacterTick[i]->setActive(i < std::size(kNames) && CurrentlyChosenCharacter == kNames[i]);
}

void SelectInstructor::SelectCharacter(int TickNo) {
    // Checked before anything is saved, so a bad number leaves the earlier choice in place.
    if (TickNo < 0 || TickNo >= std::ssize(kNames)) return Log::warn("There is no instructor {}", TickNo);
    CurrentlyChosenCharacter = std::string(kNames[TickNo]);
    UpdateCharacterInfo();
    if (UIManager::ui) UIManager::ui->UpdateCharacter();
    ContinueCharacterSelection->interactable = true;
}

void Tutorials::turnTo(int page) {
    const int last = static_cast<int>(tutorialPages.size()) - 1;
    // The upper bound is applied first. Without pages, last is -1, the counter still ends at 0 and
    // both buttons are locked.
    counter = std::max(0, std::min(page, last));
    prevButton->interactable = counter > 0;
    nextButton->interactable = counter < last;
    for (int index = 0; const Ref<Object>& each : tutorialPages) each->setActive(index++ == counter);
}

int SelectLevelButtons::progress() const { return SavedAt<int>{"Level" + std::to_string(myButtonNumber)}; }

// The number taken here selects the saved progress that onStart reads. A name that is not a number
// leaves it as it was, 1 by default.
void SelectLevelButtons::onEnable() {
    if (const auto number = parseInteger(object().name()))
        myButtonNumber = static_cast<int>(*number);
    else
        Log::warn("{} is not named for a level", object().path());
    // Progress 1 is a level that is open but has no stars yet.
    if (auto* animator = object().get<Animator>(); animator && progress() == 1) animator->play("pingpong");
}

void SelectLevelButtons::onStart() {
    auto& button = object().require<ui::Button>();
    button.onTap.subscribe(this, &SelectLevelButtons::TaskOnClick);
    // Level 1 is open even when nothing is saved for it.
    const bool open = progress() > 0 || myButtonNumber == 1;
    button.interactable = open;
    locksprite->setActive(!open);
    text->setActive(open);
    // A progress of 3 leaves 2 to hand out, so the first two stars are earned; 0 or 1 earns none.
    for (int left = progress() - 1; const Ref<ui::Star>& star : stars) {
        star->object().setActive(open);
        star->setEarned(left-- > 0);
    }
}

void SelectLevelButtons::TaskOnClick() { SceneManager::loadAdditive(LoadingScene::kSceneName); }

} // namespace kb
