/*
 * Builds a dialog on an object of its own, with a button for each choice. Choosing one destroys
 * that object and then runs the choice's callback.
 */
#include "platform/local/system_sheet.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/ui.hpp"
#include "platform/local/game_cover.hpp"

namespace kb::platform {
namespace {

struct SystemSheet : Component {
    void choose(const std::function<void()>& onChosen) {
        object().destroy();
        // A choice without a callback merely closes the sheet.
        if (onChosen) onChosen();
    }

    GameCover cover;
};

} // namespace

void showSystemSheet(const ui::Caption& title, const ui::Caption& message, std::vector<SheetChoice> choices) {
    Object& root = Object::create("SystemSheet");
    // Otherwise a scene change would take the open sheet, and its unanswered choice, with it.
    SceneManager::keepAcrossLoads(root);
    auto& sheet = root.add<SystemSheet>();

    ui::Nodes buttons;
    for (const SheetChoice& choice : choices) {
        // Compares addresses, so only the last element is highlighted, even among identical
        // choices. With no choices the loop body never runs, and back() is not called.
        const Color color = &choice == &choices.back() ? ui::theme::kSky : ui::theme::kMutedInk;
        const ui::Caption words = choice.words.empty() ? ui::plain(choice.label) : choice.words;
        const ui::Node button = ui::button(choice.label, words, {}, color);
        buttons.push_back(
            (choice.onBack ? button.keys({Key::Escape}) : button).onTap(sheet, &SystemSheet::choose, choice.onChosen));
    }
    const ui::Node card = ui::paperCard({ui::heading(title), ui::paragraph(message), ui::row(buttons)});
    ui::screen(root, {ui::scrim(), card.padding(36).spacing(24).popIn()}, ui::Order::System);
}

} // namespace kb::platform
