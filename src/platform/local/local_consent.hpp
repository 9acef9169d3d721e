#pragma once

#include "platform/consent.hpp"

namespace kb::platform {

class Device;
class Replies;

/// Takes the player to be outside the European Economic Area, where no form is needed, unless the
/// request's debug geography says otherwise. It remembers the answer in the profile.
class LocalConsent final : public Consent {
public:
    LocalConsent(const Device& device, Replies& replies);

    void update(const ConsentRequest& request, Done done) override;
    void showFormIfRequired(Done done) override;
    ConsentStatus status() const override { return status_; }
    bool canRequestAds() const override;
    std::string additionalConsent() const override { return additionalConsent_; }
    void reset() override;

    /// Requests then go unanswered for good.
    void setUnresponsive(bool unresponsive) { unresponsive_ = unresponsive; }

private:
    void record(bool consented);

    const Device& device_;
    Replies& replies_;
    std::string path_;
    std::string additionalConsent_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool unresponsive_ = false;
};

} // namespace kb::platform
