#pragma once

#include "engine/core/component.hpp"
#include "engine/core/json.hpp"

namespace kb {

/// Where one cross-promotion creative is kept: three saved texts, and a picture or a video.
struct CreativeSlot {
    /// Each is followed by the slot's number.
    static constexpr std::string_view kKeyPrefixes[] = {"quillo_image_url", "quillo_click_url", "quillo_campaign"};

    int number = 0;

    std::string imageUrlKey() const { return keyOf(kKeyPrefixes[0]); }
    std::string clickUrlKey() const { return keyOf(kKeyPrefixes[1]); }
    std::string campaignKey() const { return keyOf(kKeyPrefixes[2]); }
    std::string keyOf(std::string_view prefix) const { return std::string(prefix) + std::to_string(number); }
    /// A PNG.
    std::string picturePath() const;
    std::string videoPath() const;
};

/// Once a run, downloads the creatives of the remote cross-promotion list that it doesn't have, and drops those
/// that the list no longer holds.
class ZivQuillocaching : public Component {
public:
    static inline Ref<ZivQuillocaching> quillo;
    /// At least one slot is up to date.
    static inline bool quilloLoaded = false;

    void CheckForQuillo();

private:
    void onAwake() override;
    void onStart() override;

    Routine FatchDynamicquillo();
    Routine cache(CreativeSlot slot, Json entry, int entryCount);
};

} // namespace kb
