#pragma once

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"

#include <optional>

namespace kb {

/// Fetches the remote tuning values and applies them, once a run. When the fetch fails, the saved
/// or built-in values stand.
class ZivFirebaseRemoteConfig : public Component {
public:
    static inline Ref<ZivFirebaseRemoteConfig> instance;

    /// The fetch has been asked for.
    static inline Event<> OnFirebaseRemoteDataFetched;
    /// The values are in place. Raised once: see `ZivGameConstants::isRemoteConfigDataReady` first.
    static inline Event<> OnFirebaseRemoteDataFetchedCompleted;

    /// The activated value of one key; nothing when it is not a number.
    static std::optional<int> FetchInt(const std::string& key);
    static std::optional<float> FetchFloat(const std::string& key);
    static std::string FetchString(const std::string& key);

private:
    void onAwake() override;
    void onStart() override;

    void InitialiseRemoteConfig();
    void FetchValues();
    void FetchComplete(bool succeeded);
    void TrySetValsOnce();
    void applyValues();

    bool valsFetched_ = false;
};

} // namespace kb
