// A bonus level's part of the HUD: its intro over the car, the item counter or race position, the countdown and
// the first-time instructions.
#include "art/sound/sounds.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/ui/ui.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/open_world/bonus_levels/bonus_level_hud.hpp"
#include "game/open_world/bonus_levels/bonus_race.hpp"
#include "scenes/open_world/open_world.hpp"

namespace kb::scenes {
namespace {

using namespace ui;

/// Over the intro, for a puzzle: what to find, with the count.
Node puzzleOverlay(BonusLevelHud& bonus) {
    // The label is made first so that PuzzleOverlay can be given its Text. The lambda captures it
    // by reference, which holds good only during this call.
    const Node words = label().fontSize(22);
    const Node overlay = paperCard({icon(Icon::Crate, 30).color(theme::kSky), words}).named("PuzzleOverlay");
    overlay.with<PuzzleOverlay>([&words](PuzzleOverlay& puzzle) { puzzle.introText = words.get<Text>(); });
    return overlay.hidden().bind(bonus.puzzleOverlay);
}

// The texts, the star and the car icon are all bound to BonusLevelHud, so one panel serves
// different levels. It starts hidden.
Node introPanel(BonusLevelHud& bonus) {
    const Node facts = column({
        row({icon(Icon::Target, 30).color(theme::kYellow), label().fontSize(22).bind(bonus.targetText)}).spacing(10),
        row({icon(Icon::Car, 30).color(theme::kYellow).bind(bonus.vehicleIcon),
             label().fontSize(22).bind(bonus.vehicleText)})
            .spacing(10),
    });
    const Node panel = card({
        stack({box(theme::kYellow, kRound).size(110).border(4, kWhite).shadow(8),
               icon(Icon::Star, 66).color(theme::kInk).bind(bonus.introPicture)})
            .popIn(),
        label("Bonus.Intro.Heading").color(theme::kYellow),
        title().fontSize(40).bind(bonus.levelName),
        paragraph().bind(bonus.introText),
        facts.spacing(8).align(Anchor::Left),
        puzzleOverlay(bonus),
        primaryButton("BonusPlay", "Bonus.Intro.Play", Icon::Play).size(340, 76).onTap(bonus, &BonusLevelHud::Play),
    });
    // Mirrors the showroom: each rests 44 from its own side of the screen and slides in over 300,
    // this one from the right and the showroom from the left.
    return panel.width(460).spacing(14).at(Anchor::Right, {44, 0}).slideIn({300, 0}).hidden().bind(bonus.introPanel);
}

/// Beside the intro: a small showroom, where the level's vehicle turns on a lit stand.
Node carShowroom(BonusLevelHud& bonus) {
    const Node view = modelView("BonusCar").size(680, 440).edit<ModelView>([](ModelView& stand) {
        stand.degreesPerSecond = 14;
        stand.pitch = 10;
    });
    view.bind(bonus.vehicleSpawnPoint);
    // A soft glow for the vehicle to stand on. The last argument is half the height, 35 for the
    // floor's 70, which rounds the ends fully at whatever size is drawn.
    const Node floor = drawing([](Pen& pen, const Rect& rect) {
        pen.blur(rect, 30, theme::kSky.withAlpha(0.3f), (rect.max.y - rect.min.y) / 2);
    });
    const Node room = box(kClear, 32).gradient(theme::kRaised, theme::kInk).border(3, theme::kEdge).shadow(12);
    // Listed from back to front: room, rays, floor glow, then the model, so that the vehicle
    // stands before its light.
    const Node stand =
        stack({room, sunburst(520).opacity(0.35f).spin(10), floor.size(500, 70).at(Anchor::Bottom, {0, 70}), view});
    // The model view, the stand and this group all measure 680 by 440 and have to be changed
    // together.
    return group("CarDisplayArea", {stand.size(680, 440)})
        .size(680, 440)
        .at(Anchor::Left, {44, 0})
        .slideIn({-300, 0})
        .hidden()
        .bind(bonus.carDisplayArea);
}

// Holds the advice for both kinds of bonus level. The panel component receives a text key for the
// hunt and one for the race, and a single label to show the text in.
Node instructions(BonusLevelHud& bonus) {
    const Node words = paragraph();
    const Node panel = card({emblem(Icon::Info, theme::kSky, 72), words});
    panel.with<BonusLevelInstructionPanel>([&words](BonusLevelInstructionPanel& instructions) {
        instructions.indicatorText = words.get<Text>();
        instructions.localisationKeyForNormalBonusLevel = "Bonus.Instructions.Hunt";
        instructions.localisationKeyForRacingBonusLevel = "Bonus.Instructions.Race";
    });
    // The component exists only after the step above, and the button's tap needs it, which is why
    // the button is added to the finished card separately.
    auto& instructions = panel.get<BonusLevelInstructionPanel>();
    panel.add({primaryButton("BonusGotIt", "Bonus.Instructions.Ok", Icon::Check)
                   .size(260, 64)
                   .onTap(instructions, &BonusLevelInstructionPanel::CloseBonusInstructionPanel)});
    return panel.named("BonusInstructions")
        .width(520)
        .spacing(12)
        .at(Anchor::Top, {0, 110})
        .popIn()
        .hidden()
        .bind(bonus.instructionPanel);
}

// Needs the instruction panel's component, because it stores its own holder there; the panel must
// therefore be built first. The number pulses inside the holder, so the holder's own size stays
// still.
Node countdown(BonusLevelInstructionPanel& instructions) {
    const Node words = title("").fontSize(150).outlined(8).color(theme::kYellow);
    const Node holder = group("Countdown", {words.at(Anchor::Centre).pulse(0.06f)}).hidden();
    holder.with<CountDownTimer>([&words](CountDownTimer& timer) { timer.countDownText = words.get<Text>(); });
    instructions.counDownTimer = holder.object();
    return holder;
}

// The pill has two owners: the HUD manager gets the count, the sound and the pill itself, while
// the icon goes to the bonus level.
Node counter(UIManager& hud, BonusLevelHud& bonus) {
    const Node items = pill({icon(Icon::Star, 34).color(theme::kYellow).bind(bonus.counterIcon),
                             number().fontSize(34).bind(hud.collectibleCountText)});
    items.named("BonusCounter").with<AudioSource>([](AudioSource& sound) {
        sound.clip = AudioClip::named(art::sounds::kCoin);
    });
    hud.collectibleSound = items.get<AudioSource>();
    return items.hidden().bind(hud.collectibleCounter);
}

// The place starts at 1 and is updated through RaceStatManaer. The "/2" is fixed text, so a race
// with more entrants would need it changed.
Node racePosition(UIManager& hud) {
    const Node position = number(1).fontSize(40).color(theme::kYellow).named("RacePlace");
    const Node panel =
        pill({icon(Icon::Finish, 34), label("Bonus.Race.Position"), position, label(plain("/2")).fontSize(26)});
    panel.named("RacePosition").with<RaceStatManaer>([&position](RaceStatManaer& stat) {
        stat.playerPositionText = position.get<Text>();
    });
    return panel.hidden().bind(hud.racePositionPanel);
}

} // namespace

// Adds BonusLevelHud to the root first, since the builders below fill in its fields, and returns
// the root for the caller to place.
Node bonusLevelHud(UIManager& hud) {
    const Node root = group("BonusLevel").with<BonusLevelHud>();
    auto& bonus = root.get<BonusLevelHud>();
    // Built ahead of the list below because the countdown there asks this panel for its component.
    const Node panel = instructions(bonus);
    const Node gauges = column({counter(hud, bonus), racePosition(hud)}).at(Anchor::Top, {0, 24});
    // The highlight is the column around both gauges, so it holds for the item counter and the
    // race position alike.
    bonus.highlight = gauges.object();
    const Node content = group("Content", {gauges, carShowroom(bonus), introPanel(bonus), panel,
                                           countdown(panel.get<BonusLevelInstructionPanel>())});
    // The content is a child of the root, so it can be hidden without switching off the object
    // that carries BonusLevelHud.
    root.add({content.bind(bonus.content)});
    return root;
}

} // namespace kb::scenes
