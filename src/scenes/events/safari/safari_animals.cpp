/*
 * Turns the document of herds, sound zones and speed points into the park's animals in two passes.
 * Reading checks each entry against the park and throws at the first that does not fit; building
 * then makes the objects from the plans without testing them again. Both passes count the animals
 * by kind in herd order, so the names checked against the park's missions are the names the
 * objects get. A herd becomes a trigger zone and, beside it, a group of animals that the zone
 * switches. One random generator runs through the whole build, so the order of its draws shapes
 * the result.
 */
#include "scenes/events/safari/safari_animals.hpp"

#include "scenes/events/safari/safari_scenes.hpp"

#include "art/animals/animals.hpp"
#include "art/sound/sounds.hpp"
#include "engine/animation/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/data/constants.hpp"
#include "game/events/safari/animals/animal_settings.hpp"
#include "game/events/safari/animals/animal_zone.hpp"
#include "game/events/safari/jungle_sound_player.hpp"
#include "game/level/loading/map_music.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "kits/animals/animal_brain.hpp"
#include "kits/animals/animal_controller.hpp"
#include "kits/animals/animal_movement.hpp"
#include "kits/animals/herd_behaviour.hpp"

#include <fmt/format.h>

#include <map>
#include <set>

namespace kb::scenes {
namespace {

constexpr int kLargestHerd = 16;
// What the park can hold and still draw its frames; the shipped pack has a fraction of each.
constexpr int kMostHerds = 32;
constexpr int kMostSoundZones = 32;
constexpr int kMostSpeedPoints = 32;
constexpr int kMostClips = 16;
constexpr auto kZooAmbientGroup = "Master/ZooAmbient";
constexpr float kZoneHeight = 40;      // m
constexpr float kWaterSurface = 0.03f; // m, as the park draws its water
// Some animals pause longer than their kind does; the lengths repeat, so that those alike share their states.
constexpr float kRestPauses[] = {8, 10, 14};
constexpr float kIdlePauses[] = {4, 6};

// `range` is half the ground's extent. With a habitat centred on (100, 0) of half size (200, 100),
// `at` (0.5, 0) and `range` (30, 30), the middle is (200, 0) and the ground runs from (170, -30)
// to (230, 30).
Rect groundOf(const HerdPlan& herd, const Habitat& habitat) {
    const Vec2 middle = habitat.center + herd.at * habitat.halfSize;
    return {middle - herd.range, middle + herd.range};
}

// Unlike a herd's `range`, `size` is the whole extent, hence the halving: a size of (20, 10)
// reaches 10 m and 5 m from the middle.
Rect patchOf(const SpeedPointPlan& point, const Habitat& habitat) {
    const Vec2 middle = habitat.center + point.at * habitat.halfSize;
    return {middle - point.size / 2.0f, middle + point.size / 2.0f};
}

// An empty name comes back as it is. The cast is needed because `std::toupper` is undefined for a
// negative `char`.
std::string titled(std::string_view species) {
    std::string name(species);
    if (!name.empty()) name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

/// What a mission that hides an animal calls it by.
std::string animalName(std::string_view species, int number) { return fmt::format("{}_{}", titled(species), number); }

// Each `fail` throws, so the kind and the habitat are not null past their own checks. That is why
// both are looked up before the checks that read them.
HerdPlan readHerd(const Json& item, const SafariPark& park) {
    item.allowOnly({"species", "count", "habitat", "at", "range"});
    HerdPlan herd{.species = item["species"].asText(),
                  .count = item["count"].asInt(),
                  .habitat = item["habitat"].asText(),
                  .at = item["at"].asVec2(Vec2{0}),
                  .range = item["range"].asVec2(Vec2{30, 30})};
    const art::AnimalFigures* kind = art::findAnimalKind(herd.species);
    if (!kind) item["species"].fail("no animal is of this kind");
    if (herd.count < 1 || herd.count > kLargestHerd)
        item["count"].fail(fmt::format("expected 1 to {} animals", kLargestHerd));
    const Habitat* habitat = park.findHabitat(herd.habitat);
    if (!habitat) item["habitat"].fail("the park has no habitat of this name");
    if (kind->swims != habitat->water)
        item["habitat"].fail(kind->swims ? "this kind lives in the water" : "this kind keeps out of the water");
    if (std::abs(herd.at.x) > 1 || std::abs(herd.at.y) > 1) item["at"].fail("expected shares from -1 to 1");
    // Clipping the ground to the habitat changes it unless it already lay inside. In a habitat of
    // half size 100, `at` 0.5 with a `range` of 30 ends at 80 and passes, while `at` 0.9 ends at
    // 120, is cut to 100 and so is refused.
    const Rect ground = groundOf(herd, *habitat);
    if (herd.range.x < 5 || herd.range.y < 5 || ground.intersection(habitat->area()) != ground)
        item["range"].fail("expected at least 5 m each way, within the habitat");
    return herd;
}

// The plan keeps only names, which `addSafariAnimals` looks up again, so the habitat and each clip
// must be found here first. Equal delays are accepted, as are equal volumes.
SoundZonePlan readSoundZone(const Json& item, const SafariPark& park) {
    item.allowOnly({"habitat", "minDelay", "maxDelay", "volume", "clips"});
    SoundZonePlan zone{.habitat = item["habitat"].asText(),
                       .minDelay = item["minDelay"].asInt(),
                       .maxDelay = item["maxDelay"].asInt(),
                       .volume = item["volume"].asVec2(Vec2{0.2f, 0.6f})};
    if (!park.findHabitat(zone.habitat)) item["habitat"].fail("the park has no habitat of this name");
    if (zone.minDelay < 0) item["minDelay"].fail("expected seconds, 0 or more");
    if (zone.maxDelay < zone.minDelay) item["maxDelay"].fail("expected no fewer seconds than minDelay");
    if (zone.volume.x < 0 || zone.volume.y > 1 || zone.volume.y < zone.volume.x)
        item["volume"].fail("expected the least and the most, within 0 to 1");
    for (const Json& clip : item["clips"].items(kMostClips)) {
        if (!Resources::has<AudioClip>(clip.asText())) clip.fail("there is no such sound");
        zone.clips.push_back(clip.asText());
    }
    if (zone.clips.empty()) item["clips"].fail("expected the sounds to choose from");
    return zone;
}

/// A patch that no herd's ground reaches would never be walked into.
SpeedPointPlan readSpeedPoint(const Json& item, const SafariPark& park, const std::vector<HerdPlan>& herds) {
    item.allowOnly({"habitat", "at", "size", "speed"});
    SpeedPointPlan point{.habitat = item["habitat"].asText(),
                         .at = item["at"].asVec2(Vec2{0}),
                         .size = item["size"].asVec2(),
                         .speed = item["speed"].asInt()};
    const Habitat* habitat = park.findHabitat(point.habitat);
    if (!habitat) item["habitat"].fail("the park has no habitat of this name");
    if (point.size.x <= 0 || point.size.y <= 0) item["size"].fail("expected two lengths above 0");
    // The number picks one of the three speeds that `addAnimal` gives each body, so 2 is the last
    // there is.
    if (point.speed < 0 || point.speed > 2) item["speed"].fail("expected 0 (a stroll), 1 (a walk) or 2 (a run)");
    const Rect patch = patchOf(point, *habitat);
    // Comparing the habitats' names first is what lets `groundOf` use this patch's habitat for the
    // herd. An overlap is enough: the patch need not lie wholly on the herd's ground.
    const bool reached = std::ranges::any_of(herds, [&](const HerdPlan& herd) {
        return herd.habitat == point.habitat && !groundOf(herd, *habitat).intersection(patch).empty();
    });
    if (!reached) item["at"].fail("no herd's ground reaches this patch");
    return point;
}

/// The names of the animals the herds make, "Zebra_1" on, counted by kind across the herds in their order.
std::set<std::string, std::less<>> animalNames(const std::vector<HerdPlan>& herds) {
    std::set<std::string, std::less<>> names;
    // One count per kind runs on over all the herds: zebra herds of 3 and 2 give Zebra_1 to
    // Zebra_5. `addSafariAnimals` numbers them the same way, and the two must stay in step, or
    // `read` would accept names that no object bears.
    std::map<std::string, int, std::less<>> counted;
    for (const HerdPlan& herd : herds)
        for (int i = 0; i < herd.count; ++i) names.insert(animalName(herd.species, ++counted[herd.species]));
    return names;
}

/// A trigger over the ground, `reach` metres wider than `area` each way.
Object& addZone(Object& parent, std::string name, const Rect& area, float reach) {
    const Vec2 centre = area.centre();
    // Raised by half its height, the box stands on the ground and fills 0 to 40 m.
    Object& zone = parent.addChild(std::move(name), {centre.x, kZoneHeight / 2, centre.y});
    // The reach counts on both sides: a ground 60 m wide with a reach of 180 m gets a trigger 420
    // m wide.
    const Vec2 size = area.size() + 2 * reach;
    zone.add<BoxCollider>(Vec3{size.x, kZoneHeight, size.y}).setTrigger(true);
    return zone;
}

/// One animal, placed at `at` facing `heading`, roaming `ground`.
void addAnimal(Object& group, const std::string& name, const art::AnimalFigures& kind, int number, Vec3 at,
               float heading, const Rect& ground, Random& random,
               const std::shared_ptr<const AnimalBehaviour>& behaviour) {
    Object& root = group.addChild(name, at, euler(0, heading, 0));
    root.setLayer(ZivGameConstants::AI_LAYER);
    auto& body = root.add<AnimalController>();
    body.animator = art::buildAnimal(root, kind.species, number);
    // In the order that the speed points' 0, 1 and 2 expect: slow, usual, fast. A swimmer's usual
    // pace is its swimming speed, though its slow one still comes from the walk.
    body.speeds = {0.7f * kind.walkSpeed, kind.swims ? kind.swimSpeed : kind.walkSpeed, kind.runSpeed};
    body.walkClipSpeed = kind.walkSpeed;
    body.runClipSpeed = kind.runSpeed;
    // The floor keeps this above zero even for a kind whose `swimSpeed` is 0.
    body.swimClipSpeed = std::max(kind.swimSpeed, 0.1f);
    body.swims = kind.swims;
    // The box starts just off the ground: 0.8 of the height centred at 0.45 of it spans 0.05 to
    // 0.85, so an animal 2 m tall is covered from 0.1 m to 1.7 m.
    root.add<BoxCollider>(Vec3{2 * kind.halfWidth, 0.8f * kind.height, 2 * kind.halfLength},
                          Vec3{0, 0.45f * kind.height, 0});
    auto& rigid = root.add<RigidBody>();
    rigid.setKinematic(true);
    rigid.useGravity = false;

    auto& brain = root.addChild("Brain").add<AnimalBrain>();
    brain.behaviour = behaviour;
    brain.wariness = kind.wariness;
    auto& movement = root.addChild("Movement").add<AnimalMovementControl>();
    // Home is the whole herd's ground and not the spot where this animal was placed, so a herd
    // shares one home.
    movement.homeCentre = {ground.centre().x, 0, ground.centre().y};
    movement.homeHalfSize = ground.size() / 2.0f;
    // Half the ground's shorter side, but at most 18 m: a ground of 60 by 60 m gives 18, one of 10
    // by 40 m gives 5.
    movement.roamReach = std::min(18.f, std::min(ground.size().x, ground.size().y) / 2);
    if (kind.swims) movement.waterLevel = kWaterSurface;

    auto& settings = root.add<AnimalSettings>();
    // The middle entry of `body.speeds`: a walk, or the swimming pace.
    settings.speedIndex = 1;
    if (kind.swims) {
        settings.startState = AnimalState::Swim;
        brain.setCurrentState(behaviour->find(herd_states::kSwim));
    } else {
        constexpr AnimalState kStarts[] = {AnimalState::Eat, AnimalState::Idle, AnimalState::Locomotion,
                                           AnimalState::Rest, AnimalState::Eat};
        // Numbers start at 1 and follow one another within a herd, so neighbours mostly differ: 1
        // is Idle, 2 Locomotion, 3 Rest, 4 and 5 Eat, and 6 is Idle again.
        settings.startState = kStarts[number % std::size(kStarts)];
        // What "Eat" keeps: the state it was placed in.
        brain.setCurrentState(behaviour->find(herd_states::kGraze));
    }
    // About half of the animals get a rest time of their own and, drawn apart from that, two in
    // five an idle time. A length is picked only when its chance comes up, so changing a chance
    // also shifts the draws of the animals after this one.
    if (random.chance(0.5f)) {
        settings.setRestTime = true;
        settings.restTime = random.pick(kRestPauses);
    }
    if (random.chance(0.4f)) {
        settings.setIdleTime = true;
        settings.idleTime = random.pick(kIdlePauses);
    }
}

} // namespace

SafariAnimals SafariAnimals::read(const Json& document, const SafariPark& park) {
    document.allowOnly({"scene", "park", "herds", "sound_zones", "speed_points"});
    SafariAnimals animals;
    // Herds are read first because the speed points below are checked against their grounds.
    for (const Json& item : document["herds"].items(kMostHerds)) animals.herds.push_back(readHerd(item, park));
    if (animals.herds.empty()) document["herds"].fail("expected the park's herds");
    for (const Json& item : document["sound_zones"].items(kMostSoundZones))
        animals.soundZones.push_back(readSoundZone(item, park));
    for (const Json& item : document["speed_points"].items(kMostSpeedPoints))
        animals.speedPoints.push_back(readSpeedPoint(item, park, animals.herds));
    // Needs the finished list of herds. A mission hides animals by name, so a name that no herd
    // makes would leave it nothing to hide.
    const auto names = animalNames(animals.herds);
    for (const AnimalsDisbaleHolder& holder : park.hiddenAnimals)
        for (const AnimalHideData& mission : holder.animalsToDisable)
            for (const std::string& name : mission.animalData)
                if (!names.contains(name))
                    document["herds"].fail(fmt::format("the park hides {} in a mission, and no herd has it", name));
    return animals;
}

// Expects plans that `SafariAnimals::read` accepted for this same park, since the habitats and
// kinds found by name are dereferenced at once.
void addSafariAnimals(Scene& scene, const SafariPark& park, const SafariAnimals& animals) {
    scene.add("Animal Manager").add<AnimalManager>();
    // One behaviour for the land and one for the water, each shared by its animals rather than
    // made anew for each.
    const auto land = herdBehaviour(false);
    const auto water = herdBehaviour(true);
    Object& herds = scene.add("Herds");
    std::map<std::string, int, std::less<>> counted;
    // The fixed seed gives the same spots, headings and pauses each time the same document is
    // built.
    Random random(7);
    for (const HerdPlan& herd : animals.herds) {
        const Habitat& habitat = *park.findHabitat(herd.habitat);
        const art::AnimalFigures& kind = *art::findAnimalKind(herd.species);
        // This makes the same rectangle as `groundOf`, the one `readHerd` held within the habitat,
        // and keeps the middle for placing the animals.
        const Vec2 middle = habitat.center + herd.at * habitat.halfSize;
        const Rect ground{middle - herd.range, middle + herd.range};
        // The zone and the group are siblings under "Herds". The group is switched off below, and
        // a zone inside it would go off with it and could not bring it back.
        Object& zone =
            addZone(herds, fmt::format("{} of {}", titled(herd.species), herd.habitat), ground, kHerdZoneReach);
        Object& group = herds.addChild(fmt::format("{} Herd {}", titled(herd.species), herd.habitat));
        // They stand together, the young among the grown.
        for (int i = 0; i < herd.count; ++i) {
            const int number = ++counted[herd.species];
            // The circle's radius is 0.45 of the shorter range, so no spot falls outside the
            // ground: a range of 30 by 20 m keeps the herd within 9 m of the middle.
            const Vec2 spot = middle + random.insideUnitCircle() * (0.45f * std::min(herd.range.x, herd.range.y));
            addAnimal(group, animalName(herd.species, number), kind, number,
                      {spot.x, kind.swims ? kWaterSurface : 0, spot.y}, random.range(0.f, 360.f), ground, random,
                      kind.swims ? water : land);
        }
        auto& switcher = zone.add<AnimalZone>();
        switcher.animalGroup = group;
        // Switched off once it is filled; from here on the zone's `AnimalZone` holds the group.
        group.setActive(false);
    }
    Object& paces = scene.add("Speed Points");
    for (const SpeedPointPlan& plan : animals.speedPoints) {
        const Rect patch = patchOf(plan, *park.findHabitat(plan.habitat));
        // With a reach of 0 the trigger covers just the patch that `readSpeedPoint` checked.
        addZone(paces, fmt::format("Speed Point {} {}", plan.habitat, plan.speed), patch, 0).add<SpeedPoint>().speed =
            plan.speed;
    }
    Object& calls = scene.add("Calls of the Wild");
    for (const SoundZonePlan& plan : animals.soundZones) {
        const Habitat& habitat = *park.findHabitat(plan.habitat);
        auto& player =
            addZone(calls, "Jungle Sounds " + plan.habitat, habitat.area(), kCallsZoneReach).add<JungleSoundPlayer>();
        player.minDelay = plan.minDelay;
        player.maxDelay = plan.maxDelay;
        player.volumeRange = plan.volume;
        for (const std::string& clip : plan.clips) player.sounds.push_back(AudioClip::named(clip));
    }
}

void addParkMusic(Scene& scene) {
    Object& music = scene.add("Map Music");
    music.add<MapMusic>().mainAudios.push_back({MapMusic::AudioType::Music, AudioClip::named(art::sounds::kParkMusic)});
    // Under the music, wind in the grass and insects, at the level of the park's ambience.
    auto& bed = music.add<AudioSource>();
    bed.clip = AudioClip::named(art::sounds::kParkAmbient);
    bed.loop = true;
    bed.playOnEnable = true;
    // With no audio manager present, the source's group is left as it was.
    if (AudioManager* audio = AudioManager::instance.get()) bed.group = audio->audioMaster.group(kZooAmbientGroup);
}

void registerSafariAnimals() {
    defineParkScene("animals", [](Scene& scene, const SafariPark& park, const Json& document) {
        // The document is read in full before the first object is added, so a refused one leaves
        // no half-built herds behind.
        addSafariAnimals(scene, park, SafariAnimals::read(document, park));
        addParkMusic(scene);
    });
    // The configuration takes its idle, rest and roam states from the land behaviour; the
    // swimmers' one plays no part in it.
    Resources::define<const AnimalStateConfig>(AnimalStateConfig::kResource, [] {
        const auto behaviour = herdBehaviour(false);
        return std::make_shared<const AnimalStateConfig>(AnimalStateConfig{behaviour->find(herd_states::kIdle),
                                                                           behaviour->find(herd_states::kRest),
                                                                           behaviour->find(herd_states::kRoam)});
    });
}

} // namespace kb::scenes
