/*
 * Builds the sign that pops up over the car when a coin is taken in a free drive: a coin and a
 * text, with a chime. The component, the animator and the sound sit on an outer group, and the
 * clip moves, fades and switches off only the child named "Content". The component's trigger
 * starts the clip, which then falls back to idle.
 */
#include "scenes/open_world/open_world.hpp"

#include "art/sound/sounds.hpp"
#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/ui/ui.hpp"
#include "game/open_world/free_drive/free_drive_coin.hpp"
#include "scenes/shell/toolkit.hpp"

namespace kb::scenes {
namespace {

constexpr float kSeconds = 1.6f;
constexpr float kRise = 70;        // units
constexpr float kAboveTheCar = 90; // from the middle of the screen

void setAlpha(Object& object, float alpha) { object.require<ui::CanvasGroup>().alpha = alpha; }

/// Pops up over the car, rises and fades; a pick-up during it starts it again.
AnimatorControllerPtr floaterController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->addState("idle");
    // The sign swells from 0.6 to 1.12 in 0.18 s and settles at 1 by 0.3 s. It is opaque until
    // 0.96 s, six tenths of the clip, and gone at 1.6 s, rising all the while. "Content" must
    // match the child's name below.
    controller
        ->addState("take", AnimationClip::once(kSeconds)
                               .active("Content", {{0, 1}, {kSeconds, 0}})
                               .scale("Content", {{0, Vec3{0.6f}}, {0.18f, Vec3{1.12f}}, {0.3f, Vec3{1}}})
                               .offset("Content", {{0, Vec3{0}}, {kSeconds, Vec3{0, kRise, 0}}})
                               .property("Content", setAlpha, {{0, 1}, {kSeconds * 0.6f, 1}, {kSeconds, 0}}))
        .to("idle")
        .after(1);
    controller->fromAnyStateTo("take").onTrigger(FreeDriveCoin::kTrigger);
    return controller;
}

} // namespace

ui::Node coinFloater() {
    const ui::Node content = ui::row({ui::icon(coinSprite(), 44),
                                      ui::title(ui::plain("")).fontSize(40).color(ui::theme::kYellow).outlined(4)})
                                 .spacing(8)
                                 .offset(0, kAboveTheCar)
                                 .named("Content")
                                 .opacity(1);
    const ui::Node floater = ui::group("FreeDriveCoin", {content}).with<FreeDriveCoin>();
    auto& coin = floater.get<FreeDriveCoin>();
    coin.myAnimator = floater.object().add<Animator>(floaterController());
    // Real time keeps the sign moving when the game's own time is slowed or stopped.
    coin.myAnimator->usesRealTime = true;
    content.bind(coin.shown);
    auto& chime = floater.object().add<AudioSource>();
    chime.clip = AudioClip::named(art::sounds::kCoin);
    coin.takeSound = chime;
    Ref<ui::Text> text;
    content.bind(text);
    coin.myText = text;
    return floater.blocking(false);
}

} // namespace kb::scenes
