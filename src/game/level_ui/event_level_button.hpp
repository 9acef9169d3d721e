#pragma once

#include "engine/core/object.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/fwd.hpp"

#include <string>

namespace kb {

/// One level's button on an event's own list of levels, named "<x>_<n>" for level n: its number, its picture, its
/// best stars, and a lock until the level before it has been played. A tap starts its level through `startLevel`.
class EventLevelButton : public Component {
public:
    Ref<Object> levelHighlighter;
    Ref<ui::StarRow> star;
    Ref<Object> LockImg;
    Ref<ui::Text> LevelNo;
    Ref<ui::Image> EnvironmentImg;
    int stars = 0;
    int CurrentLevelNumber = 0;

    /// The number between the name's first and second "_": "Level_12_x" is level 12.
    void ReadLevelNumber();
    void SetData(bool isLocked, bool isSelected, int starsEarned, const TexturePtr& icon, const std::string& text);
    void Lock();
    void Unlock();

protected:
    virtual void startLevel(int level) = 0;
    /// Whether a button with no picture hides the picture's place rather than showing it empty.
    virtual bool hidesEmptyPicture() const { return false; }

private:
    void onAwake() override;
};

} // namespace kb
