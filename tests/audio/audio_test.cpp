// The channels as the game drives them, recorded as a platform receives them:
// loops whose volume and rate change, stops that fade, the music's crossfade,
// the two switches, and the buzz.
#include "engine/audio/audio.hpp"
#include "tests/support/test_engine.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

struct Channels : testing::Test {
    kv::RecordingAudio audio;
    const kv::Log log;
    const kv::Sound spin = audio.load("spin.wav", std::nullopt, log);
    const kv::Sound clack = audio.load("clack.wav", std::nullopt, log);
    const kv::Sound menu = audio.load("music_menu.wav", std::nullopt, log);
    const kv::Sound round = audio.load("music_round.wav", std::nullopt, log);
    static constexpr int first = kv::Audio::musicChannel;
    static constexpr int second = kv::Audio::musicChannel + 1;

    const kv::RecordingAudio::Playing* on(int channel) const {
        const auto found = audio.playing.find(channel);
        return found == audio.playing.end() ? nullptr : &found->second;
    }
};

TEST_F(Channels, ALoopStartsWithItsFiguresFollowsChangesAndStopsWithAFade) {
    audio.loop(spin, 3, {.volume = 0.5, .rate = 1.5, .fadeInMs = 120});
    ASSERT_EQ(audio.played.size(), 1u);
    EXPECT_EQ(audio.played[0].path, "spin.wav");
    EXPECT_EQ(audio.played[0].channel, 3);
    EXPECT_TRUE(audio.played[0].loop);
    ASSERT_NE(on(3), nullptr);
    EXPECT_DOUBLE_EQ(on(3)->volume, 0.5);
    EXPECT_DOUBLE_EQ(on(3)->rate, 1.5);
    EXPECT_DOUBLE_EQ(on(3)->fadeInMs, 120);
    EXPECT_TRUE(audio.looping(3));

    audio.setVolume(3, 0.25);
    audio.setRate(3, 0.8);
    EXPECT_DOUBLE_EQ(on(3)->volume, 0.25);
    EXPECT_DOUBLE_EQ(on(3)->rate, 0.8);
    // Changes are not new starts.
    EXPECT_EQ(audio.played.size(), 1u);

    audio.stop(3);
    ASSERT_EQ(audio.stopped.size(), 1u);
    EXPECT_EQ(audio.stopped[0].channel, 3);
    EXPECT_DOUBLE_EQ(audio.stopped[0].fadeMs, kv::Audio::stopFadeMs);
    EXPECT_FALSE(audio.looping(3));
    EXPECT_EQ(on(3), nullptr);
    // A stopped loop takes no more changes.
    audio.setVolume(3, 1);
    EXPECT_EQ(on(3), nullptr);
}

TEST_F(Channels, ASoundPlayedOnALoopsChannelReplacesTheLoop) {
    audio.loop(spin, 3);
    audio.play(clack, 3);
    EXPECT_FALSE(audio.looping(3));
    ASSERT_NE(on(3), nullptr);
    EXPECT_EQ(on(3)->path, "clack.wav");
    EXPECT_FALSE(on(3)->loop);
    // The clack is not a loop: setting a volume does nothing to it.
    audio.setVolume(3, 0.1);
    EXPECT_DOUBLE_EQ(on(3)->volume, 1);
    // A loop asked for again on its channel starts again.
    audio.loop(spin, 3);
    audio.loop(spin, 3);
    EXPECT_EQ(audio.played.size(), 4u);
}

TEST_F(Channels, FiguresWorkedOutFromASpeedAreKeptWithinBounds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double given, volume, rate;
    } cases[] = {
        {0.5, 0.5, 0.5},
        {2, 1, 2},
        {10, 1, kv::Audio::fastestRate},
        {-1, 0, kv::Audio::slowestRate},
        {0, 0, kv::Audio::slowestRate},
        {nan, 0, 1},
        {inf, 0, 1},
    };
    audio.loop(spin, 7);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        audio.setVolume(7, c.given);
        audio.setRate(7, c.given);
        EXPECT_DOUBLE_EQ(on(7)->volume, c.volume);
        EXPECT_DOUBLE_EQ(on(7)->rate, c.rate);
        audio.loop(spin, 8, {.volume = c.given, .rate = c.given, .fadeInMs = c.given});
        EXPECT_DOUBLE_EQ(on(8)->volume, c.volume);
        EXPECT_DOUBLE_EQ(on(8)->rate, c.rate);
        EXPECT_GE(on(8)->fadeInMs, 0);
        EXPECT_TRUE(std::isfinite(on(8)->fadeInMs));
    }
}

TEST_F(Channels, ChannelsOutsideTheGamesAreRefused) {
    for (const int channel : {-2, kv::Audio::channels, kv::Audio::musicChannel + 1, 100000}) {
        SCOPED_TRACE(channel);
        audio.play(clack, channel);
        audio.loop(spin, channel);
        audio.setVolume(channel, 0);
        audio.stop(channel);
    }
    // A loop needs a channel to be changed and stopped on; -1, the first free
    // one, is for sounds played once.
    audio.loop(spin, -1);
    EXPECT_TRUE(audio.played.empty());
    EXPECT_TRUE(audio.stopped.empty());
    audio.play(clack, -1);
    ASSERT_EQ(audio.played.size(), 1u);
    EXPECT_EQ(audio.played[0].channel, -1);
    // No sound at all: nothing starts.
    audio.play(kv::Sound{}, 2);
    audio.loop(kv::Sound{}, 2);
    EXPECT_EQ(audio.played.size(), 1u);
}

TEST_F(Channels, MusicCrossfadesBetweenTwoChannelsAndTheSameTrackPlaysOn) {
    audio.playMusic(menu);
    ASSERT_NE(on(first), nullptr);
    EXPECT_EQ(on(first)->path, "music_menu.wav");
    EXPECT_TRUE(on(first)->loop);
    EXPECT_DOUBLE_EQ(on(first)->fadeInMs, kv::MusicDef{}.fadeMs);
    // Kept apart from the game's sounds.
    EXPECT_TRUE(audio.played.empty());
    EXPECT_EQ(audio.music, std::vector<std::string>{"music_menu.wav"});

    // The same track again (a menu page built anew) is not started again;
    // another volume is a change.
    audio.playMusic(menu, {.volume = 0.6});
    EXPECT_EQ(audio.music.size(), 1u);
    EXPECT_DOUBLE_EQ(on(first)->volume, 0.6);

    audio.playMusic(round, {.fadeMs = 500});
    ASSERT_EQ(audio.music.size(), 2u);
    ASSERT_NE(on(second), nullptr);
    EXPECT_EQ(on(second)->path, "music_round.wav");
    EXPECT_DOUBLE_EQ(on(second)->fadeInMs, 500);
    ASSERT_EQ(audio.stopped.size(), 1u);
    EXPECT_EQ(audio.stopped[0].channel, first);
    EXPECT_DOUBLE_EQ(audio.stopped[0].fadeMs, 500);

    audio.stopMusic(300);
    EXPECT_EQ(on(second), nullptr);
    EXPECT_EQ(audio.stopped.back().channel, second);
    EXPECT_DOUBLE_EQ(audio.stopped.back().fadeMs, 300);
    // A track asked for right after the stop starts on the other channel,
    // not over the one fading out.
    audio.playMusic(round);
    EXPECT_EQ(audio.music.size(), 3u);
    EXPECT_NE(on(first), nullptr);
    // No track is a stop.
    audio.playMusic(kv::Sound{}, {.fadeMs = 100});
    EXPECT_EQ(on(first), nullptr);
    EXPECT_DOUBLE_EQ(audio.stopped.back().fadeMs, 100);
    // Music is not on a game's channel: the game cannot stop or change it there.
    audio.playMusic(menu);
    audio.setVolume(second, 0);
    audio.stop(second);
    ASSERT_NE(on(second), nullptr);
    EXPECT_DOUBLE_EQ(on(second)->volume, 1);
}

TEST_F(Channels, SoundOffSilencesWhatPlaysAndStartsNothingUntilItIsOnAgain) {
    audio.playMusic(menu);
    audio.loop(spin, 3);
    audio.play(clack, 5);
    audio.setSoundOn(false);
    EXPECT_FALSE(audio.soundOn());
    EXPECT_FALSE(audio.looping(3));
    EXPECT_EQ(on(3), nullptr);
    EXPECT_EQ(on(5), nullptr);
    for (const auto& stopped : audio.stopped)
        EXPECT_DOUBLE_EQ(stopped.fadeMs, kv::Audio::stopFadeMs);
    // The music has a switch of its own.
    EXPECT_NE(on(first), nullptr);

    const auto started = audio.played.size();
    audio.play(clack, 5);
    audio.loop(spin, 3);
    audio.setVolume(3, 0.5);
    EXPECT_EQ(audio.played.size(), started);
    EXPECT_FALSE(audio.looping(3));
    // Turning it off again stops nothing more.
    const auto stops = audio.stopped.size();
    audio.setSoundOn(false);
    EXPECT_EQ(audio.stopped.size(), stops);

    // On again: what was silenced stays so; what is asked for plays.
    audio.setSoundOn(true);
    EXPECT_EQ(audio.played.size(), started);
    audio.loop(spin, 3);
    EXPECT_TRUE(audio.looping(3));
    EXPECT_EQ(audio.played.size(), started + 1);
}

TEST_F(Channels, MusicOffKeepsTheTrackAskedForAndOnBringsItBack) {
    audio.loop(spin, 3);
    audio.playMusic(menu);
    audio.setMusicOn(false);
    EXPECT_FALSE(audio.musicOn());
    EXPECT_EQ(on(first), nullptr);
    EXPECT_DOUBLE_EQ(audio.stopped.back().fadeMs, kv::Audio::musicOffFadeMs);
    // Sound has a switch of its own.
    EXPECT_TRUE(audio.looping(3));

    // Asked for while off: nothing starts, but it is the track to come back.
    audio.playMusic(round);
    EXPECT_EQ(audio.music.size(), 1u);
    audio.setMusicOn(true);
    EXPECT_EQ(audio.music, (std::vector<std::string>{"music_menu.wav", "music_round.wav"}));

    // Off after a stop: nothing comes back.
    audio.stopMusic();
    audio.setMusicOn(false);
    audio.setMusicOn(true);
    EXPECT_EQ(audio.music.size(), 2u);
}

TEST(Vibration, TheEngineBuzzesThroughThePlatformWhereItHasOne) {
    kv::test::TestEngine rig;
    // No buzzer, nothing happens.
    rig.engine.vibrate(40);
    std::vector<int> buzzes;
    rig.host.setVibrator([&](int ms) { buzzes.push_back(ms); });
    rig.engine.vibrate(40);
    rig.engine.vibrate(120);
    EXPECT_EQ(buzzes, (std::vector<int>{40, 120}));
}

} // namespace
