/*
 * Holds a constant table with one row for each kind of option, so that buying, video and reporting
 * code can work from a row instead of branching on the kind. A row joins report words with
 * pointers to members, which a caller applies to a car's properties or to the customisation on
 * show. `optionKind` finds the row, `kindName` gives the kind's upper-case name, and `sourceText`
 * turns a row's `OptionSource` into the word to report at that moment. The table never changes;
 * only the scene and the level-end screen affect a result.
 */
#include "game/garage/customisation/option_kinds.hpp"

#include "engine/core/scene.hpp"
#include "game/garage/garage_links.hpp"

namespace kb {
namespace {

using Car = _DynamicCarProperties;
using Kind = CustomiseOptions;
using enum OptionSource;
using Self = CarCustomisation;

// Rows are found by `kind`, so their order is free, but the designated initialisers inside a row
// must follow the order of the fields in `OptionKind`. The words are not regular and can't be
// derived from one another: the spoilers' item type is "spoilers" but their store source is
// "spoiler", and the police decals buy with "police_decal_no" but report video attempts with
// "decal_no" and "decals". A new kind needs a row here before `optionKind` can find it.
constexpr OptionKind kKinds[] = {
    {.kind = Kind::COLORS,
     .unlockName = "",
     .videoName = "Color",
     .adFillName = "Color",
     .prices = &Car::_ColorPallettePricing,
     .selected = &Self::selectedColorNumber,
     .selectedEvent = &Self::ColorSelected,
     .put = &Self::SetColorMaterial,
     .parameter = "color_no",
     .itemType = "color",
     .source = Catalogue,
     .shortType = "color",
     .shortSource = ByLevelEndScreen,
     .storeSource = "color",
     .numberFirst = false,
     .placement = "color_video",
     .hasLevelEndPlacement = true,
     .videoSource = ByLevelEndScreen,
     .attemptParameter = "color_no",
     .attemptItemType = "color",
     .unlockSource = AsAsked,
     .noVideoWord = "color"},
    {.kind = Kind::DECALS,
     .unlockName = "DECALS",
     .videoName = "Decal",
     .adFillName = "Decal",
     .prices = &Car::_DecalsPricing,
     .selected = &Self::selectedDecalNumber,
     .selectedEvent = &Self::DecalSelected,
     .put = &Self::SetDecalMaterial,
     .parameter = "decal_no",
     .itemType = "decals",
     .source = ByScene,
     .shortType = "decals",
     .shortSource = ByLevelEndScreen,
     .storeSource = "decals",
     .numberFirst = false,
     .placement = "decals_video",
     .hasLevelEndPlacement = true,
     .videoSource = ByScene,
     .attemptParameter = "decal_no",
     .attemptItemType = "decals",
     .unlockSource = ByScene,
     .noVideoWord = "decal"},
    {.kind = Kind::RIMS,
     .unlockName = "RIMS",
     .videoName = "Rim",
     .adFillName = "Rim",
     .prices = &Car::_RimPricing,
     .selected = &Self::selectedRimNumber,
     .selectedEvent = &Self::RimSelected,
     .put = &Self::SetRims,
     .parameter = "rims_no",
     .itemType = "rims",
     .source = Catalogue,
     .shortType = "rims",
     .shortSource = Garage,
     .storeSource = "rims",
     .numberFirst = true,
     .placement = "rims_video",
     .hasLevelEndPlacement = false,
     .videoSource = Catalogue,
     .attemptParameter = "rims_no",
     .attemptItemType = "rims",
     .unlockSource = Catalogue,
     .noVideoWord = "rim"},
    {.kind = Kind::SPOILERS,
     .unlockName = "SPOILERS",
     .videoName = "Spoiler",
     .adFillName = "Spoiler",
     .prices = &Car::_SpoilerPricing,
     .selected = &Self::selectedSpoilerNumber,
     .selectedEvent = &Self::SpoilerSelected,
     .put = &Self::SetSpoiler,
     .parameter = "spoiler_no",
     .itemType = "spoilers",
     .source = Catalogue,
     .shortType = "spoilers",
     .shortSource = Garage,
     .storeSource = "spoiler",
     .numberFirst = true,
     .placement = "spoiler_video",
     .hasLevelEndPlacement = false,
     .videoSource = Catalogue,
     .attemptParameter = "spoiler_no",
     .attemptItemType = "spoilers",
     .unlockSource = Catalogue,
     .noVideoWord = "spoiler"},
    {.kind = Kind::NEONS,
     .unlockName = "NEONS",
     .videoName = "Neon",
     .adFillName = "Neon",
     .prices = &Car::_NeonPricing,
     .selected = &Self::selectedNeonNumber,
     .selectedEvent = &Self::NeonSelected,
     .put = &Self::SetNeonLights,
     .parameter = "neon_no",
     .itemType = "neonlight",
     .source = ByScene,
     .shortType = "neonlight",
     .shortSource = ByLevelEndScreen,
     .storeSource = "neon",
     .numberFirst = false,
     .placement = "neonlight_video",
     .hasLevelEndPlacement = true,
     .videoSource = ByScene,
     .attemptParameter = "neon_no",
     .attemptItemType = "neonlight",
     .unlockSource = ByScene,
     .noVideoWord = "neon"},
    {.kind = Kind::POLICE_DECAL,
     .unlockName = "POLICE_DECAL",
     .videoName = "PoliceDecal",
     .adFillName = "Police_Decal",
     .prices = &Car::_PoliceDecalPricing,
     .selected = &Self::selectedPoliceDecalNumber,
     .selectedEvent = &Self::PoliceDecalSelected,
     .put = &Self::SetPoliceDecalMaterial,
     .parameter = "police_decal_no",
     .itemType = "police_decals",
     .source = ByScene,
     .shortType = "police_decals",
     .shortSource = ByLevelEndScreen,
     .storeSource = "police_decals",
     .numberFirst = false,
     .placement = "police_decals_video",
     .hasLevelEndPlacement = true,
     .videoSource = ByScene,
     .attemptParameter = "decal_no",
     .attemptItemType = "decals",
     .unlockSource = ByScene,
     .noVideoWord = "police_decal"},
};

} // namespace

// The pointer leads into the static table, so it stays valid and must not be freed. Callers have
// to test it for null before using a row, as `showGarageCustomisationPriceOptions` does.
const OptionKind* optionKind(CustomiseOptions kind) {
    const auto* row = std::ranges::find(kKinds, kind, &OptionKind::kind);
    return row == std::end(kKinds) ? nullptr : row;
}

std::string_view kindName(CustomiseOptions kind) {
    // Answered ahead of the table because the row for paint has an empty `unlockName`; without
    // this line paint would be reported with no name. The other five take their name from the row,
    // so `DECALS` gives "DECALS".
    if (kind == Kind::COLORS) return "COLORS";
    const OptionKind* row = optionKind(kind);
    return row ? row->unlockName : "";
}

// `forVideo` matters for `ByLevelEndScreen` alone. For example, the rims' `source` is `Catalogue`
// and gives "catalogue" in either flow, while the decals' `shortSource` gives "garage" for coins
// when the level-end screen is down.
std::string sourceText(OptionSource source, bool forVideo) {
    switch (source) {
    case Catalogue: return "catalogue";
    case Garage: return "garage";
    case ByScene: {
        const std::string& scene = SceneManager::active().name();
        // The names are compared exactly, so renaming either scene would turn its reports' source
        // into an empty string.
        return scene == "GameOver" ? "levelend" : scene == "Garage" ? "catalogue" : "";
    }
    // Asks about the screen itself and not the scene, so the answer can differ from `ByScene`
    // while the same scene is active.
    case ByLevelEndScreen: return links::isLevelEndScreenUp() ? "levelend" : forVideo ? "catalogue" : "garage";
    // The word isn't known here: the caller has to keep the source its request came with, and gets
    // an empty string if it asks for this one.
    case AsAsked: break;
    }
    return "";
}

} // namespace kb
