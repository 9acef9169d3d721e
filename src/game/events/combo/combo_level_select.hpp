#pragma once

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/fwd.hpp"
#include "game/events/combo/combo_event_data.hpp"
#include "game/events/combo/combo_state.hpp"
#include "game/level_ui/event_level_button.hpp"

#include <functional>
#include <string>
#include <vector>

namespace kb {

/// One level's button on the combo event's list, named "<x>_<n>" for level n, with its kind's name beside its
/// number.
class ComboEventLevelUI : public EventLevelButton {
public:
    Ref<ui::Text> kindName;

private:
    void startLevel(int level) override;
};

/// The combo event's levels on pages of ten, its star bar and its reward popup. Alone, from the home, the level list,
/// the garage, the event lists and the win screens; or over a running level from its star panel, which it holds
/// until closed.
class ComboEventLevelSelect : public Component {
public:
    static constexpr auto kSceneName = "ComboEventLevelSelect";
    static constexpr int kLevelsPerPage = 10;
    static inline Ref<ComboEventLevelSelect> instance;

    Ref<Object> comboEventRewardPopup;
    Ref<Object> backButton;
    Ref<Object> closeButon;
    std::vector<Ref<Object>> Pages;
    std::vector<Ref<ComboEventLevelUI>> levels;
    /// Tells the pager how many pages there are, and which to show first.
    std::function<void(int pages, int startingPage)> setPages;
    /// The picture of a level's button, as the run names it.
    std::function<TexturePtr(const ComboLevelData&)> levelIcon;

    void SetSpecialEventLevelData();
    /// Pages of ten: those past the last level go, and the pager shows the one of the next level to play.
    void ShowChapterLevels();
    void StartLevel(int levelNo);
    void BackButton();
    void Close();
    void SettingsBtn();
    void GarageBtn();
    /// Holds the level beneath: its controls, its car and its sound.
    void EnableUICalled();
    void DisableUICalled();
    void ComboEventLevelSelectEvent(const std::string& buttonName) const;
    bool isOverLevel() const { return overLevel_; }
    /// Whether the list now being loaded opens over a running level.
    static bool opensOverLevel();

private:
    void onAwake() override;
    void onStart() override;
    void onDestroy() override;

    bool overLevel_ = false;
    /// The pictures of its buttons, handed to the run as it starts a level.
    std::vector<TexturePtr> pictures_;
};

} // namespace kb
