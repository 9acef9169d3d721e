#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kb::platform {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

constexpr std::string_view nameOf(ConsentStatus status) {
    constexpr std::string_view kNames[] = {"Unknown", "NotRequired", "Required", "Obtained"};
    return kNames[static_cast<int>(status)];
}

struct ConsentError {
    int code = 0;
    std::string message;
};

struct ConsentRequest {
    bool underAgeOfConsent = false;
    /// The debug geography applies only on the device with this id, in upper case.
    std::string testDeviceId;
    bool debugGeographyEea = false;
};

/// The service that asks the player, where the law requires it, whether ads may use personal data.
/// Callbacks run on the main thread, on a later frame.
class Consent {
public:
    using Done = std::function<void(const std::optional<ConsentError>&)>;

    virtual ~Consent() = default;

    virtual void update(const ConsentRequest& request, Done done) = 0;
    /// `done` runs when the form is dismissed, and also when none was needed.
    virtual void showFormIfRequired(Done done) = 0;

    virtual ConsentStatus status() const = 0;
    virtual bool canRequestAds() const = 0;
    /// The stored "IABTCF_AddtlConsent" entry: "2~<consented ids>~dv.<disclosed ids>", or empty.
    virtual std::string additionalConsent() const = 0;
    /// Forgets the stored answer, so that the next update asks again.
    virtual void reset() = 0;
};

Consent& consent();

} // namespace kb::platform
