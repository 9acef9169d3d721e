/*
 * Collects a message, an age group and a gender, posts them, and reports to analytics what became
 * of the form. feedback checks the connection and passes the text to sendfeedback, which builds
 * the fields and starts startupdating as a detached routine. The handle kept in posting_ lets
 * onUpdate lock the submit button until that routine ends. The text is cleared on delivery or when
 * the panel closes, so a failed post leaves it in an open form.
 */
#include "game/shell/menus/feedback_form.hpp"

#include "engine/core/strings.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_input.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/constants.hpp"
#include "game/data/screens.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/ga_helper.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/back_key.hpp"
#include "platform/device.hpp"

namespace kb {
namespace {

constexpr float kLockedOpacity = 0.25f;

// In the order of the drop-downs' options.
constexpr const char* kGenderCodes[] = {"X", "F", "M"};
// Position 0 matches the "Choose" option, so an untouched drop-down is sent as "NONE", and 2 is
// "13-16". Reordering the options in onStart means reordering these codes too.
constexpr const char* kAgeCodes[] = {"NONE", "Below13", "13-16", "17-20", "Above21"};

struct DeviceFamily {
    std::string_view identifiers;
    std::string_view name;
};

// Identifiers in one entry are separated by single spaces, because GetSimplifiedDeviceName splits
// them there.
constexpr DeviceFamily kDeviceFamilies[] = {
    {"iPad1,1", "ipad 1"},
    {"iPad2,1 iPad2,2 iPad2,3 iPad2,4", "ipad 2"},
    {"iPad3,1 iPad3,2 iPad3,3", "ipad 3"},
    {"iPad3,4 iPad3,5 iPad3,6", "ipad 4"},
    {"iPad4,1 iPad4,2 iPad4,3", "ipad air"},
    {"iPad5,3 iPad5,4", "ipad air 2"},
    {"iPad6,7 iPad6,8", "ipad pro 12.9inch"},
    {"iPad6,3 iPad6,4", "ipad pro 9.7inch"},
    {"iPad2,5 iPad2,6 iPad2,7", "ipad mini"},
    {"iPad4,4 iPad4,5 iPad4,6", "ipad mini 2"},
    {"iPad4,7 iPad4,8 iPad4,9", "ipad mini 3"},
    {"iPad5,1 iPad5,2", "ipad mini 4"},
    {"iPhone1,1", "iphone"},
    {"iPhone1,2", "iphone 3g"},
    {"iPhone2,1", "iphone 3gs"},
    {"iPhone3,1 iPhone3,2 iPhone3,3", "iphone 4"},
    {"iPhone4,1", "iphone 4s"},
    {"iPhone5,1 iPhone5,2", "iphone 5"},
    {"iPhone5,3 iPhone5,4", "iphone 5c"},
    {"iPhone6,1 iPhone6,2", "iphone 5s"},
    {"iPhone7,2", "iphone 6"},
    {"iPhone7,1", "iphone 6 plus"},
    {"iPhone8,1", "iphone 6s"},
    {"iPhone8,2", "iphone 6s plus"},
    {"iPhone8,4", "iphone se"},
    {"iPod1,1", "ipod touch"},
    {"iPod2,1", "ipod touch 2g"},
    {"iPod3,1", "ipod touch 3g"},
    {"iPod4,1", "ipod touch 4g"},
    {"iPod5,1", "ipod touch 5g"},
    {"iPod7,1", "ipod touch 6g"},
};

// An index outside the list falls back to the first code: for the three genders, both -1 and 3
// give "X". The list must not be empty.
std::string codeAt(std::span<const char* const> codes, int index) {
    return codes[index >= 0 && index < std::ssize(codes) ? index : 0];
}

// When no level is running, the number comes from a default RunningLevel.
void reportFeedback(const std::string& action) {
    AnalyticsEvent("feedback")
        .add("content_name", ZivGameConstants::GetCurrentChapterName())
        .add("level", links::runningLevel().value_or(links::RunningLevel{}).number)
        .source("endscreen")
        .action(action)
        .send();
}

} // namespace

void FeedbackScript::onAwake() {
    feedbackScript = this;
    ZivBackButtonHelper::hides(BackLayer::FeedbackForm, *this, object());
}

void FeedbackScript::onStart() {
    gender->setOptions({"FeedbackScreen.Choose.Text", "FeedbackScreen.Girl.Text", "FeedbackScreen.Boy.Text"});
    age->setOptions({"FeedbackScreen.Choose.Text", ui::plain("< 13"), ui::plain("13 - 16"), ui::plain("17 - 20"),
                     ui::plain("> 21")});
}

void FeedbackScript::onUpdate() {
    const bool hasOneKey = ui::hasLetter(feedbackText->text());
    // Submitting needs a letter in the text and no post under way, which keeps a second press from
    // sending the message twice.
    submitButton->interactable = hasOneKey && !posting_.running();
    const float opacity = submitButton->interactable ? 1 : kLockedOpacity;
    // The button's image may be absent, but its label is used unchecked below and has to be set.
    if (auto* face = submitButton->object().getInChildren<ui::Image>()) face->color.a = opacity;
    SubmitButtonText->color = kBlack.withAlpha(opacity);
}

std::string FeedbackScript::GetGender() const { return codeAt(kGenderCodes, gender->value()); }
std::string FeedbackScript::GetAge() const { return codeAt(kAgeCodes, age->value()); }

void FeedbackScript::feedback() {
    // Stopping here keeps the text and both choices, so the player can submit again once online.
    if (!platform::device().online()) return ZivGameConstants::ShowNoInternetPopup();
    GAHelper::LogEvent("feedback", "gender", GetGender());
    GAHelper::LogEvent("feedback", "age", GetAge());
    sendfeedback(feedbackText->text(), ZivGameConstants::game_Id);
    // The choices are reset after sendfeedback, which reads both drop-downs while it builds the
    // fields. Resetting them earlier would post "X" and "NONE".
    gender->setValue(0);
    age->setValue(0);
}

void FeedbackScript::sendfeedback(const std::string& message, const std::string& gameid) {
    const platform::FormFields fields = {{"game_id", gameid},
                                         {"feedback", message},
                                         {"age_group", GetAge()},
                                         {"gender", GetGender()},
                                         {"v", "8"},
                                         {"device", platform::device().model()}};
    // The routine gets a reference to the form and the request itself, so it can finish without
    // the form.
    posting_ = runDetached(startupdating(this, platform::http().postForm(uploadurl, fields)));
}

Routine FeedbackScript::startupdating(Ref<FeedbackScript> form, platform::HttpRequest request) {
    co_await request.finished();
    // Reported before the form is checked, so a delivered message is counted even if the form has
    // gone in the meantime.
    if (request.ok()) reportFeedback("submit");
    // The form may have been destroyed during the wait, for instance with its scene, so nothing
    // below may run without this check.
    if (!form) co_return;
    if (request.ok()) {
        form->feedbackText->setText({});
        // Listeners are told even if the panel was hidden while the post was running.
        form->delivered.raise();
    } else if (form->activeAndEnabled()) {
        ZivGameConstants::ShowNoInternetPopup();
    }
}

void FeedbackScript::HideFeedBackPanel() {
    GAHelper::LogEvent("feedback", "later");
    reportFeedback("later");
    OnOkButton();
}

void FeedbackScript::OnOkButton() {
    object().setActive(false);
    // The drop-downs keep their values here, unlike after a submit.
    feedbackText->setText({});
}

std::string FeedbackScript::GetSimplifiedDeviceName(std::string_view model) {
    for (const auto& [identifiers, name] : kDeviceFamilies)
        if (std::ranges::count(split(identifiers, ' '), model)) return std::string(name);
    return "unknown";
}

} // namespace kb
