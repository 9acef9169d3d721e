#pragma once

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/links.hpp"
#include "game/data/saved.hpp"

#include <array>
#include <optional>
#include <string>

namespace kb {

/// The index of the open world's toast shown last, 1 to 4; absent until the first.
inline constexpr Saved<int> freedriveToast{"freedriveToast", 0};
/// The same on the safari map, 5 to 7.
inline constexpr Saved<int> safariToast{"safariToast", 0};

/// One notification about an event, over the driving view: it rises into place, and goes after a few seconds.
class SpecialEventToast : public Component {
public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kShownSeconds = 5;
    /// How far below its place the card rises from, clear of the buttons along the top of the HUD.
    static constexpr float kRise = 40;

    /// The name of its event kind in the reports of its showing and its tap.
    std::string eventType;

private:
    void onEnable() override;
    Routine showForAWhile();

    /// Where the card rests while shown, as its layout put it.
    std::optional<Vec2> home_;
};

/// Each time its object is enabled, in free drive or on the safari map, shows the next of that map's toasts about
/// an event kind.
class ToastManager : public Component {
public:
    static constexpr int kCount = 8;
    /// The analytics name of each toast's event kind, filled with the toasts as the kinds' toasts are made.
    std::array<std::string, kCount> eventTypesForToast;

    /// Whether the park's round of toasts starts past its first, as the combo event has it once its grand prize is
    /// won; it fills this when it is linked.
    static inline Link<bool()> parkRoundSkipsFirst{"ToastManager::parkRoundSkipsFirst"};

    /// One per index; entry 0 is never shown, and an entry is empty while its kind cannot be played.
    std::array<Ref<Object>, kCount> toasts;

    /// The index that follows the saved one on the map being driven, or 0 on another.
    static int nextIndex();

private:
    void onEnable() override;
};

/// A tap on a toast's Play now, before its event is offered: the tap reported, from the toast, the toasts put away
/// and the car stopped.
void tapPlayNowOnToast();

} // namespace kb
