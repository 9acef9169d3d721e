#include "scenes/events/combo/combo_event.hpp"

#include "engine/core/scene.hpp"
#include "game/events/combo/combo_event_manager.hpp"

namespace kb::scenes {

void registerComboEventScenes() { linkComboEvent(); }

void addComboEventObjects(Scene& scene) { scene.add("ComboEventManager").add<ComboEventManager>(); }

} // namespace kb::scenes
