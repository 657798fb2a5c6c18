// Build-time tool: extracts the 256 code page 437 glyphs at 8 x 8 from PSF
// console fonts with a Unicode table and writes them as C++ source defining
// plat::kFont8x8.
//
//   font_embed <font.psf[.gz]> <out.cpp> [<supplement.psf[.gz]> ...]
//
// Every CP437 code is mapped to its Unicode code point (the IBM PC's graphic
// symbols for the control codes 1..31 and 127) and looked up in the fonts'
// Unicode tables, the first font first. A font that shows several CP437
// codes with one glyph (a single-line corner standing in for the double-line
// one, an arrow for a triangle) only approximates them, so those codes are
// taken from the next font that has a glyph of their own. Codes no font has,
// and a few that the fonts draw wrongly, are drawn from the small table
// below; failing that, a shared glyph is used with a warning, and a code
// that no font lists at all stops the build. Codes 0, 32 and 255 are blank.
// A .gz font is read through `gzip -dc`, run without a shell.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/cp437_unicode.h"

extern char** environ;

namespace {

using Glyph = std::array<std::uint8_t, 8>;

constexpr const auto& kCp437 = plat::kCp437Unicode;

// Glyphs drawn here: for the codes the 8-pixel VGA console fonts lack, and
// for the Greek letters whose glyphs in those fonts show other characters
// (alpha is drawn as sharp s, Gamma as a box-drawing tee, and so on).
enum class Use { kWhenMissing, kAlways };
struct DrawnGlyph {
  int code;
  Use use;
  Glyph rows;
};
constexpr DrawnGlyph kDrawn[] = {
    {16, Use::kWhenMissing, {0x80, 0xE0, 0xF8, 0xFE, 0xF8, 0xE0, 0x80, 0x00}},   // pointer right
    {17, Use::kWhenMissing, {0x02, 0x0E, 0x3E, 0xFE, 0x3E, 0x0E, 0x02, 0x00}},   // pointer left
    {158, Use::kWhenMissing, {0xF8, 0xCC, 0xCC, 0xFA, 0xC6, 0xCF, 0xC6, 0xC7}},  // peseta
    {169, Use::kWhenMissing, {0x00, 0x00, 0x00, 0xFC, 0xC0, 0xC0, 0x00, 0x00}},  // reversed not
    {224, Use::kAlways, {0x00, 0x00, 0x76, 0xDC, 0xC8, 0xDC, 0x76, 0x00}},       // alpha
    {226, Use::kAlways, {0xFE, 0xC6, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0x00}},       // Gamma
    {227, Use::kAlways, {0x00, 0xFE, 0x6C, 0x6C, 0x6C, 0x6C, 0x6C, 0x00}},       // pi
    {228, Use::kAlways, {0xFE, 0xC6, 0x60, 0x30, 0x60, 0xC6, 0xFE, 0x00}},       // Sigma
    {229, Use::kAlways, {0x00, 0x00, 0x7E, 0xD8, 0xD8, 0xD8, 0x70, 0x00}},       // sigma
    {231, Use::kAlways, {0x00, 0x76, 0xDC, 0x18, 0x18, 0x18, 0x18, 0x00}},       // tau
    {232, Use::kAlways, {0xFC, 0x30, 0x78, 0xCC, 0xCC, 0x78, 0x30, 0xFC}},       // Phi
    {233, Use::kAlways, {0x38, 0x6C, 0xC6, 0xFE, 0xC6, 0x6C, 0x38, 0x00}},       // Theta
    {234, Use::kAlways, {0x38, 0x6C, 0xC6, 0xC6, 0x6C, 0x6C, 0xEE, 0x00}},       // Omega
    {235, Use::kAlways, {0x38, 0x60, 0x30, 0x7C, 0xCC, 0xCC, 0x78, 0x00}},       // delta
    {236, Use::kWhenMissing, {0x00, 0x00, 0x6C, 0x92, 0x92, 0x6C, 0x00, 0x00}},  // infinity
    {237, Use::kAlways, {0x06, 0x0C, 0x7E, 0xDB, 0xDB, 0x7E, 0x60, 0xC0}},       // phi
    {238, Use::kAlways, {0x38, 0x60, 0xC0, 0xF8, 0xC0, 0x60, 0x38, 0x00}},       // epsilon
    {239, Use::kWhenMissing, {0x00, 0x78, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0x00}},  // intersection
    {240, Use::kWhenMissing, {0x00, 0xFC, 0x00, 0xFC, 0x00, 0xFC, 0x00, 0x00}},  // identical to
};

const DrawnGlyph* Drawn(int code) {
  for (const auto& own : kDrawn)
    if (own.code == code) return &own;
  return nullptr;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::optional<std::vector<std::uint8_t>> ReadPlain(const std::string& path) {
  FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> data;
  std::uint8_t buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
    data.insert(data.end(), buffer, buffer + got);
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) return std::nullopt;
  return data;
}

// Runs `gzip -dc path` and collects its output.
std::optional<std::vector<std::uint8_t>> ReadGzipped(const std::string& path) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[1]);
  std::string prog = "gzip", flag = "-dc", file = path;
  char* argv[] = {prog.data(), flag.data(), file.data(), nullptr};
  pid_t pid;
  const int spawned = posix_spawnp(&pid, "gzip", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_fds[1]);
  if (spawned != 0) {
    close(pipe_fds[0]);
    std::fprintf(stderr, "font_embed: cannot run gzip: %s\n", std::strerror(spawned));
    return std::nullopt;
  }
  std::vector<std::uint8_t> data;
  std::uint8_t buffer[4096];
  for (;;) {
    const ssize_t got = read(pipe_fds[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    data.insert(data.end(), buffer, buffer + got);
  }
  close(pipe_fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return data;
}

struct Font {
  std::vector<Glyph> glyphs;
  std::map<char32_t, int> glyph_of;  // first glyph listing the code point
};

std::uint32_t Le32(const std::vector<std::uint8_t>& d, size_t at) {
  return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}

// Decodes one UTF-8 sequence at data[at]; returns its length (0 when bad).
size_t DecodeUtf8(const std::vector<std::uint8_t>& d, size_t at, size_t end, char32_t& out) {
  const std::uint8_t lead = d[at];
  size_t length = lead < 0x80         ? 1
                  : (lead >> 5) == 6  ? 2
                  : (lead >> 4) == 14 ? 3
                  : (lead >> 3) == 30 ? 4
                                      : 0;
  if (length == 0 || at + length > end) return 0;
  out = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) out = out << 6 | (d[at + k] & 0x3F);
  return length;
}

void Map(Font& font, char32_t code_point, int glyph) {
  font.glyph_of.emplace(code_point, glyph);
}

// PSF1 and PSF2, 8 pixels wide and 8 rows high, with a Unicode table.
std::optional<Font> ParsePsf(const std::vector<std::uint8_t>& d, std::string& error) {
  Font font;
  size_t count = 0, glyph_bytes = 0, offset = 0, table = 0;
  bool psf2 = false;
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
    count = (d[2] & 1) ? 512 : 256;
    glyph_bytes = d[3];
    offset = 4;
    if (!(d[2] & 6)) error = "the font has no Unicode table";
  } else if (d.size() >= 32 && Le32(d, 0) == 0x864AB572) {
    psf2 = true;
    offset = Le32(d, 8);
    if (!(Le32(d, 12) & 1)) error = "the font has no Unicode table";
    count = Le32(d, 16);
    glyph_bytes = Le32(d, 20);
    if (Le32(d, 24) != 8 || Le32(d, 28) != 8) error = "the font's glyphs are not 8 x 8";
  } else {
    error = "not a PSF font";
  }
  if (error.empty() && glyph_bytes != 8) error = "the font's glyphs are not 8 x 8";
  table = offset + count * glyph_bytes;
  if (error.empty() && table > d.size()) error = "the font file is truncated";
  if (!error.empty()) return std::nullopt;

  for (size_t g = 0; g < count; ++g) {
    Glyph glyph;
    std::memcpy(glyph.data(), &d[offset + g * 8], 8);
    font.glyphs.push_back(glyph);
  }
  // Each glyph's entry lists code points up to a terminator; a sequence
  // marker starts combining sequences, which are of no use here.
  size_t at = table;
  for (size_t g = 0; g < count && at < d.size(); ++g) {
    bool in_sequence = false;
    if (!psf2) {
      for (; at + 1 < d.size(); at += 2) {
        const char32_t unit = d[at] | d[at + 1] << 8;
        if (unit == 0xFFFF) break;
        if (unit == 0xFFFE)
          in_sequence = true;
        else if (!in_sequence)
          Map(font, unit, static_cast<int>(g));
      }
      at += 2;
    } else {
      while (at < d.size() && d[at] != 0xFF) {
        if (d[at] == 0xFE) {
          in_sequence = true;
          ++at;
          continue;
        }
        char32_t code_point = 0;
        const size_t length = DecodeUtf8(d, at, d.size(), code_point);
        if (length == 0) {
          error = "bad UTF-8 in the font's Unicode table";
          return std::nullopt;
        }
        if (!in_sequence) Map(font, code_point, static_cast<int>(g));
        at += length;
      }
      ++at;
    }
  }
  return font;
}

bool WriteSource(const std::string& path, const std::array<Glyph, 256>& glyphs,
                 const std::vector<std::string>& fonts) {
  FILE* out = std::fopen(path.c_str(), "w");
  if (!out) return false;
  std::fprintf(out, "// Generated by tools/font_embed.cpp from");
  for (const auto& font : fonts) std::fprintf(out, " %s", font.c_str());
  std::fprintf(out,
               ". Do not edit.\n"
               "#include \"platform/font.h\"\n\nnamespace plat {\n\n"
               "const std::uint8_t kFont8x8[256][8] = {\n");
  for (int code = 0; code < 256; ++code) {
    std::fprintf(out, "    {");
    for (int row = 0; row < 8; ++row)
      std::fprintf(out, "0x%02X%s", glyphs[code][row], row < 7 ? ", " : "");
    std::fprintf(out, "},  // %d\n", code);
  }
  std::fprintf(out, "};\n\n}  // namespace plat\n");
  return std::fclose(out) == 0;
}

// The font's glyph for a CP437 code when no other CP437 code shares it.
std::optional<Glyph> OwnGlyph(const Font& font, int code) {
  const auto found = font.glyph_of.find(kCp437[code]);
  if (found == font.glyph_of.end()) return std::nullopt;
  for (int other = 1; other < 255; ++other) {
    if (other == code || other == 32) continue;
    const auto shared = font.glyph_of.find(kCp437[other]);
    if (shared != font.glyph_of.end() && shared->second == found->second) return std::nullopt;
  }
  return font.glyphs[found->second];
}

std::optional<Font> LoadFont(const std::string& path) {
  if (access(path.c_str(), R_OK) != 0) {
    std::fprintf(stderr,
                 "font_embed: error: the console font %s cannot be read (%s).\n"
                 "  Install the Debian package console-setup-linux, or point\n"
                 "  PALMAKER_CONSOLE_FONT(S) at 8 x 8 PSF fonts with a Unicode table.\n",
                 path.c_str(), std::strerror(errno));
    return std::nullopt;
  }
  const auto data = EndsWith(path, ".gz") ? ReadGzipped(path) : ReadPlain(path);
  if (!data) {
    std::fprintf(stderr, "font_embed: error: cannot read or decompress %s\n", path.c_str());
    return std::nullopt;
  }
  std::string error;
  auto font = ParsePsf(*data, error);
  if (!font) std::fprintf(stderr, "font_embed: error: %s: %s\n", path.c_str(), error.c_str());
  return font;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: font_embed <font.psf[.gz]> <out.cpp> [<supplement.psf[.gz]> ...]\n");
    return 2;
  }
  std::vector<std::string> paths = {argv[1]};
  for (int k = 3; k < argc; ++k) paths.push_back(argv[k]);
  std::vector<Font> fonts;
  for (const auto& path : paths) {
    auto font = LoadFont(path);
    if (!font) return 1;
    fonts.push_back(std::move(*font));
  }

  std::array<Glyph, 256> glyphs{};
  std::vector<int> redrawn, supplemented, drawn, approximated, unknown;
  for (int code = 0; code < 256; ++code) {
    if (code == 0 || code == 32 || code == 255) continue;  // blank
    std::optional<Glyph> glyph;
    const DrawnGlyph* own = Drawn(code);
    if (own && own->use == Use::kAlways) {
      glyph = own->rows;
      redrawn.push_back(code);
    }
    for (size_t f = 0; f < fonts.size() && !glyph; ++f) {
      glyph = OwnGlyph(fonts[f], code);
      if (glyph && f > 0) supplemented.push_back(code);
    }
    if (!glyph && own) {
      glyph = own->rows;
      drawn.push_back(code);
    }
    for (size_t f = 0; f < fonts.size() && !glyph; ++f) {
      const auto found = fonts[f].glyph_of.find(kCp437[code]);
      if (found != fonts[f].glyph_of.end()) glyph = fonts[f].glyphs[found->second];
      if (glyph) approximated.push_back(code);
    }
    if (glyph)
      glyphs[code] = *glyph;
    else
      unknown.push_back(code);
  }
  if (!unknown.empty()) {
    std::fprintf(stderr, "font_embed: error: no font has, and no glyph is drawn for, CP437 codes:");
    for (int code : unknown)
      std::fprintf(stderr, " %d (U+%04X)", code, static_cast<unsigned>(kCp437[code]));
    std::fprintf(stderr, "\n");
    return 1;
  }
  auto list = [](const char* what, const std::vector<int>& codes) {
    std::printf("font_embed: %zu glyphs %s:", codes.size(), what);
    for (int code : codes) std::printf(" %d", code);
    std::printf("\n");
  };
  if (paths.size() > 1) list("taken from the supplement fonts", supplemented);
  list("drawn in place of the fonts' wrong ones", redrawn);
  list("missing from the fonts, drawn instead", drawn);
  if (!approximated.empty()) list("only approximated (shared with other codes)", approximated);
  if (!WriteSource(argv[2], glyphs, paths)) {
    std::fprintf(stderr, "font_embed: error: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
