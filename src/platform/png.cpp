// Frames as 8-bit RGB PNG files, through libpng.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "platform/frame.h"

namespace plat {
namespace {

// Writes through an open file; false on any libpng or I/O error.
bool WritePngTo(FILE* file, const Frame& frame, std::vector<png_byte>& row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Nothing with a destructor is created between here and a longjmp back.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width),
               static_cast<png_uint_32>(frame.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < frame.height; ++y) {
    const std::uint32_t* from = &frame.xrgb[static_cast<std::size_t>(y) * frame.width];
    for (int x = 0; x < frame.width; ++x) {
      row[3 * x] = static_cast<png_byte>(from[x] >> 16);
      row[3 * x + 1] = static_cast<png_byte>(from[x] >> 8);
      row[3 * x + 2] = static_cast<png_byte>(from[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const Frame& frame, const std::string& path) {
  if (frame.width <= 0 || frame.height <= 0 ||
      frame.xrgb.size() != static_cast<std::size_t>(frame.width) * frame.height)
    return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  std::vector<png_byte> row(static_cast<std::size_t>(frame.width) * 3);
  bool written = WritePngTo(file, frame, row);
  written = std::fclose(file) == 0 && written;
  if (!written) std::remove(path.c_str());
  return written;
}

}  // namespace plat
