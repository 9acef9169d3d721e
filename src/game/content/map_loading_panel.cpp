/*
 * Shows a loading bar that runs on a timer, not on real progress. Closing takes two things, the
 * bar's animation having ended and `TryDispose` having been called; both lead to `Dispose`, and
 * the call that finds both flags set closes the panel.
 */
#include "game/content/map_loading_panel.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "kits/tween/tween.hpp"

namespace kb {
namespace {

constexpr double kDisposeDelay = 1;

} // namespace

MapLoadingPanel& MapLoadingPanel::Instance() {
    return instance_ ? *instance_ : Template::load(ResourcePath).instantiate().require<MapLoadingPanel>();
}

void MapLoadingPanel::onAwake() { claimPersistentInstance(instance_, this); }

void MapLoadingPanel::Show(bool toShow, bool hideElements, ui::Caption title, ui::Caption message) {
    titleText->setCaption(std::move(title));
    messageText->setCaption(std::move(message));
    panel->setActive(toShow);
    if (hideElements)
        for (const Ref<Object>& element : hideableElements) element->setActive(false);
    if (!toShow) return;

    // Ends an earlier animation, so that showing the panel again doesn't leave two of them moving
    // the bar.
    tween::killAll(*this);
    showProgress(0);
    tween::value(*this, 0, 1, loadingAnimationDuration, [this](float value) {
        showProgress(value);
    }).onComplete([this] {
        isLoadingCompleted_ = true;
        Dispose();
    });
}

void MapLoadingPanel::showProgress(float progress) {
    loadingBar->value = progress;
    // The cast rounds down: 0.999 shows as 99%, and 100% appears only when the bar is full.
    for (const Ref<ui::Text>& text : percentageTexts)
        text->setText(fmt::format("{}%", static_cast<int>(progress * 100)));
}

void MapLoadingPanel::TryDispose() {
    isReadyToDispose_ = true;
    run(disposeAfterPause());
}

Routine MapLoadingPanel::disposeAfterPause() {
    co_await realSeconds(kDisposeDelay);
    Dispose();
}

void MapLoadingPanel::Abandon() {
    if (instance_.get() == this) instance_ = nullptr;
    // Keeps the animation from calling back into a destroyed panel.
    tween::killAll(*this);
    object().destroy();
}

void MapLoadingPanel::Dispose() {
    // The last test makes a call do nothing once the panel has been closed or abandoned.
    if (!isLoadingCompleted_ || !isReadyToDispose_ || instance_.get() != this) return;
    instance_ = nullptr;
    object().destroy();
    onClosed.raise();
}

} // namespace kb
