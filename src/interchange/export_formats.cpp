/*
 * Turns a palette into the bytes of one of five file formats. ExportBytes brings the colours into
 * the host's order once and gives that list to the writer of the chosen format. The writers build
 * their result in memory and touch no file. Only the GIMP format carries the description, and only
 * the PNG writer relies on an encoder that can fail.
 */
#include "interchange/export_formats.h"

#include <cstdio>

#include "interchange/description.h"
#include "interchange/rgb_list.h"
#include "platform/frame.h"

namespace interchange {
namespace {

// With 15 colours, index 0 is black, index 14 is white, and those between are named by their
// index.
std::string ColourName(std::size_t index, std::size_t count) {
  if (index == 0) return "black";
  if (index + 1 == count) return "white";
  return std::to_string(index);
}

// `layout` must take exactly three int values, since snprintf gets the components promoted to int.
// The longest line of the layouts used here, "255 255 255", fits the buffer easily.
std::string Triple(Rgb8 c, const char* layout) {
  char line[32];
  std::snprintf(line, sizeof line, layout, c.r, c.g, c.b);
  return line;
}

// A quoted description may hold line breaks; in the header they would start
// lines of their own.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

std::string Gpl(std::string_view stored_description, const RgbList& list) {
  std::string out = "GIMP Palette\nName: " +
                    Utf8FromCp437(OneLine(ShownDescription(std::string(stored_description)))) +
                    "\nColumns: " + std::to_string(list.size()) + "\n";
  for (std::size_t i = 0; i < list.size(); ++i)
    out += Triple(list[i], "%3d %3d %3d") + "\t" + ColourName(i, list.size()) + "\n";
  return out;
}

std::string JascPal(const RgbList& list) {
  std::string out = "JASC-PAL\r\n0100\r\n" + std::to_string(list.size()) + "\r\n";
  for (Rgb8 c : list) out += Triple(c, "%d %d %d") + "\r\n";
  return out;
}

std::string Act(const RgbList& list) {
  // The table starts out as zeros, so entries past the list need no writing. The loop stays inside
  // it only while the list has at most 256 colours.
  std::string out(256 * 3, '\0');
  for (std::size_t i = 0; i < list.size(); ++i) {
    out[3 * i] = static_cast<char>(list[i].r);
    out[3 * i + 1] = static_cast<char>(list[i].g);
    out[3 * i + 2] = static_cast<char>(list[i].b);
  }
  // High byte first: 15 colours give 00 0F.
  out += static_cast<char>(list.size() >> 8);
  out += static_cast<char>(list.size() & 0xFF);
  out += "\xFF\xFF";
  return out;
}

std::string Hex(const RgbList& list) {
  std::string out;
  for (Rgb8 c : list) out += Triple(c, "#%02X%02X%02X") + "\n";
  return out;
}

std::optional<std::string> PngStrip(const RgbList& list) {
  plat::Frame frame;
  frame.width = kSwatchPixels * static_cast<int>(list.size());
  frame.height = kSwatchPixels;
  frame.xrgb.resize(static_cast<std::size_t>(frame.width) * frame.height);
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      // Each swatch covers kSwatchPixels columns: x from 0 to 31 takes colour 0, 32 to 63 colour
      // 1, and 479 / 32 = 14 is the last of 15.
      const Rgb8 c = list[static_cast<std::size_t>(x / kSwatchPixels)];
      // Red goes to bits 16 to 23, green to 8 to 15 and blue to 0 to 7, the layout ParsePng takes
      // apart on import.
      frame.xrgb[static_cast<std::size_t>(y) * frame.width + x] =
          static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
    }
  return plat::PngBytes(frame);
}

}  // namespace

std::optional<ExportFormat> ExportFormatNamed(std::string_view name) {
  // The position of a name is the value of its enumerator, so kExportFormatNames and ExportFormat
  // must keep the same order. The match is exact, so upper-case names are not found.
  for (std::size_t i = 0; i < kExportFormatNames.size(); ++i)
    if (kExportFormatNames[i] == name) return static_cast<ExportFormat>(i);
  return std::nullopt;
}

std::optional<std::string> ExportBytes(ExportFormat format, std::string_view stored_description,
                                       const PalColours& colours) {
  const RgbList list = HostOrder(colours);
  switch (format) {
    case ExportFormat::kGpl:
      return Gpl(stored_description, list);
    case ExportFormat::kPal:
      return JascPal(list);
    case ExportFormat::kAct:
      return Act(list);
    case ExportFormat::kHex:
      return Hex(list);
    case ExportFormat::kPng:
      return PngStrip(list);
  }
  // Reached only with a value that is none of the enumerators.
  return std::nullopt;
}

}  // namespace interchange
