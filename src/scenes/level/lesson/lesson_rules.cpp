// A lesson's "rules", and those of the signs that the map has on its way. Outside the academy most
// zones are silent, so each rule here pairs them with one that answers a breach in words.
#include "art/city/markings.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/rules/blinkers.hpp"
#include "game/level/rules/respawn.hpp"
#include "game/level/rules/road_zones.hpp"
#include "game/level/rules/sign_zones.hpp"
#include "kits/localisation/localisation.hpp"
#include "scenes/level/city/street_furniture.hpp"
#include "scenes/level/lesson/lesson_draft.hpp"

namespace kb::scenes {
namespace {

using Cue = RoadCue::Kind;
using Localisation::text;

// Metres.
constexpr float kThin = 0.5f;
constexpr float kRoadWidth = 16;
constexpr float kSignAhead = 20;
/// The map posts a street's limit this far into it, unless it is the usual one.
constexpr float kLimitSignAt = 18;
constexpr int kUsualLimit = 50;

struct Stretch {
    float from;
    float to;
};

Stretch stretchOf(const Course& course, const Json& from, const Json& to) {
    const Stretch stretch{course.locate(from), course.locate(to)};
    // Equal or reversed places fail here, so a stretch has a length above zero; without one
    // `addStretchZone` would have no pieces to divide it into.
    if (stretch.to <= stretch.from) to.fail("the route passes this before the stretch begins");
    return stretch;
}

/// One object that senses for a row of triggers, which follows the road's bends.
Object& addStretchZone(const LessonDraft& draft, const char* name, Stretch stretch, float width, float toRight = 0) {
    constexpr float kLongestPiece = 16;
    Object& zone = draft.addZones(name, stretch.from, stretch.to).addChild("Zone");
    zone.add<RigidBody>().setKinematic(true);
    // A stretch of 40 metres needs 2.5 pieces of 16, so it gets 3 of 13.33 with their middles at
    // 6.67, 20 and 33.33. Short straight pieces keep to a curved road.
    const int count = ceilToInt((stretch.to - stretch.from) / kLongestPiece);
    const float piece = (stretch.to - stretch.from) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const RoadPose middle = draft.course.poseAt(stretch.from + (static_cast<float>(i) + 0.5f) * piece);
        addTrigger(zone, "Piece", middle.moved(toRight, 0), {width, piece});
    }
    return zone;
}

void postSign(const LessonDraft& draft, Sign sign, float along) {
    addSign(draft.scenery, sign, draft.course.signPostAt(along));
}

void paintStrip(const LessonDraft& draft, Stretch stretch, float toRight, float width, const MaterialPtr& material) {
    constexpr float kStep = 3;
    const Polyline line = draft.course.route.path.slice(stretch.from, stretch.to).subdivided(kStep);
    art::MeshBuilder mesh;
    mesh.translate(2 * art::kPaintLift * kUp);
    mesh.sheet({line.offset(toRight + width / 2).points(), line.offset(toRight - width / 2).points()});
    material->decalLayer = 2;
    draft.scenery.addChild("Paint").add<MeshRenderer>(mesh.build(), material);
}

void judgeRightOfWay(const LessonDraft& draft, const Route::Leg& leg, bool isGiveWay) {
    constexpr float kWaitingRoom = 10, kOverTheLine = 3;
    // The line is 0.5 short of the leg's end. The waiting zone covers the 10 metres before it, and
    // the blocker's middle is 3 metres past it, so the two zones stay apart.
    const RoadPose line = draft.course.poseAt(leg.end - kThin);
    Object& sign = draft.addZones(isGiveWay ? "Give Way" : "Stop", leg.end, leg.end).addChild("Sign");
    Object& blocker = addTrigger(sign, "Blocker", line.moved(0, kOverTheLine), {kRoadWidth, kThin});
    blocker.add<StopSign>().isStopper = true;
    // `DoubleLine` has nothing to do with paint here: it gives the blocker the words for a missed
    // sign.
    blocker.add<DoubleLine>().reason = text(isGiveWay ? "Rule.GiveWayMissed" : "Rule.StopMissed");
    auto& zone = addTrigger(sign, "Zone", line.moved(0, -kWaitingRoom / 2), {kRoadWidth, kWaitingRoom}).add<StopSign>();
    zone.isYieldStopSign = isGiveWay;
    zone.myChild = blocker;
    // This keeps the leg's address and the cue below reads the leg after it, so `leg` must be an
    // element of the route's own list, and not the last.
    draft.signs.push_back({&leg, zone});
    draft.addCue(isGiveWay ? Cue::GiveWay : Cue::Stop, leg.end, (&leg + 1)->start);
}

/// Where the map has that sign already, there is nothing to add.
template <RightOfWay Duty> void addRightOfWay(const LessonDraft& draft, const Json& rule) {
    constexpr bool kIsGiveWay = Duty == RightOfWay::GiveWay;
    const auto [name, junction] = headOf(rule);
    rule.allowOnly({name});
    const Route::Leg& leg = draft.course.legInto(junction);
    const JunctionArm& arm = draft.course.map.arrivalArm(leg.lane);
    // `addRules` has judged the map's signs before the lesson's rules, so going on here would lay
    // a second set of zones at the same line.
    if (arm.rightOfWay == Duty) return;
    // Only an arm that has priority is free for a sign from the lesson; lights or the other sign
    // make the rule fail.
    if (arm.rightOfWay != RightOfWay::Priority) junction.fail("the map has another sign or lights here");
    addSign(draft.scenery, kIsGiveWay ? Sign::GiveWay : Sign::Stop, arm.signPost);
    addRoadPaint(draft.scenery, kIsGiveWay ? RoadPaint::GiveWayLine : RoadPaint::StopLine, arm.stopLine,
                 kLaneWidth * static_cast<float>(arm.incoming.size()));
    judgeRightOfWay(draft, leg, kIsGiveWay);
}

void judgeSpeed(const LessonDraft& draft, Stretch stretch, int limit) {
    constexpr float kSecondsBetweenChecks = 2.5f;
    Object& zone = addStretchZone(draft, "Speed Limit", stretch, kRoadWidth);
    // The two checks take the limit in different scales: for 30, `speedLimit` is 60 and
    // `maxSignCarSpeed` is 30. `minSpeedLimit` is doubled in the same way, while cues take the
    // plain figure.
    zone.add<SpeedLimits>().speedLimit = 2 * limit;
    auto& breaker = zone.add<StopSignNew>();
    breaker.isBreaker = true;
    breaker.maxSignCarSpeed = limit;
    breaker.roadSignBreakText = {Localisation::format("Rule.TooFast", limit),
                                 Localisation::format("Rule.FarTooFast", limit)};
    auto& presence = zone.add<CarPresence>();
    presence.interval = kSecondsBetweenChecks;
    // Each tick of the presence, set to come every 2.5 seconds, runs the breaker's `UpdateUI`, so
    // this link is what times the check.
    presence.tick.subscribe(&breaker, &StopSignNew::UpdateUI);
    draft.addCue(Cue::SpeedLimit, stretch.from, stretch.to, static_cast<float>(limit));
}

void addSpeedLimit(const LessonDraft& draft, const Json& rule) {
    rule.allowOnly({"speed_limit", "from", "to"});
    const int limit = rule["speed_limit"].asInt();
    if (limit < 10 || limit > 80 || limit % 10 != 0) rule["speed_limit"].fail("the signs are 10, 20 and so on to 80");
    const Stretch stretch = stretchOf(draft.course, rule["from"], rule["to"]);
    postSign(draft, art::speedLimitSign(limit), stretch.from);
    // The sign for the end needs more than 20 metres of drive beyond it: with a path laid to 300,
    // a limit that ends at 279 gets one and a limit that ends at 280 does not.
    if (stretch.to < draft.path.alongRoad() - kSignAhead) postSign(draft, Sign::EndOfLimit, stretch.to);
    judgeSpeed(draft, stretch, limit);
}

void addMinimumSpeed(const LessonDraft& draft, const Json& rule) {
    constexpr float kRunUp = 30;
    rule.allowOnly({"min_speed", "at"});
    const int least = rule["min_speed"].asInt();
    const float along = draft.course.locate(rule["at"]);
    // The level holds one minimum for the whole drive, so a second rule of this kind would replace
    // the first one's figure.
    draft.level.minSpeedLimit = 2 * least;
    // With the check at 200, sign and cue start at 170, which gives the driver 30 metres to reach
    // the speed.
    postSign(draft, Sign::MinimumSpeed, along - kRunUp);
    Object& zones = draft.addZones("Minimum Speed", along, along);
    addTrigger(zones, "Zone", draft.course.poseAt(along), {kRoadWidth, kThin}).add<MinSpeedLimit>().reason =
        text("Rule.TooSlow");
    draft.addCue(Cue::MinimumSpeed, along - kRunUp, along, static_cast<float>(least));
}

void addSlipperyRoad(const LessonDraft& draft, const Json& rule) {
    constexpr Color kWetRoad = Color::hex(0xB9DBF2, 0.3f);
    rule.allowOnly({"slippery", "to"});
    const Stretch stretch = stretchOf(draft.course, rule["slippery"], rule["to"]);
    postSign(draft, Sign::Slippery, stretch.from - kSignAhead / 2);
    // Centred half a lane to the left and two lanes wide, the wet strip covers the route's lane
    // and the one beside it.
    paintStrip(draft, stretch, -kLaneWidth / 2, 2 * kLaneWidth, Material::glass(kWetRoad));
    addStretchZone(draft, "Slippery Road", stretch, kRoadWidth).add<SkidSign>();
    draft.addCue(Cue::SpeedLimit, stretch.from, stretch.to, SkidSign::kSafeSpeed);
}

void addDoubleLine(const LessonDraft& draft, const Json& rule) {
    constexpr float kLineWidth = 0.16f, kCentre = -kLaneWidth / 2, kWellOver = 1.4f;
    rule.allowOnly({"no_overtaking", "to"});
    const Stretch stretch = stretchOf(draft.course, rule["no_overtaking"], rule["to"]);
    if (draft.course.legAt(stretch.from).end < stretch.to) rule["to"].fail("the line would cross a junction");
    postSign(draft, Sign::NoOvertaking, stretch.from);
    for (const float side : {-1.0f, 1.0f})
        paintStrip(draft, stretch, kCentre + side * kLineWidth, kLineWidth, Material::lit(art::colors::kYellow));
    // The trigger is 1 metre wide and centred 1.4 left of the centre line, so it spans 0.9 to 1.9
    // beyond it: touching the paint is not yet a breach.
    addStretchZone(draft, "Double Line", stretch, 1, kCentre - kWellOver).add<DoubleLine>().reason =
        text("Rule.DoubleLine");
}

/// A warning just inside the arm; a driver who goes on regardless loses the lesson.
void forbidArm(const LessonDraft& draft, const Route::Leg& leg, const JunctionArm& arm, const char* warning) {
    constexpr float kWarningAt = 4, kLossAt = 40;
    const Vec2 across{2 * draft.course.map.roads[arm.road].halfWidth(), kThin};
    Object& zones = draft.addZones("No Entry", leg.end, (&leg + 1)->start);
    // The warning is 4 metres into the arm and the loss 40, which leaves 36 to stop or turn back.
    addTrigger(zones, "Warning", arm.mouth.moved(0, kWarningAt), across).add<RestrictedArea>().msg = text(warning);
    addTrigger(zones, "Loss", arm.mouth.moved(0, kLossAt), across).add<OneWay>().instantGameOver = true;
}

void addTurnBan(const LessonDraft& draft, const Json& rule) {
    rule.allowOnly({"no_turn", "side"});
    const Route::Leg& leg = draft.course.legInto(rule["no_turn"]);
    // The index follows the order of the list, so 0 is left. "ahead", which `armBeside` knows, is
    // not accepted here, since this rule has signs for left and right alone.
    const bool isLeft = rule["side"].asOneOf({"left", "right"}) == 0;
    postSign(draft, isLeft ? Sign::NoLeftTurn : Sign::NoRightTurn, leg.end - kSignAhead / 2);
    forbidArm(draft, leg, armBeside(draft.course, leg, rule["side"]), "Rule.TurnForbidden");
}

/// A car that turns back at the junction comes down its own road's other half, where the route never goes.
void addUTurnBan(const LessonDraft& draft, const Json& rule) {
    constexpr float kShortOfTheMouth = 6, kDepth = 2;
    rule.allowOnly({"no_u_turn"});
    const Route::Leg& leg = draft.course.legInto(rule["no_u_turn"]);
    postSign(draft, Sign::NoUTurn, leg.end - kSignAhead / 2);
    Object& zones = draft.addZones("No U-Turn", leg.end - kShortOfTheMouth, leg.end);
    const RoadPose back = draft.course.poseAt(leg.end - kShortOfTheMouth).moved(-kLaneWidth, 0);
    addTrigger(zones, "Oncoming", back, {kLaneWidth, kDepth}).add<OneWay>().isNoUTurn = true;
}

/// A trigger that ends just short of every arm's mouth, so that a car meets the arm first.
Object& addJunctionMiddle(Object& parent, const Junction& junction) {
    constexpr float kInsideMouths = 1;
    // The box is measured in the first arm's heading, so that it lies square to that road and not
    // to the world. There has to be at least one arm.
    const RoadPose frame{junction.position, junction.arms.front().mouth.heading};
    Bounds plan{Vec3{-2 * kLaneWidth}, Vec3{2 * kLaneWidth}};
    for (const JunctionArm& arm : junction.arms)
        plan.include(glm::conjugate(frame.rotation()) * (arm.mouth.position - junction.position));
    // Mouths 12 metres out on four sides give a plan of 24 by 24; taking off 2 leaves 1 metre free
    // at each mouth.
    return addTrigger(parent, "Junction", frame.moved(plan.centre().x, plan.centre().z),
                      Vec2{plan.size().x, plan.size().z} - 2 * kInsideMouths);
}

void judgeIndicators(const LessonDraft& draft, const Route::Leg& leg) {
    const Junction& junction = draft.course.junctionAfter(leg);
    Object& middle = addJunctionMiddle(draft.addZones("Indicators", leg.end, (&leg + 1)->start), junction);
    auto& zone = middle.add<BlinkerReward>();
    std::vector<TurnSubColliders*> arms;
    for (const JunctionArm& arm : junction.arms) {
        const Vec2 across{2 * draft.course.map.roads[arm.road].halfWidth(), kThin};
        auto& check = addTrigger(middle, "Arm", arm.mouth, across).add<TurnSubColliders>();
        check.rewardCol = zone;
        check.reason = text("Rule.IndicatorsWrong");
        check.reason2 = text("Rule.IndicatorsRight");
        arms.push_back(&check);
    }
    for (TurnSubColliders* exit : arms) {
        for (TurnSubColliders* entry : arms) {
            if (entry == exit) continue;
            // Mouths head outwards, so a car comes in along the negated forward of its entry and
            // leaves along the exit's. At a square crossroads the arm opposite gives 0 and is
            // `straightSide`; the two at 90 degrees fall to one side each by the sign. If two
            // entries fit one side, the later stays.
            const float turn = signedAngle(-entry->object().forward(), exit->object().forward(), kUp);
            (std::abs(turn) < 45 ? exit->straightSide : turn > 0 ? exit->leftSide : exit->rightSide) = entry;
        }
    }
}

void addIndicatorCheck(const LessonDraft& draft, const Json& rule) {
    rule.allowOnly({"signal"});
    const Course& course = draft.course;
    if (rule["signal"].asText() != "all") {
        const Route::Leg& leg = course.legInto(rule["signal"]);
        if (course.junctionAfter(leg).radius > 0) rule["signal"].fail("indicators are not checked on a roundabout");
        return judgeIndicators(draft, leg);
    }
    // The connector is tested first, as a leg without one has no junction to look up. Roundabouts,
    // which have a radius above 0, are passed over here, while naming one in the rule is an error.
    for (const Route::Leg& leg : course.route.legs)
        if (leg.connector != kNoIndex && course.junctionAfter(leg).radius == 0) judgeIndicators(draft, leg);
}

void addTip(const LessonDraft& draft, const Json& rule) {
    rule.allowOnly({"tip", "at", "lot"});
    const std::string key = rule["tip"].asText();
    if (!Localisation::has(key)) rule["tip"].fail("there is no such text");
    Object* trigger = nullptr;
    // A tip in a lot hangs from the scenery and is always there; one on the road sits among zones
    // that are active only near their stretch.
    if (rule["at"].isArray()) {
        const RoadPose pose = poseInLot(draft.course.lotOf(rule), rule["at"]);
        trigger = &addTrigger(draft.scenery, "Tip", pose, {kRoadWidth, kThin});
    } else {
        const float along = draft.course.locate(rule["at"]);
        trigger =
            &addTrigger(draft.addZones("Tip", along, along), "Zone", draft.course.poseAt(along), {kRoadWidth, kThin});
    }
    auto& tip = trigger->add<NotificationTrigger>();
    tip.notificationName = tip.notificationKey = key;
    tip.notifyAlways = true;
}

void addZebra(const LessonDraft& draft, const Json& rule) {
    rule.allowOnly({"zebra"});
    addZebraCrossing(draft, draft.course.locate(rule["zebra"]));
}

void addRailway(const LessonDraft& draft, const Json& rule) {
    rule.allowOnly({"train"});
    addLevelCrossing(draft, rule["train"]);
}

constexpr EntryKind kRules[] = {
    {"stop", addRightOfWay<RightOfWay::Stop>},
    {"give_way", addRightOfWay<RightOfWay::GiveWay>},
    {"signal", addIndicatorCheck},
    {"no_turn", addTurnBan},
    {"no_u_turn", addUTurnBan},
    {"speed_limit", addSpeedLimit},
    {"min_speed", addMinimumSpeed},
    {"slippery", addSlipperyRoad},
    {"no_overtaking", addDoubleLine},
    {"zebra", addZebra},
    {"train", addRailway},
    {"tip", addTip},
};

void judgeMapJunction(const LessonDraft& draft, const Route::Leg& leg) {
    const RoadMap& map = draft.course.map;
    const Junction& junction = draft.course.junctionAfter(leg);
    const float exit = (&leg + 1)->start;
    const RightOfWay duty = map.lanes[leg.lane].rightOfWay;
    if (duty == RightOfWay::Stop || duty == RightOfWay::GiveWay)
        judgeRightOfWay(draft, leg, duty == RightOfWay::GiveWay);
    if (duty == RightOfWay::Lights) draft.addCue(Cue::Lights, leg.end, exit);

    const Turn turn = map.connectors[leg.connector].turn;
    if (turn != Turn::Straight) draft.addCue(turn == Turn::Left ? Cue::TurnLeft : Cue::TurnRight, leg.end, exit);
    // No lane leads out into such an arm, so it is one-way towards the junction. The road that the
    // route comes by can be like that too, and is left out.
    for (const JunctionArm& arm : junction.arms)
        if (arm.outgoing.empty() && arm.road != map.lanes[leg.lane].road) forbidArm(draft, leg, arm, "Rule.WrongWay");
}

void judgeMapStreet(const LessonDraft& draft, const Route::Leg& leg) {
    const Road& road = draft.course.map.roads[draft.course.map.lanes[leg.lane].road];
    const Stretch posted{leg.start + kLimitSignAt, leg.end};
    // The zone would start at the sign, 18 metres in. A street from 100 to 115 has nothing left
    // after that, so it gets neither zone nor cue.
    if (road.kind == RoadKind::Access || posted.to <= posted.from) return;
    if (road.speedLimit == kUsualLimit)
        draft.addCue(Cue::SpeedLimit, leg.start, leg.end, kUsualLimit);
    else
        judgeSpeed(draft, posted, road.speedLimit);
}

/// Early in each street, facing along the path, which may be going round something there.
void addSavePoint(const LessonDraft& draft, const Route::Leg& leg) {
    constexpr float kIntoStreet = 10;
    const float along = leg.start + kIntoStreet;
    // The street needs 10 metres before the point and 10 after, and the drive has to get that far:
    // a leg from 100 to 118 has no save point, as 110 is past 108.
    if (along > std::min(leg.end - kIntoStreet, draft.path.alongRoad())) return;
    const float distance = draft.path.distanceAt(along);
    // The search relies on the moves standing in the order that they are driven: the first that
    // ends at or beyond the distance holds the point, and subtracting its start gives the place
    // within it.
    const auto move = std::ranges::find_if(draft.route.moves, [&](const Move& m) { return m.end() >= distance; });
    if (move == draft.route.moves.end()) return;
    const RoadPose pose = move->path.poseAt(distance - move->start);
    addTrigger(draft.addZones("Save Point", along, along), "Zone", pose, {kRoadWidth, kThin}).add<SavePoint>();
}

} // namespace

void addRules(const LessonDraft& draft, const Json& rules) {
    // The map's signs come before the lesson's own, as `addRightOfWay` relies on. A leg's junction
    // is judged only if it has a connector, since that code reads the next leg as well.
    for (const Route::Leg& leg : draft.course.route.legs) {
        addSavePoint(draft, leg);
        judgeMapStreet(draft, leg);
        if (leg.connector != kNoIndex) judgeMapJunction(draft, leg);
    }
    addEntries(draft, rules, kRules);
}

} // namespace kb::scenes
