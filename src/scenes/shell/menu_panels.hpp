#pragma once

#include "engine/ui/node.hpp"

// Dialogs of the shell that other screens hold. Each starts hidden: bind it to a `Ref<Object>` and activate it.
namespace kb::scenes {

/// Has a `LanguageSelection`. Closing it reloads "Settings".
ui::Node languagePanel();
/// Has a `FeedbackScript`. Put the screen's no-internet popup after it.
ui::Node feedbackPanel();

} // namespace kb::scenes
