/*
 * Checks frames against PNG pictures, or replaces the pictures with them. Normally Matches reads
 * the picture and passes it to SameFrame. In an update run it only keeps the frame, and the
 * destructor writes it, so a later failure in the same test can still hold the update back.
 */
#include "support/readme_picture.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <sstream>

namespace testing_support {
namespace {

bool UpdateRun() {
  // Only presence counts: a value of "0" also makes this an update run.
  return std::getenv("PALMAKER_UPDATE_DOCS") != nullptr;
}

std::string Hex(std::uint32_t xrgb) {
  std::ostringstream out;
  out << "#" << std::hex << std::setw(6) << std::setfill('0') << (xrgb & 0xFFFFFF);
  return out.str();
}

}  // namespace

std::optional<plat::Frame> ReadPng(const std::string& path) {
  png_image image{};
  // libpng's simplified reader wants the version set and the other fields zero before the first
  // call.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  image.format = PNG_FORMAT_BGRA;  // one little-endian 0xAARRGGBB word per pixel
  plat::Frame frame;
  frame.width = static_cast<int>(image.width);
  frame.height = static_cast<int>(image.height);
  // The cast comes before the multiplication, so the product is formed in size_t and not in int.
  frame.xrgb.resize(static_cast<std::size_t>(frame.width) * frame.height);
  // A row stride of 0 means rows packed without gaps, which is the layout of frame.xrgb.
  if (!png_image_finish_read(&image, nullptr, frame.xrgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  for (std::uint32_t& pixel : frame.xrgb) pixel &= 0xFFFFFF;
  return frame;
}

::testing::AssertionResult SameFrame(const plat::Frame& expected, const plat::Frame& actual) {
  // Sizes are settled first because one index is used below for both frames.
  if (expected.width != actual.width || expected.height != actual.height)
    return ::testing::AssertionFailure()
           << "the frame is " << actual.width << " x " << actual.height << ", the picture "
           << expected.width << " x " << expected.height;
  for (int y = 0; y < actual.height; ++y)
    for (int x = 0; x < actual.width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * actual.width + x;
      if ((expected.xrgb[at] & 0xFFFFFF) != (actual.xrgb[at] & 0xFFFFFF))
        return ::testing::AssertionFailure()
               << "first differing pixel (" << x << ", " << y << "): " << Hex(actual.xrgb[at])
               << " in the frame, " << Hex(expected.xrgb[at]) << " in the picture";
    }
  return ::testing::AssertionSuccess();
}

ReadmePicture::ReadmePicture(std::string file_name)
    : path_(std::string(PALMAKER_DOCS_DIR) + "/" + std::move(file_name)) {}

ReadmePicture::~ReadmePicture() {
  if (!kept_) return;
  // Looks at the whole current test so far, not just at this picture, so the object should outlive
  // the test's other checks.
  if (::testing::Test::HasFailure()) {
    std::fprintf(stderr, "%s not updated: the test failed\n", path_.c_str());
    return;
  }
  if (plat::WritePng(*kept_, path_))
    std::fprintf(stderr, "%s updated\n", path_.c_str());
  else
    ADD_FAILURE() << "cannot write " << path_;
}

::testing::AssertionResult ReadmePicture::Matches(const plat::Frame& frame) {
  if (UpdateRun()) {
    // A second call replaces the first frame; only the last one is written.
    kept_ = frame;
    return ::testing::AssertionSuccess();
  }
  const std::optional<plat::Frame> committed = ReadPng(path_);
  if (!committed) return ::testing::AssertionFailure() << "cannot read " << path_;
  ::testing::AssertionResult same = SameFrame(*committed, frame);
  if (!same)
    return ::testing::AssertionFailure()
           << path_ << ": " << same.message()
           << " (if the change is meant, see the README: scripts/update-docs-pictures.sh)";
  return same;
}

}  // namespace testing_support
