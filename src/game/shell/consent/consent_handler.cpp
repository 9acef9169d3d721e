/*
 * Carries one consent request from the question to the final answer. `SendRequest` stores the
 * caller's callback and starts an update; its reply enters `OnConsentInfoUpdated`, which has the
 * form shown if one is required, and the form's end enters `onFormDismissed`. An error at either
 * step goes to `fail` instead. Results leave through `report`, which tells both listeners. The
 * static `cmpConsent` is settled before the final report, so a listener can read it from inside
 * its callback.
 */
#include "game/shell/consent/consent_handler.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "platform/device.hpp"

namespace kb {
namespace {

constexpr std::string_view DEBUG_TAG = "[GoogleCMPHandler]:";
constexpr std::string_view kMediationProviderId = "2878";

std::string_view statusName() { return platform::nameOf(platform::consent().status()); }

platform::ConsentRequest makeRequest() {
    // The switch is a saved value read at run time. While it is off, the request stays empty and
    // no device id is sent along.
    if (!GoogleCMPHandler::USE_DEBUG_MODE) return {};
    const platform::ConsentRequest request{.testDeviceId = toUpper(platform::device().uniqueId()),
                                           .debugGeographyEea = GoogleCMPHandler::IS_DEBUG_GEGOGRAPHY_EEA_ON};
    Log::info("{} GetConsentDebugSettings deviceId = {} :: DebugGeography = {}", DEBUG_TAG, request.testDeviceId,
              request.debugGeographyEea ? "EEA" : "Disabled");
    return request;
}

// The tests run from the broadest to the narrowest. If ads may not be requested at all, the answer
// is no. If no consent is required, it is yes without reading the string. Otherwise the stored
// string must list the provider.
bool storedAnswerAllowsPersonalisedAds() {
    if (!platform::consent().canRequestAds()) return false;
    Log::info("{} ConsentStatus => {}", DEBUG_TAG, statusName());
    return platform::consent().status() == ConsentResult::NotRequired ||
           GoogleCMPHandler::ContainAddtlConsentString(GoogleCMPHandler::Get_IABTCF_AddtlConsent());
}

} // namespace

GoogleCMPHandler& GoogleCMPHandler::Instance() {
    if (!instance) {
        instance = Object::create("GoogleCMPHandler").add<GoogleCMPHandler>();
        SceneManager::keepAcrossLoads(instance->object());
    }
    return *instance;
}

std::string GoogleCMPHandler::Get_IABTCF_AddtlConsent() {
    std::string stored = platform::consent().additionalConsent();
    Log::info("{}IABTCF_AddtlConsent = {}", DEBUG_TAG, stored);
    return stored;
}

bool GoogleCMPHandler::ContainAddtlConsentString(std::string_view text) {
    // "<version>~<consented ids>", and in version 2 also "~dv.<disclosed ids>".
    const std::vector<std::string> sections = split(text, '~');
    if (sections.size() < 2 || (sections[0] != "1" && sections[0] != "2")) return false;
    // Whole ids are compared, and in the first list alone. "2~2878.89~dv.70" splits into "2",
    // "2878.89" and "dv.70" and gives true; "2~89~dv.2878" gives false, since a disclosed id is
    // not a consented one, and "1~12878" gives false too.
    return std::ranges::count(split(sections[1], '.'), kMediationProviderId) > 0;
}

void GoogleCMPHandler::SendRequest(Callback callback) {
    // A second request replaces the callback of one still running, whose remaining results then go
    // to the new callback.
    onConsentCallbackEvent = std::move(callback);
    const platform::ConsentRequest request = makeRequest();
    Log::info("{} SendRequest", DEBUG_TAG);
    // The lambda captures nothing and looks up the singleton when the reply arrives, so it holds
    // no pointer to this object.
    platform::consent().update(request, [](const auto& error) { Instance().OnConsentInfoUpdated(error); });
}

void GoogleCMPHandler::OnConsentInfoUpdated(const std::optional<platform::ConsentError>& error) {
    if (error) return fail("OnConsentInfoUpdated", *error);
    Log::info("{} ConsentStatus = {}", DEBUG_TAG, statusName());
    const ConsentResult status = platform::consent().status();
    // An interim report, which lets the caller react before a form covers the game. Other statuses
    // wait for `onFormDismissed`, so they are not told twice.
    if (status == ConsentResult::Unknown || status == ConsentResult::Required) report(status);
    platform::consent().showFormIfRequired([](const auto& formError) { Instance().onFormDismissed(formError); });
}

void GoogleCMPHandler::onFormDismissed(const std::optional<platform::ConsentError>& error) {
    if (error) return fail("LoadAndShowConsentFormIfRequired", *error);
    Log::info("{} ConsentStatus == {}", DEBUG_TAG, statusName());
    // Must come before the report, or listeners would read the permission from before the form.
    cmpConsent = storedAnswerAllowsPersonalisedAds();
    report(platform::consent().status());
}

void GoogleCMPHandler::fail(std::string_view step, const platform::ConsentError& error) {
    // Being offline is the usual cause, which is no defect of the game's.
    Log::warn("{} {} :: Error Code = {} :: Message = {}", DEBUG_TAG, step, error.code, error.message);
    // A refusal given on an earlier day still stands.
    if (platform::consent().status() == ConsentResult::Obtained) cmpConsent = storedAnswerAllowsPersonalisedAds();
    // The real status is not passed on here. The error's text reaches just the second listener, as
    // the first takes no message.
    report(ConsentResult::NotRequired, error.message);
}

void GoogleCMPHandler::report(ConsentResult result, const std::string& message) const {
    if (onConsentCallbackEvent) onConsentCallbackEvent(result);
    if (OnConsentInfoUpdateCallbackEvent) OnConsentInfoUpdateCallbackEvent(result, message);
}

} // namespace kb
