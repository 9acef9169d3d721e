#pragma once

#include "engine/core/color.hpp"

namespace kb::art {

enum class Physique { Child, Woman, Man };
enum class HairStyle { Short, Quiff, Curly, Balding, Bob, Long, Ponytail, Pigtails, Bun };
enum class Whiskers { None, Moustache, Beard };
enum class Glasses { None, Clear, Dark };
/// A `Stocking` cap is soft and pointed, its tip flopping back over a fur band, with a bobble at the end.
enum class Hat { None, Cap, Brimmed, Stocking };
/// A `Vest` is worn over a shirt whose sleeves show.
enum class Top { TShirt, Jumper, Vest, Jacket };
enum class Bottom { Trousers, Shorts, Skirt };
enum class Expression { Happy, Sad, Stern };

/// Everything that tells one person from another.
struct Look {
    Physique physique = Physique::Man;
    Color skin = Color::hex(0xF2C29B);
    HairStyle hairStyle = HairStyle::Short;
    Color hair = Color::hex(0x4A2F1E);
    Whiskers whiskers = Whiskers::None;
    Glasses glasses = Glasses::None;
    Hat hat = Hat::None;
    Top top = Top::TShirt;
    Color topColor = Color::hex(0x3BA7F0);
    Bottom bottom = Bottom::Trousers;
    Color bottomColor = Color::hex(0x2C3E66);
    /// Of the tie, the hat and the hair bands.
    Color accent = Color::hex(0xE5484D);
    bool hasTie = false;
    bool hasBackpack = false;
    /// White fur at the hem, the cuffs and down the front of a jacket.
    bool hasFurTrim = false;
    Expression expression = Expression::Happy;
};

/// How closely a person will be seen.
enum class Detail {
    Crowd,  ///< across a street: 5 draw calls, stiff knees and elbows
    Near,   ///< beside the bus: 10 draw calls
    CloseUp ///< filling the screen
};

/// Picks the number for a level of detail.
constexpr int byDetail(Detail detail, int crowd, int near, int closeUp) {
    return detail == Detail::Crowd ? crowd : detail == Detail::Near ? near : closeUp;
}

} // namespace kb::art
