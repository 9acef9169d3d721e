#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"

namespace kb {

/// On the instructor's notice: reports to analytics each showing that lasts a second.
class NotificationPanel : public Component {
public:
    Ref<ui::Text> notifText;

private:
    void onEnable() override;
    void onDisable() override { pending_.stop(); }
    Routine reportShown();

    RoutineHandle pending_;
};

} // namespace kb
