/*
 * Lists the showing root canvases in drawing order and lays them out at the end of each frame,
 * forgetting canvases that no longer exist.
 */
#include "engine/ui/ui_system.hpp"

namespace kb::ui {

std::vector<Canvas*> UiSystem::shownCanvases() {
    std::erase_if(canvases_, [](const Ref<Canvas>& canvas) { return !canvas; });
    std::vector<Canvas*> shown;
    for (const Ref<Canvas>& canvas : canvases_)
        if (canvas->activeAndEnabled() && Canvas::rootOf(canvas->object()) == canvas.get())
            shown.push_back(canvas.get());
    std::ranges::stable_sort(shown, {}, [](const Canvas* canvas) {
        // False sorts before true, so overlays come last, in front. Equal canvases keep the order
        // in which they were added.
        return std::pair(canvas->mode == Canvas::Mode::Overlay, canvas->sortOrder);
    });
    return shown;
}

Object& UiSystem::workbench() {
    if (!workbench_) {
        workbench_ = Object::create("UiWorkbench");
        workbench_->setActive(false);
        workbench_->destroy();
    }
    return *workbench_;
}

void UiSystem::endFrame() {
    for (Canvas* canvas : shownCanvases()) canvas->updateLayout();
}

} // namespace kb::ui
