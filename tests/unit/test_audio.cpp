/*
 * Plays clips through sources and checks the samples the mixer hands back, along with clip
 * synthesis, pausing, saved settings and a missing sound device. Most playback tests use no real
 * clock: pulling a block with MixFrames also moves the playing voices forward by that many frames,
 * so the order and size of the pulls decide what each later line sees. The tests that call
 * World::Step advance playback by world time instead. The fixture gives each test a fresh world,
 * and with it the mixer that its sources play into.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"

using namespace eng;

namespace {

// A constant clip makes gains easy to read off the mix.
std::shared_ptr<const AudioClip> Constant(float value, int frames) {
  // Every sample has the same value, so an expected output is just that value times the gain,
  // whatever the position in the clip.
  return std::make_shared<AudioClip>("const", std::vector<float>(frames, value));
}

// Pulling frames has a side effect: playback moves on by the same number of frames, so two calls
// in a row return consecutive stretches of sound.
std::vector<float> MixFrames(AudioMixer& m, int frames) {
  std::vector<float> out(frames, 123.0f);  // Mix must overwrite, not add to, what is there
  m.Mix(out.data(), frames);
  return out;
}

// The world has to be declared first: scope and mixer are initialised from it, and members are
// built in declaration order and destroyed in reverse.
class AudioTest : public ::testing::Test {
 protected:
  AudioSource* Source(const char* name, MixerGroup group = MixerGroup::Sound) {
    auto* s = w.CreateObject(name)->AddComponent<AudioSource>();
    s->SetGroup(group);
    return s;
  }
  World w;
  World::Scope scope{w};
  AudioMixer& mixer = w.Get<AudioMixer>();
};

}  // namespace

TEST(AudioClipTest, BuiltInClipsAreAudibleAndInRange) {
  struct Case {
    const char* name;
    double minSeconds, maxSeconds;
  };
  const Case cases[] = {{"click", 0.01, 0.1}, {"right", 0.2, 1.0}, {"wrong", 0.2, 1.0},
                        {"win", 0.5, 3.0},    {"coins", 0.2, 1.0}, {"music", 4.0, 16.0}};
  // Ties the table to the engine's list, so a new built-in clip fails here until it gets a row
  // with its length range.
  ASSERT_EQ(AudioClip::BuiltInNames().size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = AudioClip::Named(c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_EQ(clip->sampleRate(), 44100);
    EXPECT_GE(clip->length(), c.minSeconds);
    EXPECT_LE(clip->length(), c.maxSeconds);
    EXPECT_GT(clip->Peak(), 0.2f);
    EXPECT_LE(clip->Peak(), 1.0f);
    EXPECT_GT(clip->Rms(), 0.01f);
    // Compares the shared pointers, not the samples: a second lookup has to return the very same
    // clip object.
    EXPECT_EQ(AudioClip::Named(c.name), clip) << "made once and shared";
  }
  EXPECT_EQ(AudioClip::Named("no-such-clip"), nullptr);
}

TEST(AudioClipTest, ClipsAreDifferentAndMusicLoopsWithoutASeam) {
  // Distinct sounds: their first half-second differs a good deal.
  auto click = AudioClip::Named("click"), right = AudioClip::Named("right");
  auto wrong = AudioClip::Named("wrong");
  double diff = 0;
  // Stopping at the shorter clip keeps both indexes in range. The sum is then turned into an
  // average difference per frame.
  for (size_t i = 0; i < std::min(right->frames(), wrong->frames()); ++i)
    diff += std::fabs(right->samples()[i] - wrong->samples()[i]);
  EXPECT_GT(diff / static_cast<double>(right->frames()), 0.01);
  EXPECT_LT(click->length(), right->length());

  // Every note of the loop ends inside it: the wrap from the last sample to the first is no
  // bigger a step than the waveform takes anywhere else, so it does not click.
  auto music = AudioClip::Named("music");
  const auto& s = music->samples();
  float maxStep = 0;
  // Starts at 1 because each sample is compared with the one before it. The largest step found is
  // the yardstick for the wrap below.
  for (size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::fabs(s[i] - s[i - 1]));
  EXPECT_LT(std::fabs(s.front()), 1e-3f);
  EXPECT_LT(std::fabs(s.back()), 1e-3f);
  EXPECT_LT(std::fabs(s.front() - s.back()), maxStep / 10);
  // Synthesis is deterministic.
  EXPECT_EQ(AudioClip::Synthesize("click")->samples(), click->samples());
}

TEST_F(AudioTest, MixReproducesTheClipUnderGroupVolumes) {
  AudioSource* fx = Source("Fx");
  auto click = AudioClip::Named("click");
  fx->SetClip(click);
  fx->Play();
  std::vector<float> out = MixFrames(mixer, 200);
  // With nothing set yet the total gain is 1, so the clip comes through unchanged. ASSERT stops at
  // the first sample that differs instead of printing up to 200 failures.
  for (int i = 0; i < 200; ++i) ASSERT_FLOAT_EQ(out[i], click->samples()[i]) << i;

  // Decibels add up and the source volume multiplies: gain = volume * 10^((masterDb + soundDb) /
  // 20). For example -6.0206 dB is a factor of 0.5, and the same on both groups gives -12.0412 dB,
  // or 0.25.
  struct Case {
    float masterDb, soundDb, volume;
    float gain;
  };
  const Case cases[] = {{0, 0, 1, 1},           {0, -6.0206f, 1, 0.5f},
                        {-6.0206f, 0, 1, 0.5f}, {-6.0206f, -6.0206f, 1, 0.25f},
                        {0, 0, 0.5f, 0.5f},     {0, -80, 1, 0},
                        {-100, 0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.masterDb << " " << c.soundDb << " " << c.volume);
    AudioSource* s = Source("Const");
    s->SetClip(Constant(0.8f, 1000));
    s->SetVolume(c.volume);
    mixer.SetGroupVolumeDb(MixerGroup::Master, c.masterDb);
    mixer.SetGroupVolumeDb(MixerGroup::Sound, c.soundDb);
    // The click may have frames left after the first 200, and they would add to the constant being
    // measured.
    fx->Stop();
    s->Play();
    EXPECT_NEAR(MixFrames(mixer, 4)[3], 0.8f * c.gain, 1e-4);
    // Each round makes a new source and uses 4 of its 1000 frames, so without the stop it would
    // still sound in the next round.
    s->Stop();
  }
}

TEST_F(AudioTest, MusicAndSoundGroupsAreSetApart) {
  AudioSource* music = Source("Music", MixerGroup::Music);
  AudioSource* sound = Source("Sound", MixerGroup::Sound);
  music->SetClip(Constant(0.25f, 1000));
  sound->SetClip(Constant(0.5f, 1000));
  music->Play();
  sound->Play();
  // Both groups are at full volume, so the voices simply add: 0.25 + 0.5.
  EXPECT_NEAR(MixFrames(mixer, 1)[0], 0.75f, 1e-6);

  // The game's settings floats through the exposed parameters (decibels).
  EXPECT_TRUE(mixer.SetFloat("MusicVolume", -80));
  // The tolerance is tight enough to show that -80 dB is cut to silence. As a plain factor of
  // 0.0001 the music would still add 0.000025 to the mix.
  EXPECT_NEAR(MixFrames(mixer, 1)[0], 0.5f, 1e-6);
  EXPECT_TRUE(mixer.SetFloat("MusicVolume", 0));
  EXPECT_TRUE(mixer.SetFloat("SoundVolume", -80));
  EXPECT_NEAR(MixFrames(mixer, 1)[0], 0.25f, 1e-6);
  float db = 1;
  EXPECT_TRUE(mixer.GetFloat("SoundVolume", db));
  EXPECT_EQ(db, -80);
  // A name that is not an exposed parameter is refused with false.
  EXPECT_FALSE(mixer.SetFloat("Volume", 0));

  // 20 * log10(0.5) is -6.0206, so the linear and decibel setters must agree on the stored volume.
  mixer.SetGroupVolumeLinear(MixerGroup::Sound, 0.5f);
  EXPECT_NEAR(mixer.GroupVolumeDb(MixerGroup::Sound), -6.0206f, 1e-3);
  EXPECT_NEAR(mixer.EffectiveGain(MixerGroup::Sound), 0.5f, 1e-5);
  // Zero has no finite decibel value, yet the gain must come out as exactly 0. Master scales the
  // other groups, so the music falls silent too.
  mixer.SetGroupVolumeLinear(MixerGroup::Master, 0);
  EXPECT_EQ(mixer.EffectiveGain(MixerGroup::Music), 0);
  EXPECT_EQ(MixFrames(mixer, 1)[0], 0);
}

TEST_F(AudioTest, OneShotsLoopsDelaysAndPitch) {
  AudioSource* s = Source("S");
  s->SetClip(Constant(0.25f, 100));
  s->Play();
  // The one-shot sounds on top of the main clip and has its own volume, so it neither restarts nor
  // replaces what is playing.
  s->PlayOneShot(Constant(0.5f, 10), 0.5f);
  std::vector<float> out = MixFrames(mixer, 120);
  EXPECT_NEAR(out[0], 0.5f, 1e-6);    // main 0.25 + one-shot 0.5 * 0.5
  EXPECT_NEAR(out[10], 0.25f, 1e-6);  // one-shot over
  EXPECT_EQ(out[100], 0.0f);          // main clip over, not looping
  EXPECT_FALSE(s->isPlaying());

  s->SetLoop(true);
  s->Play();
  // 250 frames run through the 100-frame clip two and a half times, so frame 249 lies in the third
  // pass.
  out = MixFrames(mixer, 250);
  EXPECT_NEAR(out[249], 0.25f, 1e-6);
  EXPECT_TRUE(s->isPlaying());

  s->SetLoop(false);
  // The delay is given in seconds, here exactly 50 frames. The loop that was still playing is
  // replaced: frame 49 is silent instead of holding 0.25.
  s->PlayDelayed(50.0f / AudioMixer::kSampleRate);
  out = MixFrames(mixer, 60);
  EXPECT_EQ(out[49], 0.0f);
  EXPECT_NEAR(out[50], 0.25f, 1e-6);

  // Pitch 2 goes through the clip twice as fast.
  s->SetPitch(2);
  // Play starts again from the first frame. At pitch 2 the 100 frames last 50 output frames, so
  // the clip still runs after 49 and has ended after 51.
  s->Play();
  MixFrames(mixer, 49);
  EXPECT_TRUE(s->isPlaying());
  MixFrames(mixer, 2);
  EXPECT_FALSE(s->isPlaying());

  // Clamping: a loud sum never leaves [-1, 1].
  s->SetPitch(1);
  // Five voices of 0.9 add up to 4.5, which the mixer cuts to 1.
  for (int i = 0; i < 5; ++i) s->PlayOneShot(Constant(0.9f, 10));
  EXPECT_EQ(MixFrames(mixer, 1)[0], 1.0f);
}

TEST_F(AudioTest, PauseMuteAndDisableBehaveLikeAPlayer) {
  AudioSource* s = Source("S");
  s->SetClip(Constant(0.5f, 1000));
  s->Play();
  MixFrames(mixer, 100);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  // These 10 frames pass while the source is paused and must not count, which the time check after
  // UnPause confirms.
  EXPECT_EQ(MixFrames(mixer, 10)[0], 0.0f);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 100.0f / 44100, 1e-6);  // picked up where it paused

  s->SetMute(true);  // silent, but time goes on
  EXPECT_EQ(MixFrames(mixer, 100)[0], 0.0f);
  EXPECT_NEAR(s->time(), 200.0f / 44100, 1e-6);
  s->SetMute(false);

  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->Play();  // ignored on an inactive object
  EXPECT_FALSE(s->isPlaying());
  // Waking the object does not bring the sound back: playback ended when it was switched off and
  // the Play in between was ignored.
  s->gameObject()->SetActive(true);
  EXPECT_EQ(MixFrames(mixer, 1)[0], 0.0f);

  // The source is stopped at this point and still counts as a voice; destroying its object is what
  // takes it off the mixer.
  size_t voices = mixer.voiceCount();
  w.DestroyImmediate(s->gameObject());
  EXPECT_EQ(mixer.voiceCount(), voices - 1);
}

TEST_F(AudioTest, WithoutADeviceVoicesFollowWorldTime) {
  // The rest relies on World::Step moving the voices, which is the behaviour without an open
  // device.
  ASSERT_FALSE(mixer.hasDevice());
  AudioSource* click = Source("Click");
  click->SetClip("click");
  AudioSource* music = Source("Music", MixerGroup::Music);
  music->SetClip("music");
  music->SetLoop(true);
  click->Play();
  music->PlayDelayed(0.5f);
  EXPECT_TRUE(click->isPlaying());
  // The click has to last between one and two steps, about 735 to 1470 frames at 44100 Hz.
  // Changing its length beyond that breaks this test.
  w.Step(1.0f / 60);
  EXPECT_TRUE(click->isPlaying());
  w.Step(1.0f / 60);  // together longer than the click
  EXPECT_FALSE(click->isPlaying());
  EXPECT_TRUE(music->isPlaying());
  // 1200 steps are 20 s. With the two steps above and the delay taken off, the music has played
  // 19.5333 s, which an 8 s loop wraps to 3.5333 s.
  for (int i = 0; i < 60 * 20; ++i) w.Step(1.0f / 60);  // longer than the loop
  EXPECT_TRUE(music->isPlaying());
  // 20 s of frames minus the half-second delay, wrapped by the 8 s loop.
  EXPECT_NEAR(music->time(), std::fmod(20.0 + 2.0 / 60 - 0.5, music->clip()->length()), 1e-3);
}

TEST_F(AudioTest, TemplateSettingsApplyWhenTheObjectWakes) {
  auto src = std::make_unique<AudioSource>();
  Fields f;
  // Describe records pointers to the component's own members, so writing through them sets the
  // component itself. Each cast below must name the type the field was described with.
  src->Describe(f);
  *static_cast<std::string*>(f.FindField("clip")->ptr) = "coins";
  *static_cast<std::string*>(f.FindField("group")->ptr) = "Music";
  *static_cast<bool*>(f.FindField("loop")->ptr) = true;
  *static_cast<float*>(f.FindField("volume")->ptr) = 0.5f;
  *static_cast<bool*>(f.FindField("playOnAwake")->ptr) = true;
  // The settings are in place before the component joins an active object, so waking can turn the
  // two names into a clip and a group and start playing within this call.
  AudioSource* s =
      static_cast<AudioSource*>(w.CreateObject("Coin")->AttachComponent(std::move(src)));
  EXPECT_EQ(s->clip(), AudioClip::Named("coins"));
  EXPECT_EQ(s->group(), MixerGroup::Music);
  EXPECT_TRUE(s->loop());
  EXPECT_EQ(s->volume(), 0.5f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NE(ComponentRegistry::Find("AudioSource"), nullptr);
}

TEST_F(AudioTest, MissingSoundDeviceRunsSilentAndSaysSo) {
  // A driver that does not exist stands for a machine without sound.
  auto tryOpen = [&](std::vector<std::string>& lines) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, because changing the variable can invalidate the pointer getenv
    // returned.
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    int sink = Debug::AddSink([&](LogLevel, std::string_view t) { lines.emplace_back(t); });
    // Quiet holds back the expected message from the normal output; the sink still receives it, as
    // the line count below shows.
    Debug::SetQuiet(true);
    const bool opened = mixer.OpenDevice();
    Debug::SetQuiet(false);
    Debug::RemoveSink(sink);
    // An unset variable has to be removed again, not set to an empty string, so that later tests
    // find the environment as it was.
    if (old)
      setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
    return opened;
  };
  std::vector<std::string> first, second;
  EXPECT_FALSE(tryOpen(first));
  EXPECT_FALSE(mixer.hasDevice());
  ASSERT_EQ(first.size(), 1u);
  EXPECT_NE(first[0].find("Audio: no sound device, running silent"), std::string::npos) << first[0];
  // A second attempt fails in the same way but adds no message, so repeated tries do not fill the
  // log.
  EXPECT_FALSE(tryOpen(second));
  EXPECT_TRUE(second.empty()) << "said once only";

  AudioSource* s = Source("S");
  s->SetClip("click");
  s->Play();
  w.Step(0.05f);  // still moves on, silently
  EXPECT_FALSE(s->isPlaying());
}
