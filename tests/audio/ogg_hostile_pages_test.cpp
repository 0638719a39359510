// Ogg pages that lie while their checksums hold. The reader reports damage
// and never skips it: each file either decodes exactly as the reference
// decoder decodes it, or fails with the decoder's text; where the reference
// decoder notices a gap and reads on past it, the reader fails. Either way
// the output stays within a small multiple of the honest stream's.

#include "audio/hostile_ogg.hpp"
#include "audio/load_sound.hpp"
#include "audio/sound_package.hpp"
#include "datapack/lookup_or_fatal.hpp"
#include "support/expect_fatal.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using pawforge_test::HostileOgg;

// Long enough for a middle well away from both ends.
constexpr int FRAMES = 6000;

class HostileOggPages : public ::testing::TestWithParam<HostileOgg> {};

TEST_P(HostileOggPages, DecodeAsTheReferenceDoesOrFailWithTheDecodersText) {
  const HostileOgg& c = GetParam();
  const pawforge_test::ReferenceDecode reference = pawforge_test::reference_decode_all(c.file);
  auto sound = pawforge_test::load_sound(c.file);
  if (c.failure.empty()) {
    ASSERT_TRUE(sound.has_value()) << pawforge_test::load_failure(sound);
    ASSERT_TRUE(reference.opened);
    EXPECT_EQ(reference.holes, 0);
    EXPECT_FALSE(reference.failed);
    EXPECT_EQ(sound->channels, static_cast<std::uint32_t>(c.channels));
    EXPECT_EQ(sound->samples.size(), reference.samples.size());
    EXPECT_TRUE(sound->samples == reference.samples);
  } else {
    ASSERT_FALSE(sound.has_value());
    EXPECT_EQ(sound.error().kind(), pawforge::DataError::Kind::BadData);
    EXPECT_EQ(pawforge_test::load_failure(sound), c.failure);
  }
  if (sound) {
    EXPECT_LE(sound->samples.size(), 2 * c.honest_samples);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileOggPages, ::testing::ValuesIn(pawforge_test::hostile_ogg_files(FRAMES)),
                         [](const auto& p) { return p.param.name; });

// A gap in the page sequence that the reference decoder reads on past: the
// samples around it would not be the stream's, so the whole load fails.
TEST(HostileOggPagesThroughThePackage, AGapStopsTheGameNamingTheFile) {
  const std::vector<HostileOgg> files = pawforge_test::hostile_ogg_files(FRAMES);
  const auto swapped = std::ranges::find(files, std::string("pages_swapped_midway"), &HostileOgg::name);
  ASSERT_NE(swapped, files.end());
  EXPECT_GT(pawforge_test::reference_decode_all(swapped->file).holes, 0);
  pawforge_test::SoundPackage package;
  package.write("common", "x.ogg", swapped->file);
  PF_EXPECT_FATAL(pawforge::lookup_or_fatal(package.store(), "common", "x.ogg"),
                  "Failed to load common/x\\.ogg: BadData\\(\"common/sounds/x\\.ogg: Constraint violated\"\\)");
}

}  // namespace
