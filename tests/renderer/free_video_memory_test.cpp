#include "renderer/opengl/opengl_renderer.hpp"

#include <gtest/gtest.h>

namespace {

// Drivers report free memory in KiB; 6 GiB must not wrap at 4 GiB.
TEST(FreeVideoMemory, IsReportedInWholeMiB) {
  EXPECT_EQ(pawforge::opengl::kib_to_whole_mib(6291456), 6144u);
  EXPECT_EQ(pawforge::opengl::kib_to_whole_mib(512), 0u);
  EXPECT_EQ(pawforge::opengl::kib_to_whole_mib(2047), 1u);
}

}  // namespace
