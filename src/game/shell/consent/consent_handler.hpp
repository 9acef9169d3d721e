#pragma once

#include "engine/core/component.hpp"
#include "game/data/saved.hpp"
#include "platform/consent.hpp"

namespace kb {

using ConsentResult = platform::ConsentStatus;

/// Asks the consent service whether ads may use personal data. It never holds the game up: every
/// failure is reported as `NotRequired`.
class GoogleCMPHandler : public Component {
public:
    using Callback = std::function<void(ConsentResult)>;

    static constexpr Saved<bool> USE_DEBUG_MODE{"USE_DEBUG_MODE_2024", false, Flush::Later};
    static constexpr Saved<bool> IS_DEBUG_GEGOGRAPHY_EEA_ON{"GOOGLE_CMP_DEBUG_GEOGRAPHY", false, Flush::Later};

    /// Ads may use personal data.
    static inline bool cmpConsent = true;
    /// A second listener, told every result with its message.
    static inline std::function<void(ConsentResult, const std::string&)> OnConsentInfoUpdateCallbackEvent;

    /// Made on first use, and kept across scenes.
    static GoogleCMPHandler& Instance();
    static void ForceSetConsent(bool enable) { cmpConsent = enable; }
    static std::string Get_IABTCF_AddtlConsent();
    /// Whether an Additional Consent string lists our ad-mediation provider as consented.
    static bool ContainAddtlConsentString(std::string_view text);

    /// `callback` hears `Unknown` or `Required` if a form comes first, then the final status.
    void SendRequest(Callback callback);

private:
    static inline Ref<GoogleCMPHandler> instance;

    void OnConsentInfoUpdated(const std::optional<platform::ConsentError>& error);
    void onFormDismissed(const std::optional<platform::ConsentError>& error);
    void fail(std::string_view step, const platform::ConsentError& error);
    void report(ConsentResult result, const std::string& message = {}) const;

    Callback onConsentCallbackEvent;
};

} // namespace kb
