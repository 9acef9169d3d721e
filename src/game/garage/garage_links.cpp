#include "game/garage/garage_links.hpp"

#include "game/garage/customisation/police_decal_names.hpp"
#include "game/services/service_links.hpp"

namespace kb {

namespace links {
Link<bool()> isLevelEndScreenUp;
Link<bool()> isDecalUpsellUp;
Link<bool()> isNeonUpsellUp;
} // namespace links

void linkGarage() { links::policeDecalName = policeDecalName; }

} // namespace kb
