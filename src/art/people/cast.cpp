/*
 * Describes how the game's characters look, as `Look` values for other code to draw. Named
 * characters are fixed descriptions. Numbered ones come from `someone`, which derives skin, hair
 * and clothes partly from the number and partly from a generator seeded by it, so a number gives
 * the same person each time; `pupil`, `teacher`, `vip` and `townsperson` then overwrite what marks
 * their group. The random draws are taken in sequence, so adding, removing or moving one changes
 * the people that follow from it.
 */
#include "art/people/cast.hpp"

#include "engine/core/random.hpp"

namespace kb::art::cast {
namespace {

constexpr Color kFair = Color::hex(0xFCCDA8);
constexpr Color kPeach = Color::hex(0xF4B88A);
constexpr Color kTan = Color::hex(0xD99E6E);
constexpr Color kBrown = Color::hex(0xB0754A);
constexpr Color kDeep = Color::hex(0x935E3E);
// Lighter and darker skins take turns, so that neighbours in a row differ clearly.
constexpr Color kSkins[] = {kFair, kBrown, kPeach, kDeep, kTan};

constexpr Color kRaven = Color::hex(0x2B2226);
constexpr Color kChestnut = Color::hex(0x603A22);
constexpr Color kGinger = Color::hex(0xC8582A);
constexpr Color kBlond = Color::hex(0xEBBE5C);
constexpr Color kSilver = Color::hex(0xDDDDE2);

constexpr Color kRed = Color::hex(0xE5484D);
constexpr Color kYellow = Color::hex(0xFFC21A);
constexpr Color kGreen = Color::hex(0x2EBD6B);
constexpr Color kSky = Color::hex(0x3BA7F0);
constexpr Color kViolet = Color::hex(0x8E62D9);
constexpr Color kOrange = Color::hex(0xF5863A);
constexpr Color kTeal = Color::hex(0x1FB0AA);
constexpr Color kPink = Color::hex(0xF278A8);
constexpr Color kBrights[] = {kRed, kSky, kYellow, kGreen, kViolet, kOrange, kTeal, kPink};

constexpr Color kNavy = Color::hex(0x2C4278);
constexpr Color kDenim = Color::hex(0x4470A8);
constexpr Color kCharcoal = Color::hex(0x3A3E4A);
constexpr Color kKhaki = Color::hex(0xC2A676);
constexpr Color kTweed = Color::hex(0x8A6240);
constexpr Color kWine = Color::hex(0x94304A);
constexpr Color kCream = Color::hex(0xF3ECDC);
constexpr Color kSobers[] = {kNavy, kKhaki, kCharcoal, kDenim, kTweed};
constexpr Color kSuits[] = {kWine, kCharcoal, kCream, kNavy, kViolet};

/// Goes round the list, so that neighbouring numbers never match.
template <class T, std::size_t N> T nth(const T (&items)[N], int number) { return items[std::size_t(number) % N]; }

// Even numbers are female. The rules below that test a remainder by 4 or 6 lean on this to reach
// one sex.
bool isFemale(int number) { return number % 2 == 0; }

// Person 6, for example, is a woman with brown skin (6 % 5 = 1), long hair (6 / 2 = 3), a teal top
// and a sky accent (9 % 8 = 1); her hair colour, skirt or trousers, and their colour are drawn.
Look someone(int number, Random& random) {
    using enum HairStyle;
    static constexpr HairStyle kWomens[] = {Ponytail, Bob, Bun, Long, Curly};
    static constexpr HairStyle kMens[] = {Short, Curly, Quiff};
    static constexpr Color kLightHairs[] = {kBlond, kGinger, kChestnut};
    Look look;
    look.physique = isFemale(number) ? Physique::Woman : Physique::Man;
    look.skin = nth(kSkins, number);
    // Only the two lightest skins draw from the light hair colours; the others get raven about six
    // times in ten, else chestnut.
    look.hair = look.skin == kFair || look.skin == kPeach ? random.pick(kLightHairs)
                : random.chance(0.6f)                     ? kRaven
                                                          : kChestnut;
    // Halving counts within one sex: men 1, 3 and 5 get Short, Curly and Quiff.
    look.hairStyle = isFemale(number) ? nth(kWomens, number / 2) : nth(kMens, number / 2);
    look.topColor = nth(kBrights, number);
    // For men the test stops before the draw, so they use up one random number fewer here.
    look.bottom = isFemale(number) && random.chance(0.6f) ? Bottom::Skirt : Bottom::Trousers;
    look.bottomColor = random.pick(kSobers);
    // Three places on in a list of eight different colours, so the accent cannot match the top
    // colour set above.
    look.accent = nth(kBrights, number + 3);
    return look;
}

// Fields left out keep the defaults of `Look`, here the physique and hair style among others.
// Those named must stay in the order that `Look` declares them, or this does not compile.
Look dean() {
    return {.skin = kPeach,
            .hair = kSilver,
            .whiskers = Whiskers::Moustache,
            .glasses = Glasses::Clear,
            .top = Top::Jacket,
            .topColor = kNavy,
            .bottomColor = kCharcoal,
            .accent = kYellow,
            .hasTie = true};
}

Look scienceTeacher() {
    return {.physique = Physique::Woman,
            .skin = kTan,
            .hairStyle = HairStyle::Bun,
            .hair = kRaven,
            .glasses = Glasses::Clear,
            .top = Top::Jacket,
            .topColor = kTeal,
            .bottom = Bottom::Skirt,
            .bottomColor = kNavy};
}

Look tripLeader() {
    return {.physique = Physique::Woman,
            .skin = kFair,
            .hairStyle = HairStyle::Bob,
            .hair = kBlond,
            .hat = Hat::Cap,
            .topColor = kOrange,
            .bottomColor = kKhaki,
            .accent = kGreen,
            .hasBackpack = true};
}

Look celebrity() {
    return {.skin = kDeep,
            .hairStyle = HairStyle::Quiff,
            .hair = kRaven,
            .glasses = Glasses::Dark,
            .top = Top::Jacket,
            .topColor = kWine,
            .bottomColor = kCharcoal,
            .accent = kYellow,
            .hasTie = true};
}

} // namespace

Look instructor(std::string_view name) {
    if (name == "Owen")
        return {.skin = kFair,
                .hairStyle = HairStyle::Quiff,
                .hair = kGinger,
                .whiskers = Whiskers::Beard,
                .top = Top::Jumper,
                .topColor = kGreen};
    if (name == "Beckie")
        return {.physique = Physique::Woman,
                .skin = kBrown,
                .hairStyle = HairStyle::Curly,
                .hair = kRaven,
                .top = Top::Jacket,
                .topColor = kViolet};
    if (name == "Lucas")
        return {.skin = kTan,
                .hair = kRaven,
                .glasses = Glasses::Clear,
                .top = Top::Jacket,
                .topColor = kSky,
                .hasTie = true};
    // Any name not matched above, by exact spelling, ends here, so an unknown one gets this look
    // and no error.
    return {.physique = Physique::Woman,
            .skin = kPeach,
            .hairStyle = HairStyle::Long,
            .hair = kChestnut,
            .top = Top::Jacket,
            .topColor = kYellow,
            .bottomColor = kNavy};
}

// The size in the return type must keep step with the list: a larger one would still compile and
// leave entries with an empty name.
std::array<std::pair<std::string_view, Look>, 4> hosts() {
    return {{{"Dean", dean()}, {"FTeacher1", scienceTeacher()}, {"FTeacher2", tripLeader()}, {"MVip1", celebrity()}}};
}

Look companion() {
    return {.skin = kFair,
            .hairStyle = HairStyle::Balding,
            .hair = kSilver,
            .whiskers = Whiskers::Beard,
            .hat = Hat::Brimmed,
            .top = Top::Jumper,
            .topColor = kWine,
            .bottomColor = kKhaki,
            .accent = kTweed};
}

// Each group adds its own offset to the seed, so that pupil 5 and teacher 5 do not share their
// draws; the ranges stay apart for numbers below 100.
Look pupil(int number) {
    Random random(100 + number);
    Look look = someone(number, random);
    look.physique = Physique::Child;
    // Multiples of 6 are even, so pigtails go to girls; a remainder of 1 is odd, so caps go to
    // boys.
    if (number % 6 == 0) look.hairStyle = HairStyle::Pigtails;
    if (number % 6 == 1) look.hat = Hat::Cap;
    if (number % 5 == 4) look.glasses = Glasses::Clear;
    look.top = Top::Vest;
    // Replaces the drawn choice. A remainder of 1 by 4 is odd: boys 1, 5 and 9 wear shorts, 3 and
    // 7 trousers.
    look.bottom = isFemale(number) ? Bottom::Skirt : number % 4 == 1 ? Bottom::Shorts : Bottom::Trousers;
    look.bottomColor = kNavy;
    look.hasBackpack = true;
    return look;
}

Look teacher(int number) {
    static constexpr Top kTops[] = {Top::Jumper, Top::Vest, Top::Jacket};
    Random random(200 + number);
    Look look = someone(number, random);
    look.top = nth(kTops, number);
    // Mutes the bright colour by mixing in three tenths of tweed.
    look.topColor = lerp(look.topColor, kTweed, 0.3f);
    // Must follow the choice of top: teacher 1 has a vest and a tie, teacher 3 a jumper and none.
    look.hasTie = !isFemale(number) && look.top != Top::Jumper;
    if (random.chance(0.5f)) look.glasses = Glasses::Clear;
    // A remainder of 3 by 4 is odd, so beards go to men.
    if (number % 4 == 3) look.whiskers = Whiskers::Beard;
    return look;
}

Look vip(int number) {
    Random random(300 + number);
    Look look = someone(number, random);
    look.top = Top::Jacket;
    // One colour for both halves makes a suit, though `someone` may have given a woman a skirt.
    look.topColor = look.bottomColor = nth(kSuits, number);
    look.hasTie = !isFemale(number);
    if (number % 3 != 2) look.glasses = Glasses::Dark;
    // A remainder of 2 by 4 is even, so these hats go to women: VIP 2 has one, with a cream suit
    // and no dark glasses.
    if (number % 4 == 2) look.hat = Hat::Brimmed;
    return look;
}

Look fatherWinter() {
    return {.skin = kFair,
            .hairStyle = HairStyle::Balding,
            .hair = kSilver,
            .whiskers = Whiskers::Beard,
            .hat = Hat::Stocking,
            .top = Top::Jacket,
            .topColor = kRed,
            .bottomColor = kRed,
            .accent = kRed,
            .hasFurTrim = true};
}

Look townsperson(int number) {
    static constexpr Top kTops[] = {Top::TShirt, Top::Jumper, Top::Jacket};
    // Numbers 6, 13, 20 and so on are children, exactly as `pupil` makes them for the same number.
    if (number % 7 == 6) return pupil(number);
    Random random(400 + number);
    Look look = someone(number, random);
    look.top = nth(kTops, number);
    // Silver replaces the drawn hair whatever the skin.
    if (random.chance(0.15f)) look.hair = kSilver;
    if (random.chance(0.2f)) look.hat = random.chance(0.5f) ? Hat::Cap : Hat::Brimmed;
    // The draw happens only for men in T-shirts. It comes last, so the others' looks do not depend
    // on it.
    if (!isFemale(number) && look.top == Top::TShirt && random.chance(0.5f)) look.bottom = Bottom::Shorts;
    return look;
}

} // namespace kb::art::cast
