/*
 * Draws one button of a level list and wires its tap. The level number is read from the object's
 * name on waking, and SetData copies it into the tap's handler, so the number has to be right
 * before SetData runs. SetData also stores the stars before it calls Unlock, which reads them.
 */
#include "game/level_ui/event_level_button.hpp"

#include "engine/core/strings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/motion.hpp"
#include "engine/ui/star.hpp"
#include "engine/ui/text.hpp"

#include <vector>

namespace kb {

namespace {
constexpr Color kLockedNumber{0.5f, 0.5f, 0.5f, 1};
} // namespace

void EventLevelButton::onAwake() { ReadLevelNumber(); }

void EventLevelButton::ReadLevelNumber() {
    const std::vector<std::string> fields = split(object().name(), '_');
    // A name without "_", or with something other than a number after it, gives level 0.
    CurrentLevelNumber = fields.size() < 2 ? 0 : static_cast<int>(parseInteger(fields[1]).value_or(0));
}

void EventLevelButton::SetData(bool isLocked, bool isSelected, int starsEarned, const TexturePtr& icon,
                               const std::string& text) {
    LevelNo->setText(text);
    stars = starsEarned;
    levelHighlighter->setActive(isSelected);
    if (EnvironmentImg) {
        // A picture that is already there wins over the icon passed in.
        if (!EnvironmentImg->sprite.texture) EnvironmentImg->sprite.texture = icon;
        if (hidesEmptyPicture()) EnvironmentImg->object().setActive(EnvironmentImg->sprite.texture != nullptr);
    }
    auto& button = object().require<ui::Button>();
    // Dropping the old handler first keeps a single one, however often SetData runs on the same
    // button.
    button.onTap.unsubscribe(this);
    button.onTap.subscribe(this, [this, level = CurrentLevelNumber] { startLevel(level); });
    if (isLocked)
        Lock();
    else
        Unlock();
}

void EventLevelButton::Lock() {
    object().require<ui::Button>().interactable = false;
    if (auto* idle = object().get<ui::Idle>()) idle->setEnabled(false);
    if (auto* still = object().get<ui::Snapshot>()) still->setEnabled(true);
    LockImg->setActive(true);
    LevelNo->color = kLockedNumber;
    star->setEarned(0);
}

void EventLevelButton::Unlock() {
    object().require<ui::Button>().interactable = true;
    LockImg->setActive(false);
    // An impossible count leaves the star row and the animation as they were; the lock is already
    // gone by then.
    if (stars < 0 || stars > 3) return;
    star->setEarned(stars);
    // A level still to be won invites the tap; swelling, it is drawn afresh rather than from a picture of itself.
    if (auto* idle = object().get<ui::Idle>()) idle->setEnabled(stars == 0);
    if (auto* still = object().get<ui::Snapshot>()) still->setEnabled(stars != 0 || !object().get<ui::Idle>());
}

} // namespace kb
