#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/game_enums.hpp"

namespace kb {

/// Keeps a chapter's card on the home screen showing its progress, or else what unlocks it.
class ChapterCard : public Component {
public:
    GameMode mode = GameMode::School;

    std::vector<Ref<Object>> whileLocked;
    std::vector<Ref<Object>> whileOpen;
    /// Lessons won: of this chapter, or towards unlocking it.
    Ref<ui::ProgressBar> progressBar;
    Ref<ui::Text> progressText;
    Ref<ui::Text> starsText;
    Ref<ui::Text> priceText;

private:
    void onAwake() override;
    void refresh();
};

} // namespace kb
