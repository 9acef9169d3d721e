#pragma once

#include "engine/core/component.hpp"
#include "game/data/saved.hpp"

namespace kb {

/// Reports the start to analytics and downloads the older document of tuning values. Where it and
/// remote tuning share a value, the later one wins.
class ZivDynamic : public Component {
public:
    static inline Ref<ZivDynamic> instance;

    /// Raised at start-up, and by the screens that start a drive.
    static constexpr Saved<int> session_count{"session_count", 0};

    /// Puts the chapter prices back to the shipped ones.
    static void LoadDefaultValues();
    Routine LoadDynamicData();
    /// Applies a downloaded document, skipping whatever it cannot read.
    static void applyDocument(const std::string& text);

private:
    void onAwake() override;
    void onStart() override;
};

} // namespace kb
