/*
 * Drives audio players inside a stepped scene and checks when they start, pause, stop and end.
 * Tests create objects in the fixture's scene, give their players synthetic clips and move time on
 * with scene.Step(dt). The results are then read from three sides: the player itself, its fields
 * as the type registry exposes them, and the voices in the mixer of the scene's AudioSystem.
 * Because the time step is fixed, the end of a clip can be checked as an exact frame number.
 */
#include "engine/audio/audio_player.h"
#include "engine/audio/audio_system.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "tests/unit/engine/audio/clip_fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace engine {
namespace {

using testing::ClipOfSeconds;

constexpr float dt = 1.0f / 60.0f;

// Frames after the start frame until the summed frame time first reaches `length`.
int FramesToReach(double length) {
    // Adds dt up one frame at a time, widened to double, instead of dividing, so rounding builds
    // up as it does over real frames. As a float, dt lies slightly above 1/60: 150 additions give
    // about 2.5000001, so a length of 2.5 returns 150, and 1.0 returns 60. A length of zero
    // returns 0.
    int frames = 0;
    for (double sum = 0.0; sum < length; sum += static_cast<double>(dt)) {
        ++frames;
    }
    return frames;
}

// Plays its player in its first Update.
class PlayInFirstUpdate : public BehaviourOf<PlayInFirstUpdate> {
public:
    // Start goes through this handle without a check, so a test has to assign it before the scene
    // runs Start.
    Ref<AudioPlayer> player;
    void Start() override { player.Get()->Play(); }
    void Update() override {}
};

class AudioPlayerTest : public ::testing::Test {
protected:
    // Turning the echo off leaves the recorded lines in place; the failed-load test still reads
    // them from the log.
    void SetUp() override { scene.log().SetEcho(false); }

    AudioPlayer& AddPlayer(GameObject& object, double seconds) {
        AudioPlayer& player = object.AddBehaviour<AudioPlayer>();
        player.clip = ClipOfSeconds(seconds);
        return player;
    }

    // Steps frames until the player stops; returns the frame count at that point (0 if it never
    // stopped within `limit` frames).
    std::int64_t FrameWhenStopped(const AudioPlayer& player, int limit = 1000) {
        // Steps before it looks, so the result is the number of the frame in which the player was
        // first seen stopped. A player that is already stopped still costs one step.
        for (int i = 0; i < limit; ++i) {
            scene.Step(dt);
            if (!player.isPlaying()) {
                return scene.time().frameCount;
            }
        }
        return 0;
    }

    // Goes through the registry's descriptor and address instead of the C++ member, the way a
    // caller that knows fields by name would. The descriptor is used directly, so the name must be
    // a registered field.
    static Value Read(AudioPlayer& player, std::string_view field) {
        const FieldDesc* desc = player.Type().FindField(field);
        return desc->type->read(desc->address(RegistryAddress(player)));
    }

    // Returns the registry's message: empty when the value was accepted, an error text when it was
    // refused. The name must be a registered field here too.
    static std::string Write(AudioPlayer& player, std::string_view field, const Value& value) {
        const FieldDesc* desc = player.Type().FindField(field);
        return desc->type->write(desc->address(RegistryAddress(player)), value);
    }

    // GoogleTest builds a new fixture for each test, so frame count, log and mixer voices start
    // fresh and tests can rely on absolute frame numbers.
    Scene scene;
};

TEST_F(AudioPlayerTest, ClipEndsInTheFrameWhoseSummedTimeReachesItsLength) {
    const std::int64_t frames = FramesToReach(2.5);

    // Played from an events-phase hook that runs before the audio step of frame 1 (it was added
    // before the first player brought the audio system and its hooks).
    AudioPlayer* fromEvents = nullptr;
    // The lambda captures the pointer by reference while it is still null. That works because the
    // hook runs during a step, and the pointer is set before the first one.
    scene.OnPhase(FramePhase::audio, [&] {
        if (scene.time().frameCount == 1) fromEvents->Play();
    });
    fromEvents = &AddPlayer(scene.CreateObject("events"), 2.5);

    // Played between frames (as by a routine or an Update of the previous frame).
    AudioPlayer& early = AddPlayer(scene.CreateObject("early"), 2.5);
    early.Play();

    // Played from an Update of frame 1.
    GameObject& updater = scene.CreateObject("update");
    AudioPlayer& fromUpdate = AddPlayer(updater, 2.5);
    updater.AddBehaviour<PlayInFirstUpdate>().player = fromUpdate.handle();

    std::int64_t earlyEnd = 0;
    // Before the first step none of the three has ended or even begun as far as this condition can
    // tell, so earlyEnd == 0 is what lets the loop start. The cap of 400 lies well above the
    // expected last frame, 151.
    for (int i = 0; i < 400 && (fromEvents->isPlaying() || fromUpdate.isPlaying() || earlyEnd == 0); ++i) {
        scene.Step(dt);
        if (earlyEnd == 0 && !early.isPlaying()) {
            earlyEnd = scene.time().frameCount;
        }
        // Requiring a frame above 1 means that frame 1, in which these two are started, cannot
        // count as an end.
        const bool eventsEnded = scene.time().frameCount > 1 && !fromEvents->isPlaying();
        const bool updateEnded = scene.time().frameCount > 1 && !fromUpdate.isPlaying();
        // Comparing two booleans in each frame catches an end that comes too early as well as one
        // that comes too late. With frames = 150, both must still play after frame 150 and be
        // stopped after frame 151.
        EXPECT_EQ(eventsEnded, scene.time().frameCount >= 1 + frames) << scene.time().frameCount;
        EXPECT_EQ(updateEnded, scene.time().frameCount >= 1 + frames) << scene.time().frameCount;
        EXPECT_EQ(Read(fromUpdate, "isPlaying").As<bool>(), fromUpdate.isPlaying());
    }
    // Started before frame 1, this player already uses that frame's time and ends at 150, one
    // frame ahead of the others. Had it not ended, earlyEnd would still be 0 and fail here.
    EXPECT_EQ(earlyEnd, frames);
    EXPECT_EQ(fromUpdate.plays(), 1);
}

TEST_F(AudioPlayerTest, PausedPlayerKeepsItsPositionAndReportsNotPlaying) {
    AudioPlayer& player = AddPlayer(scene.CreateObject("speaker"), 1.0);
    player.Play();
    double expected = 0.0;
    for (int i = 0; i < 30; ++i) {
        scene.Step(dt);
        // Sums the same widened dt in the same order as the frames, so the position can be
        // compared as a double: about 0.5 after 30 frames.
        expected += static_cast<double>(dt);
    }
    player.Pause();
    // A second pause must change nothing. The 120 frames that follow last two seconds, longer than
    // the clip, so a position that kept moving would show.
    player.Pause();
    for (int i = 0; i < 120; ++i) {
        scene.Step(dt);
    }
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(Read(player, "isPlaying").As<bool>());
    EXPECT_DOUBLE_EQ(player.time(), expected);

    player.UnPause();
    EXPECT_TRUE(player.isPlaying());
    const std::int64_t resumedAt = scene.time().frameCount;
    const std::int64_t end = FrameWhenStopped(player);
    // 30 frames before the pause and the rest after: the clip plays its length once in total.
    EXPECT_EQ(end - resumedAt + 30, FramesToReach(1.0));
    EXPECT_EQ(player.plays(), 1);
}

TEST_F(AudioPlayerTest, DestroyingThePlayersObjectStopsItsVoice) {
    GameObject& doomed = scene.CreateObject("doomed");
    AudioPlayer& player = AddPlayer(doomed, 5.0);
    AudioPlayer& survivor = AddPlayer(scene.CreateObject("survivor"), 5.0);
    player.Play();
    survivor.Play();
    Mixer& mixer = scene.Service<AudioSystem>().mixer();
    // The later count of 1 proves something only if both voices existed first. The clips last 5
    // seconds, so neither voice can end by itself within the single step below.
    ASSERT_EQ(mixer.voiceCount(), 2u);

    scene.Destroy(doomed);
    EXPECT_TRUE(player.isPlaying());  // the object exists until the end of the frame
    // Destruction takes effect in this step, so the player reference must not be used after it.
    scene.Step(dt);
    EXPECT_EQ(mixer.voiceCount(), 1u);
    EXPECT_TRUE(survivor.isPlaying());
}

TEST_F(AudioPlayerTest, DeactivatingTheObjectStopsThePlayer) {
    GameObject& object = scene.CreateObject("speaker");
    AudioPlayer& player = AddPlayer(object, 5.0);
    player.Play();
    object.SetActive(false);
    EXPECT_FALSE(player.isPlaying());
    object.SetActive(true);
    // Reactivating must not bring the sound back, neither at once nor in the next frame.
    scene.Step(dt);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(AudioPlayerTest, SeveralPlayersOnOneObjectAddedAtRunTimeHaveTheirOwnVoices) {
    GameObject& object = scene.CreateObject("speaker");
    // One frame runs first, so the players join an object that is already live in a running scene.
    scene.Step(dt);
    AudioPlayer& effects = AddPlayer(object, 0.5);
    AudioPlayer& talk = AddPlayer(object, 2.0);
    effects.Play();
    talk.Play();
    talk.Pause();
    // The 0.5 second clip needs 30 frames, so after 40 it has ended and its time is back at 0. The
    // other player was paused before any frame ran and still stands at 0.
    for (int i = 0; i < 40; ++i) {
        scene.Step(dt);
    }
    EXPECT_FALSE(effects.isPlaying());
    EXPECT_DOUBLE_EQ(effects.time(), 0.0);
    EXPECT_DOUBLE_EQ(talk.time(), 0.0);
    talk.Resume();
    scene.Step(dt);
    EXPECT_TRUE(talk.isPlaying());
    EXPECT_GT(talk.time(), 0.0);
}

TEST_F(AudioPlayerTest, TemplateCopyTakesTheSettingsAndGetsItsOwnVoice) {
    GameObject& source = scene.CreateTemplate("jingle");
    AudioPlayer& original = AddPlayer(source, 1.0);
    original.loop = true;
    original.volume = 0.25f;
    AudioPlayer& copy = *scene.Instantiate(source).GetBehaviour<AudioPlayer>();
    EXPECT_EQ(copy.clip, original.clip);
    EXPECT_TRUE(copy.loop);
    EXPECT_FLOAT_EQ(copy.volume, 0.25f);

    copy.Play();
    // Ninety frames are 1.5 seconds, past the end of the 1 second clip, so the copy can still be
    // playing only because loop was copied.
    for (int i = 0; i < 90; ++i) {
        scene.Step(dt);
    }
    EXPECT_TRUE(copy.isPlaying());  // looping
    EXPECT_FALSE(original.isPlaying());
    // One voice in total: the template itself holds none.
    EXPECT_EQ(scene.Service<AudioSystem>().mixer().voiceCount(), 1u);
}

TEST_F(AudioPlayerTest, RegistryReadsAndWritesTheFieldsTheRunnerUses) {
    AudioPlayer& player = scene.CreateObject("speaker").AddBehaviour<AudioPlayer>();
    EXPECT_TRUE(Read(player, "clip").IsNone());
    player.clip = ClipOfSeconds(1.0, "narration");
    EXPECT_EQ(Read(player, "clip").As<std::string>(), "narration");

    player.Type().FindOp("Play")->call(RegistryAddress(player), Value());
    // Playing again while playing restarts the clip and counts as another play, hence the 2 below.
    player.Type().FindOp("Play")->call(RegistryAddress(player), Value());
    EXPECT_TRUE(Read(player, "isPlaying").As<bool>());
    EXPECT_EQ(Read(player, "plays").As<std::int64_t>(), 2);

    EXPECT_EQ(Write(player, "volume", Value(0.5)), "");
    EXPECT_EQ(Write(player, "loop", Value(true)), "");
    scene.Step(dt);
    Mixer& mixer = scene.Service<AudioSystem>().mixer();
    EXPECT_FLOAT_EQ(mixer.volume(player.voice()), 0.5f);
    EXPECT_TRUE(Read(player, "loop").As<bool>());

    // The field reads as the clip's name, but writing a name is refused; an empty Value is
    // accepted and clears the clip.
    EXPECT_NE(Write(player, "clip", Value("other")), "");
    EXPECT_EQ(Write(player, "clip", Value()), "");
    EXPECT_FALSE(player.isPlaying());  // clearing the clip stops the voice
    scene.Step(dt);
    EXPECT_FALSE(Read(player, "isPlaying").As<bool>());
    EXPECT_TRUE(player.Type().FindField("isPlaying")->readOnly);
}

TEST_F(AudioPlayerTest, PlayWithoutClipIsSilentAndAFailedLoadIsLogged) {
    AudioSystem& audio = scene.Service<AudioSystem>();
    EXPECT_EQ(audio.LoadClip("/nonexistent/narration.wav"), nullptr);
    // An ASSERT, because the next check indexes the first line.
    ASSERT_EQ(scene.log().lines().size(), 1u);
    EXPECT_NE(scene.log().lines()[0].find("WAV 'narration': cannot open"), std::string::npos)
        << scene.log().lines()[0];

    // Added directly and not through AddPlayer, so the player has no clip.
    AudioPlayer& player = scene.CreateObject("speaker").AddBehaviour<AudioPlayer>();
    player.Play();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.plays(), 0);
    player.Stop();
    player.UnPause();
    EXPECT_FALSE(player.isPlaying());
}

}  // namespace
}  // namespace engine
