#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"

namespace kb {

/// An older new-car notice kept in a scene: later, or the garage.
class NewCarUnlocked : public Component {
public:
    static inline Ref<NewCarUnlocked> instance;
    Ref<Object> popup1;
    Ref<Object> popup2;

    void OK();
    void TryNow();

private:
    void onAwake() override;
    void onStart() override;
};

/// An older new-chapter notice kept in a scene: later, or the home screen.
class NewChapterUnlocked : public Component {
public:
    void Later();
    void ViewNow();
};

} // namespace kb
