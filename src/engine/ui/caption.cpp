/*
 * Turns captions into words through one translator shared by the whole program, and counts its
 * replacements so that a holder of translated words can tell when they are stale.
 */
#include "engine/ui/caption.hpp"

namespace kb::ui {
namespace {

Translator currentTranslator;
int version = 0;

} // namespace

std::string Caption::words() const {
    return isKey && !value.empty() && currentTranslator ? currentTranslator(value, arguments) : value;
}

Caption plain(std::string words) {
    Caption caption(std::move(words));
    caption.isKey = false;
    return caption;
}

void setTranslator(Translator translator) {
    currentTranslator = std::move(translator);
    ++version;
}

int translationVersion() { return version; }

} // namespace kb::ui
