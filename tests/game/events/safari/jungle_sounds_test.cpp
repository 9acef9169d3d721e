/*
 * Checks zone players that take turns on one shared audio output, by running frames and watching
 * the players' static owner pointer and audio source. The fixture builds trigger zones, and
 * visitors on the layer those zones accept; its listening helper turns the frames into a short
 * list of clip names. Because the output and its owner are static, the zones within a test act on
 * one another.
 */
#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/events/safari/jungle_sound_player.hpp"
#include "support/engine_test.hpp"

#include <gmock/gmock.h>

namespace kb {
namespace {

constexpr int kVisitorLayer = 12;

// The callback makes seconds * 8000 samples, so 1.5 s gives 12000. A constant 0.1 will do, as the
// tests read clip names and not the sound.
AudioClipPtr clipOf(std::string name, float seconds) {
    return std::make_shared<AudioClip>(std::move(name), seconds, 8000,
                                       [seconds] { return std::vector<float>(size_t(seconds * 8000), 0.1f); });
}

class JungleSounds : public EngineTest {
protected:
    JungleSoundPlayer& addZone(Vec3 at, int minDelay, int maxDelay, std::vector<AudioClipPtr> sounds) {
        const BuildScope asleep;
        Object& zone = Object::create("Zone");
        zone.setPosition(at);
        zone.add<BoxCollider>(Vec3{20, 10, 20}).setTrigger(true);
        auto& player = zone.add<JungleSoundPlayer>();
        player.enabledOnlyByPlayerVehicle = false;
        player.target = layerBit(kVisitorLayer);
        player.minDelay = minDelay;
        player.maxDelay = maxDelay;
        player.sounds = std::move(sounds);
        return player;
    }

    Object& addVisitor(Vec3 at) {
        Object& visitor = Object::create("Visitor");
        visitor.setPosition(at);
        visitor.setLayer(kVisitorLayer);
        visitor.add<SphereCollider>(1);
        visitor.add<RigidBody>().setKinematic(true);
        return visitor;
    }

    /// What the shared output plays, frame by frame, for `seconds`.
    std::vector<std::string> listen(double seconds) {
        std::vector<std::string> heard;
        for (double t = 0; t < seconds; t += kFrameSeconds) {
            runFrames();
            const AudioSource& output = *JungleSoundPlayer::audioSource;
            const std::string now = output.isPlaying() && output.clip ? output.clip->name() : "";
            // Records changes, not frames: silence throughout gives the single entry "", and two
            // plays of one clip merge unless a silent frame falls between them.
            if (heard.empty() || heard.back() != now) heard.push_back(now);
        }
        return heard;
    }
};

TEST_F(JungleSounds, ZonesTakeTurnsOnTheOneOutputAndEachPauseIsUsedOnceARound) {
    JungleSoundPlayer& birds = addZone({}, 1, 3, {clipOf("Birds", 1.5f)});
    JungleSoundPlayer& monkeys = addZone({5, 0, 0}, 1, 3, {clipOf("Monkeys", 1.5f)});
    addVisitor({2, 0, 0});
    std::vector<int> pauses;
    int playingAtOnce = 0;
    for (double t = 0; t < 30; t += kFrameSeconds) {
        const double began = birds.startTime;
        runFrames();
        // A changed startTime marks a new turn for the birds, and its pause is read in the same
        // frame, before a later turn can replace it.
        if (birds.startTime != began) pauses.push_back(birds.delay);
        const auto& playing = JungleSoundPlayer::soundPlayer;
        playingAtOnce = std::max(playingAtOnce, int(playing.get() == &birds) + int(playing.get() == &monkeys));
    }
    EXPECT_EQ(playingAtOnce, 1);
    ASSERT_GE(pauses.size(), 6u);
    // With pauses from 1 to 3 s a round is three turns: the values may come in any order, but none
    // repeats until all three are used.
    EXPECT_THAT(std::vector<int>(pauses.begin(), pauses.begin() + 3), testing::UnorderedElementsAre(1, 2, 3));
    EXPECT_THAT(std::vector<int>(pauses.begin() + 3, pauses.begin() + 6), testing::UnorderedElementsAre(1, 2, 3));
}

TEST_F(JungleSounds, PlayOnlyWhileAVisitorIsInsideAtTheirFixedPause) {
    addZone({}, 2, 2, {clipOf("Hornbill", 1)});
    Object& visitor = addVisitor({40, 0, 0});
    runFrames(2);
    EXPECT_THAT(listen(5), testing::ElementsAre(""));
    visitor.setPosition({0, 0, 0});
    // The 2 s pause counts from the end of the clip: silence to 2 s, a call to 3, silence to 5, a
    // call to 6, then silence up to 6.5.
    EXPECT_THAT(listen(6.5), testing::ElementsAre("", "Hornbill", "", "Hornbill", ""));
    visitor.setPosition({40, 0, 0});
    runFrames(2);
    EXPECT_EQ(JungleSoundPlayer::soundPlayer.get(), nullptr);
    // A further call would put a second "" after it, and 8 s is longer than the 2 s pause and the
    // 1 s clip together.
    EXPECT_THAT(listen(8), testing::Contains("").Times(1));
}

TEST_F(JungleSounds, LeavingAnyZoneFreesTheOutputForTheNextCallWhichCutsThePlayingOneShort) {
    JungleSoundPlayer& near = addZone({}, 1, 1, {clipOf("Roar", 5)});
    addZone({60, 0, 0}, 2, 2, {clipOf("Trill", 1)});
    addVisitor({0, 0, 0});
    Object& passer = addVisitor({60, 0, 0});
    // At 1.5 s the near zone's 1 s pause is over and its roar has begun, while the far zone is
    // still in its 2 s pause.
    runSeconds(1.5);
    ASSERT_EQ(JungleSoundPlayer::soundPlayer.get(), &near);
    // Another visitor leaving the far zone frees the output while the roar plays; the far zone's next call takes it.
    passer.setPosition({200, 0, 0});
    runFrames(2);
    EXPECT_EQ(JungleSoundPlayer::soundPlayer.get(), nullptr);
    EXPECT_EQ(JungleSoundPlayer::audioSource->clip->name(), "Roar");
    passer.setPosition({60, 0, 0});
    // The roar lasts 5 s from about 1 s, so a trill heard within these 2.5 s has cut into it.
    EXPECT_THAT(listen(2.5), testing::Contains("Trill"));
}

TEST_F(JungleSounds, AZoneWithNothingToPlayOrNoRoomForItsPauseSchedulesNothing) {
    addZone({}, 1, 2, {});
    // The shortest pause, 3, is above the longest, 2, so there is no pause to pick although the
    // zone has a clip.
    addZone({0, 0, 0}, 3, 2, {clipOf("Dove", 1)});
    addVisitor({0, 0, 0});
    EXPECT_THAT(listen(6), testing::ElementsAre(""));
}

} // namespace
} // namespace kb
