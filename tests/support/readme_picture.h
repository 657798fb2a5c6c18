// The README's pictures (docs/*.png) as regression checks. By default a
// frame is compared pixel for pixel with the committed picture. An update
// run (PALMAKER_UPDATE_DOCS set, as scripts/update-docs-pictures.sh does)
// compares nothing and writes the frame instead, once the test has ended
// without a failure.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/frame.h"

namespace testing_support {

// Reads an 8-bit RGB(A) PNG into a frame; nullopt when it cannot be read.
std::optional<plat::Frame> ReadPng(const std::string& path);

// The first pixel where two frames differ, or a size mismatch; success when
// they are equal.
::testing::AssertionResult SameFrame(const plat::Frame& expected, const plat::Frame& actual);

class ReadmePicture {
 public:
  explicit ReadmePicture(std::string file_name);  // under docs/
  // Writes the kept frame in an update run when the test has no failure.
  ~ReadmePicture();
  ReadmePicture(const ReadmePicture&) = delete;
  ReadmePicture& operator=(const ReadmePicture&) = delete;

  // Compares with the committed picture, or keeps the frame in an update run.
  ::testing::AssertionResult Matches(const plat::Frame& frame);

 private:
  std::string path_;
  std::optional<plat::Frame> kept_;
};

}  // namespace testing_support
