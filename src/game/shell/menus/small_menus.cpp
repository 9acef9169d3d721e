/*
 * Holds the behaviour of several small, independent menu components: a staggered reveal, scene
 * changes, the choice of driving side and the drag threshold.
 */
#include "game/shell/menus/small_menus.hpp"

#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/button.hpp"
#include "game/shell/shell_links.hpp"
#include "game/shell/startup/save_migrations.hpp"

namespace kb {
namespace {

constexpr float kRevealGapSeconds = 0.06f;
constexpr float kDragPixelsPerScale = 5;

} // namespace

void AnimatedLevels::onEnable() {
    levels.clear();
    for (Object* child : object().children())
        if (child->name() != "Image") levels.emplace_back(child);
    // Everything is hidden before the routine starts, so ten children appear over about 0.6
    // seconds. Disabling stops the routine, and the next enable starts afresh.
    for (const Ref<Object>& level : levels) level->setActive(false);
    run(ActivateLevels());
}

Routine AnimatedLevels::ActivateLevels() {
    for (const Ref<Object>& level : levels) {
        co_await seconds(kRevealGapSeconds);
        // A child may be destroyed during the wait, hence the call that allows for an empty
        // reference.
        setActiveIfAny(level, true);
    }
}

void Chapters::open(std::string_view scene) {
    SceneManager::loadAdditive("Loading");
    SceneManager::load(scene);
}

void Introduction::onStart() {
    Application::setTargetFrameRate(30);
    invoke("OpenChapters", 2, [] { SceneManager::load("Chapters"); });
}

void ControlSelect::onStart() {
    mark(kDriveSide == 1);
    links::enableLevelAudio();
}

void ControlSelect::mark(bool leftHand) {
    // The button of the side in use is the one that can't be pressed.
    LHC->interactable = !leftHand;
    RHC->interactable = leftHand;
}

void ControlSelect::choose(bool leftHand) {
    mark(leftHand);
    // 1 stands for left and 2 for right; onStart reads it back to mark the buttons.
    kDriveSide = leftHand ? 1 : 2;
    links::setDriveSide(leftHand);
}

void ControlSelect::OnContinue() {
    Time::setScale(1);
    object().setActive(false);
}

void dpi::onStart() {
    if (!panel) panel = findObject("Canvas");
    SetDragThreshold();
}

void dpi::SetDragThreshold() {
    // A scale of (1, 1, 1) has a length of about 1.73, which times 5 is 8.66, cut to 8 pixels.
    if (panel) ui::dragThreshold = std::trunc(kDragPixelsPerScale * glm::length(panel->localScale()));
}

} // namespace kb
