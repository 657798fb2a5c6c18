// Frames as PNG files, through libpng: written to a file or into memory by
// one encoder (palette PNGs for frames of at most 256 colours, 8-bit RGB
// otherwise), and read from memory for pictures made elsewhere.
#include <png.h>

#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <optional>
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

// The palette of a frame of at most 256 colours, in the order the colours
// first appear, with a lookup from colour to index.
class Palette {
 public:
  static constexpr std::size_t kMaxColours = 256;

  // Every colour of the frame; nullopt when there are more than kMaxColours.
  static std::optional<Palette> Of(const Frame& frame) {
    Palette palette;
    std::uint32_t last = frame.xrgb[0] & 0xFFFFFF;
    if (!palette.Add(last)) return std::nullopt;
    for (const std::uint32_t pixel : frame.xrgb) {
      const std::uint32_t c = pixel & 0xFFFFFF;
      if (c == last) continue;  // runs of one colour skip the lookup
      if (!palette.Add(c)) return std::nullopt;
      last = c;
    }
    return palette;
  }

  // The index of a colour of the frame.
  png_byte IndexOf(std::uint32_t c) const { return static_cast<png_byte>(index_at_[Slot(c)]); }
  const std::vector<png_color>& colours() const { return colours_; }

 private:
  // Open addressing over twice the most colours kept: never full.
  static constexpr std::size_t kSlots = 2 * kMaxColours;

  Palette() { index_at_.fill(-1); }

  std::size_t Slot(std::uint32_t c) const {
    std::size_t slot = (c * 0x9E3779B1u) >> 23;  // 9 bits: 0 .. kSlots - 1
    while (index_at_[slot] >= 0 && colour_at_[slot] != c) slot = (slot + 1) % kSlots;
    return slot;
  }

  bool Add(std::uint32_t c) {
    const std::size_t slot = Slot(c);
    if (index_at_[slot] >= 0) return true;
    if (colours_.size() == kMaxColours) return false;
    colour_at_[slot] = c;
    index_at_[slot] = static_cast<std::int16_t>(colours_.size());
    colours_.push_back(
        {static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8), static_cast<png_byte>(c)});
    return true;
  }

  std::array<std::uint32_t, kSlots> colour_at_{};
  std::array<std::int16_t, kSlots> index_at_;
  std::vector<png_color> colours_;
};

// One row of palette indices, `bits` each, the leftmost pixel in the high
// bits of its byte.
void PackRow(const std::uint32_t* from, int width, const Palette& palette, int bits,
             png_byte* row) {
  std::uint32_t last = from[0] & 0xFFFFFF;
  unsigned index = palette.IndexOf(last);
  unsigned byte = 0;
  int filled = 0;  // bits of `byte` taken
  for (int x = 0; x < width; ++x) {
    const std::uint32_t c = from[x] & 0xFFFFFF;
    if (c != last) {
      index = palette.IndexOf(c);
      last = c;
    }
    byte = byte << bits | index;
    filled += bits;
    if (filled == 8) {
      *row++ = static_cast<png_byte>(byte);
      byte = 0;
      filled = 0;
    }
  }
  if (filled > 0) *row = static_cast<png_byte>(byte << (8 - filled));
}

// The fewest bits per palette index that hold `colours` (1, 2, 4 or 8).
int IndexBits(std::size_t colours) {
  return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
}

// Encodes through `set_output`, which points libpng at the file or the
// string; false on any libpng or I/O error. A frame of at most 256 colours
// is written as a palette PNG without row filters (choosing them was most of
// the time spent encoding, and indices of a few colours gain little from
// them); any other as 8-bit RGB.
bool Encode(const Frame& frame, void (*set_output)(png_structp, void*), void* output) {
  const std::optional<Palette> palette = Palette::Of(frame);
  const int bits = palette ? IndexBits(palette->colours().size()) : 8;
  std::vector<png_byte> row(palette ? (static_cast<std::size_t>(frame.width) * bits + 7) / 8
                                    : static_cast<std::size_t>(frame.width) * 3);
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
               static_cast<png_uint_32>(frame.height), bits,
               palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (palette) {
    png_set_PLTE(png, info, palette->colours().data(), static_cast<int>(palette->colours().size()));
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  }
  png_write_info(png, info);
  for (int y = 0; y < frame.height; ++y) {
    const std::uint32_t* from = &frame.xrgb[static_cast<std::size_t>(y) * frame.width];
    if (palette) {
      PackRow(from, frame.width, *palette, bits, row.data());
    } else {
      for (int x = 0; x < frame.width; ++x) {
        row[3 * x] = static_cast<png_byte>(from[x] >> 16);
        row[3 * x + 1] = static_cast<png_byte>(from[x] >> 8);
        row[3 * x + 2] = static_cast<png_byte>(from[x]);
      }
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
  auto to_file = [](png_structp png, void* out) { png_init_io(png, static_cast<FILE*>(out)); };
  bool written = Encode(frame, to_file, file);
  written = std::fclose(file) == 0 && written;
  if (!written) std::remove(path.c_str());
  return written;
}

std::optional<std::string> PngBytes(const Frame& frame) {
  if (!ValidFrame(frame)) return std::nullopt;
  std::string bytes;
  auto to_string = [](png_structp png, void* out) {
    png_set_write_fn(png, out, AppendToString, FlushNothing);
  };
  if (!Encode(frame, to_string, &bytes)) return std::nullopt;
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
