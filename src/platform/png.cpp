// Frames as 8-bit RGB PNG files, through libpng: written to a file or into
// memory by one encoder, and read from memory for pictures made elsewhere.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "platform/frame.h"

namespace plat {
namespace {

bool ValidFrame(const Frame& frame) {
  return frame.width > 0 && frame.height > 0 &&
         frame.xrgb.size() == static_cast<std::size_t>(frame.width) * frame.height;
}

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}
void FlushNothing(png_structp) {}

// Encodes through `set_output`, which points libpng at the file or the
// string; false on any libpng or I/O error.
bool Encode(const Frame& frame, std::vector<png_byte>& row, void (*set_output)(png_structp, void*),
            void* output) {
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
  set_output(png, output);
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
  if (!ValidFrame(frame)) return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  std::vector<png_byte> row(static_cast<std::size_t>(frame.width) * 3);
  auto to_file = [](png_structp png, void* out) { png_init_io(png, static_cast<FILE*>(out)); };
  bool written = Encode(frame, row, to_file, file);
  written = std::fclose(file) == 0 && written;
  if (!written) std::remove(path.c_str());
  return written;
}

std::optional<std::string> PngBytes(const Frame& frame) {
  if (!ValidFrame(frame)) return std::nullopt;
  std::string bytes;
  std::vector<png_byte> row(static_cast<std::size_t>(frame.width) * 3);
  auto to_string = [](png_structp png, void* out) {
    png_set_write_fn(png, out, AppendToString, FlushNothing);
  };
  if (!Encode(frame, row, to_string, &bytes)) return std::nullopt;
  return bytes;
}

std::optional<Frame> DecodePng(std::string_view bytes, std::string& problem) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    problem = std::string("not a readable PNG picture (") + image.message + ")";
    return std::nullopt;
  }
  if (image.width == 0 || image.height == 0 ||
      static_cast<std::uint64_t>(image.width) * image.height > kMaxDecodedPixels) {
    png_image_free(&image);
    problem = "the picture is larger than " + std::to_string(kMaxDecodedPixels) + " pixels";
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGBA;  // alpha is read and then left out
  std::vector<png_byte> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    problem = std::string("not a readable PNG picture (") + image.message + ")";
    png_image_free(&image);
    return std::nullopt;
  }
  Frame frame;
  frame.width = static_cast<int>(image.width);
  frame.height = static_cast<int>(image.height);
  frame.xrgb.resize(static_cast<std::size_t>(frame.width) * frame.height);
  for (std::size_t i = 0; i < frame.xrgb.size(); ++i) {
    frame.xrgb[i] = static_cast<std::uint32_t>(rgba[4 * i]) << 16 |
                    static_cast<std::uint32_t>(rgba[4 * i + 1]) << 8 | rgba[4 * i + 2];
  }
  return frame;
}

}  // namespace plat
