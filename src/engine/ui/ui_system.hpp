#pragma once

#include "engine/core/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/pointer_router.hpp"

namespace kb::ui {

/// Keeps the canvases laid out and hands them the player's touches. Private to engine/ui.
class UiSystem final : public System {
public:
    void add(Canvas& canvas) { canvases_.emplace_back(canvas); }
    /// The outermost canvases that are showing, back to front.
    std::vector<Canvas*> shownCanvases();
    /// An inactive object that holds widgets while they are being built.
    Object& workbench();

    PointerRouter router;

    void beforeUpdate() override { router.update(); }
    void endFrame() override;

private:
    std::vector<Ref<Canvas>> canvases_;
    Ref<Object> workbench_;
};

inline UiSystem& uiSystem() { return engineSystem<UiSystem>(); }

} // namespace kb::ui
