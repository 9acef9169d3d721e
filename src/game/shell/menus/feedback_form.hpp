#pragma once

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/ui/fwd.hpp"
#include "platform/http.hpp"

namespace kb {

/// The feedback form, which posts the player's message to our server. Its object is the panel.
class FeedbackScript : public Component {
public:
    static inline Ref<FeedbackScript> feedbackScript;

    std::string uploadurl = "/feedback/submit";
    Ref<ui::TextInput> feedbackText;
    Ref<ui::Button> submitButton;
    Ref<ui::Text> SubmitButtonText;
    Ref<ui::Dropdown> age;
    Ref<ui::Dropdown> gender;
    /// The server has taken a message.
    Event<> delivered;

    /// Submit.
    void feedback();
    void sendfeedback(const std::string& message, const std::string& gameid);
    /// Later.
    void HideFeedBackPanel();
    void OnOkButton();

    std::string GetGender() const;
    std::string GetAge() const;
    /// "iPhone7,2" is "iphone 6"; what it doesn't know is "unknown".
    static std::string GetSimplifiedDeviceName(std::string_view model);

private:
    void onAwake() override;
    void onStart() override;
    void onUpdate() override;

    /// Goes on after the panel has closed.
    static Routine startupdating(Ref<FeedbackScript> form, platform::HttpRequest request);

    RoutineHandle posting_;
};

} // namespace kb
