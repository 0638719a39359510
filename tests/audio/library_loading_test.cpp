// Start-up and release of the OpenAL backend through a stand-in loader: it
// opens the real OpenAL Soft but can refuse file names, hide an entry point
// or put test functions in front of chosen entry points.

#include "audio/openal_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using pawforge::openal::AlApi;
using pawforge::openal::DynamicLoader;
using pawforge::openal::LibraryOpener;
using pawforge::openal::SharedLibrary;

struct Fake {
  // File names that the opener refuses with "cannot open <name>" before the real loader sees them.
  std::set<std::string> refused_names;
  std::string hidden_symbol;
  // When false, only ALC_EXT_thread_local_context is reported absent. Every other extension query
  // goes to the real library.
  bool thread_local_extension = true;
  // Answers ALC_MAJOR_VERSION and ALC_MINOR_VERSION for a null device. When unset, the real
  // library answers.
  std::optional<std::pair<ALCint, ALCint>> library_version;
  // The same as library_version, but for queries made with a non-null device.
  std::optional<std::pair<ALCint, ALCint>> device_version;
  // Set: the default device name reported (null for none), and the device opened without a name.
  std::optional<const char*> default_device_name;
  // When true, alcOpenDevice returns null without calling the real library.
  bool refuse_device = false;
  // Makes alcCreateContext return null and queues this value for the next alcGetError. With
  // ALC_NO_ERROR nothing is queued, so the error query falls through to the real library.
  std::optional<ALCenum> refuse_context_with;
  // A value of -1 means no limit. With 4, the first four alGenSources calls pass and the fifth
  // queues AL_OUT_OF_MEMORY and makes nothing. Calls are counted, not sources.
  int sources_before_failure = -1;

  // Every name the opener was asked for, in order, refused or not.
  std::vector<std::string> names_tried;
  // One label per release call, in call order. Tests compare the whole sequence.
  std::vector<std::string> released;
  int make_current_calls = 0;
  int sources_made = 0;
  // A one-shot error: the next error query returns it once and then clears it.
  ALCenum pending_alc_error = ALC_NO_ERROR;
  ALenum pending_al_error = AL_NO_ERROR;
  AlApi real;
};

Fake g_fake;

ALCboolean fake_alcIsExtensionPresent(ALCdevice* device, const ALCchar* name) {
  if (!g_fake.thread_local_extension && std::string(name) == "ALC_EXT_thread_local_context") return ALC_FALSE;
  return g_fake.real.alcIsExtensionPresent(device, name);
}

void fake_alcGetIntegerv(ALCdevice* device, ALCenum parameter, ALCsizei size, ALCint* values) {
  // A null device asks about the library and any other device asks about the device, which lets a
  // test fail either version check on its own.
  const auto& version = device == nullptr ? g_fake.library_version : g_fake.device_version;
  if (version && parameter == ALC_MAJOR_VERSION) {
    *values = version->first;
  } else if (version && parameter == ALC_MINOR_VERSION) {
    *values = version->second;
  } else {
    g_fake.real.alcGetIntegerv(device, parameter, size, values);
  }
}

const ALCchar* fake_alcGetString(ALCdevice* device, ALCenum parameter) {
  const bool default_name = parameter == ALC_DEFAULT_DEVICE_SPECIFIER || parameter == ALC_DEFAULT_ALL_DEVICES_SPECIFIER;
  // Only the null-device default-name queries are faked. The optional may hold a null pointer,
  // which is then returned as the name.
  if (device == nullptr && default_name && g_fake.default_device_name) return *g_fake.default_device_name;
  return g_fake.real.alcGetString(device, parameter);
}

ALCdevice* fake_alcOpenDevice(const ALCchar* name) {
  if (g_fake.refuse_device) return nullptr;
  // When a default name is faked, the real device is opened without a name, whatever name was
  // asked for.
  return g_fake.real.alcOpenDevice(g_fake.default_device_name ? nullptr : name);
}

ALCcontext* fake_alcCreateContext(ALCdevice* device, const ALCint* attributes) {
  if (g_fake.refuse_context_with) {
    g_fake.pending_alc_error = *g_fake.refuse_context_with;
    return nullptr;
  }
  return g_fake.real.alcCreateContext(device, attributes);
}

ALCenum fake_alcGetError(ALCdevice* device) {
  // std::exchange hands out the queued error and resets it, so one refusal reports exactly once.
  if (g_fake.pending_alc_error != ALC_NO_ERROR) return std::exchange(g_fake.pending_alc_error, ALC_NO_ERROR);
  return g_fake.real.alcGetError(device);
}

ALCboolean fake_alcMakeContextCurrent(ALCcontext* context) {
  ++g_fake.make_current_calls;
  return g_fake.real.alcMakeContextCurrent(context);
}

void fake_alGenSources(ALsizei count, ALuint* names) {
  // The limit is checked before counting. A refused call therefore does not raise sources_made,
  // and every later call is refused too.
  if (g_fake.sources_before_failure >= 0 && g_fake.sources_made >= g_fake.sources_before_failure) {
    g_fake.pending_al_error = AL_OUT_OF_MEMORY;
    return;
  }
  ++g_fake.sources_made;
  g_fake.real.alGenSources(count, names);
}

ALenum fake_alGetError() {
  if (g_fake.pending_al_error != AL_NO_ERROR) return std::exchange(g_fake.pending_al_error, AL_NO_ERROR);
  return g_fake.real.alGetError();
}

void fake_alDeleteSources(ALsizei count, const ALuint* names) {
  g_fake.released.push_back("source");
  g_fake.real.alDeleteSources(count, names);
}

void fake_alDeleteBuffers(ALsizei count, const ALuint* names) {
  g_fake.released.push_back("buffer");
  g_fake.real.alDeleteBuffers(count, names);
}

void fake_alcDestroyContext(ALCcontext* context) {
  g_fake.released.push_back("context");
  g_fake.real.alcDestroyContext(context);
}

ALCboolean fake_alcCloseDevice(ALCdevice* device) {
  g_fake.released.push_back("device");
  return g_fake.real.alcCloseDevice(device);
}

// Entry points that symbol() replaces with the functions above. std::bit_cast is needed because a
// function pointer does not convert to void* implicitly.
const std::map<std::string, void*> STAND_INS = {
    {"alcIsExtensionPresent", std::bit_cast<void*>(&fake_alcIsExtensionPresent)},
    {"alcGetIntegerv", std::bit_cast<void*>(&fake_alcGetIntegerv)},
    {"alcGetString", std::bit_cast<void*>(&fake_alcGetString)},
    {"alcOpenDevice", std::bit_cast<void*>(&fake_alcOpenDevice)},
    {"alcCreateContext", std::bit_cast<void*>(&fake_alcCreateContext)},
    {"alcGetError", std::bit_cast<void*>(&fake_alcGetError)},
    {"alcMakeContextCurrent", std::bit_cast<void*>(&fake_alcMakeContextCurrent)},
    {"alGenSources", std::bit_cast<void*>(&fake_alGenSources)},
    {"alGetError", std::bit_cast<void*>(&fake_alGetError)},
    {"alDeleteSources", std::bit_cast<void*>(&fake_alDeleteSources)},
    {"alDeleteBuffers", std::bit_cast<void*>(&fake_alDeleteBuffers)},
    {"alcDestroyContext", std::bit_cast<void*>(&fake_alcDestroyContext)},
    {"alcCloseDevice", std::bit_cast<void*>(&fake_alcCloseDevice)},
};

class StandInLibrary final : public SharedLibrary {
 public:
  explicit StandInLibrary(std::unique_ptr<SharedLibrary> real) : real_(std::move(real)) {}
  // The body records "library" before real_ is destroyed. The tests expect it as the last release.
  ~StandInLibrary() override { g_fake.released.push_back("library"); }

  void* symbol(const char* name) const override {
    if (g_fake.hidden_symbol == name) return nullptr;
    if (auto stand_in = STAND_INS.find(name); stand_in != STAND_INS.end()) return stand_in->second;
    return real_->symbol(name);
  }

 private:
  std::unique_ptr<SharedLibrary> real_;
};

class StandInOpener final : public LibraryOpener {
 public:
  // Records the name first, so refused names still appear in names_tried. An error from the real
  // loader is passed on unchanged.
  std::expected<std::unique_ptr<SharedLibrary>, std::string> open(const char* file_name) override {
    g_fake.names_tried.emplace_back(file_name);
    if (g_fake.refused_names.contains(file_name)) return std::unexpected(std::string("cannot open ") + file_name);
    auto real = DynamicLoader().open(file_name);
    if (!real) return std::unexpected(real.error());
    return std::make_unique<StandInLibrary>(std::move(*real));
  }
};

class OpenAlStartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    pawforge_test::captured_log();
    // Resetting here keeps one test's settings and records out of the next; real is taken again
    // after the reset.
    g_fake = Fake{};
    g_fake.real = pawforge_test::al();
  }

  // The opener lives only for the call, while the opened library is owned by whatever create
  // keeps.
  std::expected<std::unique_ptr<pawforge::openal::OpenAlAudio>, pawforge::AudioError> start() {
    StandInOpener opener;
    return pawforge::openal::OpenAlAudio::create(package_.store(), opener);
  }

  // Collapses the result to one string, "started" or the error's display text, so a test checks
  // either outcome with one comparison.
  std::string failure() {
    auto started = start();
    return started ? "started" : display_text(started.error());
  }

  pawforge_test::SoundPackage package_;
};

// The full search order the backend is expected to use.
// WithNoLibraryEveryNameIsTriedAndTheLastFailureIsReported requires exactly this sequence.
const std::vector<std::string> ALL_NAMES = {"libopenal.so", "libopenal.so.1", "libopenal.dylib",
                                            "OpenAL.framework/OpenAL", "soft_oal.dll", "OpenAL32.dll"};

TEST_F(OpenAlStartUp, WithNoLibraryEveryNameIsTriedAndTheLastFailureIsReported) {
  g_fake.refused_names = {ALL_NAMES.begin(), ALL_NAMES.end()};
  // The reported text is that of the final name's refusal.
  EXPECT_EQ(failure(), "OpenAL failed: cannot open OpenAL32.dll");
  EXPECT_EQ(g_fake.names_tried, ALL_NAMES);
}

TEST_F(OpenAlStartUp, TheVersionedRuntimeNameIsTriedRightAfterTheDevelopmentName) {
  g_fake.refused_names = {"libopenal.so"};
  auto started = start();
  ASSERT_TRUE(started.has_value()) << display_text(started.error());
  EXPECT_EQ(g_fake.names_tried, (std::vector<std::string>{"libopenal.so", "libopenal.so.1"}));
}

TEST_F(OpenAlStartUp, AMissingEntryPointFailsAtOnceWithoutTryingOtherNames) {
  g_fake.hidden_symbol = "alcCaptureSamples";
  const std::string text = failure();
  // An rfind from position 0 equal to 0 is a starts-with check.
  EXPECT_EQ(text.rfind("OpenAL failed: ", 0), 0U);
  EXPECT_NE(text.find("alcCaptureSamples"), std::string::npos) << text;
  EXPECT_EQ(g_fake.names_tried, (std::vector<std::string>{"libopenal.so"}));
  // A missing entry point releases only the library; no device was opened yet.
  EXPECT_EQ(g_fake.released, (std::vector<std::string>{"library"}));
}

TEST(DynamicLoader, GivesTheSystemsTextForALibraryThatDoesNotOpen) {
  auto opened = DynamicLoader().open("libpawforge-no-such-library.so");
  ASSERT_FALSE(opened.has_value());
  EXPECT_NE(opened.error().find("libpawforge-no-such-library.so"), std::string::npos) << opened.error();
}

// One parameter of OpenAlVersions. released_on_failure is only checked when result is not
// "started".
struct VersionCase {
  const char* name;
  std::optional<std::pair<ALCint, ALCint>> library_version;
  std::optional<std::pair<ALCint, ALCint>> device_version;
  const char* result;
  std::vector<std::string> released_on_failure;
};
// Makes gtest print a case by its name instead of its bytes.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

// Library 0.0 and 1.1 start, while library 1.0 and 2.0 fail and release only the library. Device
// 0.0, 1.0 and 2.0 all fail and release the device, then the library.
const VersionCase VERSION_CASES[] = {
    {"library_0_0_passes", std::pair{0, 0}, std::nullopt, "started", {}},
    {"library_1_1_passes", std::pair{1, 1}, std::nullopt, "started", {}},
    {"library_1_0_fails", std::pair{1, 0}, std::nullopt, "OpenAL failed: unsupported OpenAL version 1.0",
     {"library"}},
    {"library_2_0_fails", std::pair{2, 0}, std::nullopt, "OpenAL failed: unsupported OpenAL version 2.0",
     {"library"}},
    {"device_1_0_fails", std::nullopt, std::pair{1, 0}, "OpenAL failed: unsupported OpenAL version 1.0",
     {"device", "library"}},
    {"device_0_0_fails", std::nullopt, std::pair{0, 0}, "OpenAL failed: unsupported OpenAL version 0.0",
     {"device", "library"}},
    {"device_2_0_fails", std::nullopt, std::pair{2, 0}, "OpenAL failed: unsupported OpenAL version 2.0",
     {"device", "library"}},
};

class OpenAlVersions : public OpenAlStartUp, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(OpenAlVersions, AreCheckedForTheLibraryAndTheDevice) {
  const VersionCase& c = GetParam();
  g_fake.library_version = c.library_version;
  g_fake.device_version = c.device_version;
  EXPECT_EQ(failure(), c.result);
  if (std::string(c.result) != "started") {
    EXPECT_EQ(g_fake.released, c.released_on_failure);
  }
}

// The test names come from each case's name field.
INSTANTIATE_TEST_SUITE_P(Cases, OpenAlVersions, ::testing::ValuesIn(VERSION_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// The captured log messages that begin with "OpenAL device: ", in order.
std::vector<std::string> device_lines() {
  std::vector<std::string> found;
  for (const auto& line : pawforge_test::captured_log().lines) {
    if (line.message.rfind("OpenAL device: ", 0) == 0) found.push_back(line.message);
  }
  return found;
}

TEST_F(OpenAlStartUp, ADeviceNameThatIsNotUtf8IsLoggedAsUnknown) {
  // The byte 0xFF never occurs in valid UTF-8.
  g_fake.default_device_name = "Speakers \xff\xfe";
  pawforge_test::capture_log();
  ASSERT_EQ(failure(), "started");
  EXPECT_EQ(device_lines(), (std::vector<std::string>{"OpenAL device: unknown"}));
}

TEST_F(OpenAlStartUp, ADeviceNameInUtf8IsLoggedAsItIs) {
  g_fake.default_device_name = "Lautsprecher \xc3\xbc";
  pawforge_test::capture_log();
  ASSERT_EQ(failure(), "started");
  EXPECT_EQ(device_lines(), (std::vector<std::string>{"OpenAL device: Lautsprecher \xc3\xbc"}));
}

TEST_F(OpenAlStartUp, ADeviceOpenedWithoutANameLogsNoDeviceLine) {
  // The optional now holds a null pointer, so the default-name query answers null and the device
  // is opened without a name.
  g_fake.default_device_name = nullptr;
  pawforge_test::capture_log();
  ASSERT_EQ(failure(), "started");
  EXPECT_TRUE(device_lines().empty());
}

TEST_F(OpenAlStartUp, NoDeviceFailsWithTheInvalidDeviceText) {
  g_fake.refuse_device = true;
  EXPECT_EQ(failure(), "OpenAL failed: invalid device");
  EXPECT_EQ(g_fake.released, (std::vector<std::string>{"library"}));
}

TEST_F(OpenAlStartUp, NoContextFailsWithTheKindOfTheDevicesError) {
  g_fake.refuse_context_with = ALC_INVALID_VALUE;
  EXPECT_EQ(failure(), "OpenAL failed: invalid value");
  EXPECT_EQ(g_fake.released, (std::vector<std::string>{"device", "library"}));

  // Cleared so that the second start's releases are not mixed with the first's.
  g_fake.released.clear();
  g_fake.refuse_context_with = ALC_NO_ERROR;
  EXPECT_EQ(failure(), "OpenAL failed: OpenAL returned no object and reported no error");
}

TEST_F(OpenAlStartUp, ASourceThatCannotBeMadeReleasesEverythingMadeSoFar) {
  // Four calls succeed, so four "source" releases are expected before the context, the device and
  // the library.
  g_fake.sources_before_failure = 4;
  EXPECT_EQ(failure(), "OpenAL failed: out of memory");
  EXPECT_EQ(g_fake.released,
            (std::vector<std::string>{"source", "source", "source", "source", "context", "device", "library"}));
}

TEST_F(OpenAlStartUp, ReleasingTheBackendDeletesSourcesThenBuffersThenContextDeviceAndLibrary) {
  package_.write("sfx", "beep.wav", pawforge_test::square_wave(1, 4000));
  auto started = start();
  ASSERT_TRUE(started.has_value());
  auto audio = std::move(*started);
  ASSERT_TRUE(audio->sync_sound_store(package_.store()).has_value());
  ASSERT_TRUE(audio->play_sound(package_.id("sfx", "beep.wav")).has_value());
  ASSERT_TRUE(audio->sync_sound_store(package_.store()).has_value());
  ASSERT_TRUE(audio->play_sound(package_.id("sfx", "beep.wav")).has_value());

  audio.reset();
  // One "source" per alDeleteSources call, so 32 entries means 32 calls before the single buffer
  // deletion.
  std::vector<std::string> expected(32, "source");
  expected.insert(expected.end(), {"buffer", "context", "device", "library"});
  EXPECT_EQ(g_fake.released, expected);
}

TEST_F(OpenAlStartUp, WithoutThreadLocalContextsCallsGoThroughTheProcessWideContext) {
  g_fake.thread_local_extension = false;
  package_.write("sfx", "beep.wav", pawforge_test::square_wave(1, 4000));
  auto started = start();
  ASSERT_TRUE(started.has_value());
  auto& audio = **started;
  const pawforge::DataId beep = package_.id("sfx", "beep.wav");
  ASSERT_TRUE(audio.sync_sound_store(package_.store()).has_value());
  // A snapshot, so only the make-current calls made during play are counted.
  const int calls_before_play = g_fake.make_current_calls;
  const auto played = audio.play_sound_with(beep, pawforge::VoiceParams{.gain = 0.5f});
  ASSERT_TRUE(played.has_value());
  EXPECT_GT(g_fake.make_current_calls, calls_before_play);

  ALfloat gain = 0.0f;
  ALint state = 0;
  // Reads through g_fake.real directly, so these checks add nothing to the fake's counters.
  audio.context().with_current([&] {
    g_fake.real.alGetSourcef(audio.voice_source(played->index), AL_GAIN, &gain);
    g_fake.real.alGetSourcei(audio.voice_source(played->index), AL_SOURCE_STATE, &state);
  });
  EXPECT_EQ(gain, 0.5f);
  EXPECT_EQ(state, AL_PLAYING);
}

}  // namespace
