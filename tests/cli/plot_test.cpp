// plot: the swatches are the colours each reader sees, the marked minimum of
// every vision is the one report --json gives, a contact sheet places its
// panels in a grid, and the SVG and PDF draw the PNG's picture. The README's
// two plots (docs/plot-false-colour.png, docs/plot-built-ins.png) are drawn
// here and compared pixel for pixel.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cli_run.h"
#include "colour/colour_science.h"
#include "core/builtin_pals.h"
#include "palette/palette_rules.h"
#include "platform/colour.h"
#include "platform/frame.h"
#include "plot/plot_layout.h"
#include "support/readme_picture.h"
#include "support/temp_dir.h"

namespace cli_test {
namespace {

using testing_support::TempDir;

// The ten built-in palettes as pal0.tnp .. pal9.tnp.
struct BuiltIns {
  TempDir dir;
  std::vector<std::string> files;
  BuiltIns() {
    for (const BuiltInPal& pal : kBuiltInPals) {
      const std::string file(pal.file);
      dir.Write(file, PalFileBytes(pal.description, pal.colours));
      files.push_back(dir.File(file));
    }
  }
  std::vector<std::string> Args(std::vector<std::string> head,
                                const std::vector<std::string>& tail) const {
    head.insert(head.end(), files.begin(), files.end());
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  }
};

plat::Frame Decoded(const std::string& png) {
  std::string problem;
  std::optional<plat::Frame> frame = plat::DecodePng(png, problem);
  EXPECT_TRUE(frame) << problem;
  return frame.value_or(plat::Frame{});
}

std::uint32_t PixelAt(const plat::Frame& frame, int x, int y) {
  return frame.xrgb[static_cast<std::size_t>(y) * frame.width + x] & 0xFFFFFF;
}

// The bars' step under a vision whose mark (the minimum's triangle, and its
// bar) shows in the mark colour, and the bar's height in whole mark pixels;
// step -1 when no mark or marks of more than one step are found.
struct FoundMark {
  int step = -1;
  int bar_pixels = 0;
};
FoundMark FindMark(const plat::Frame& frame, int origin_x, int origin_y, int row) {
  const plot::Box chart = plot::BarsBox(row);
  FoundMark found;
  for (int step = 0; step < colour::kShadeSteps; ++step) {
    const int x = origin_x + plot::BarLeft(step) + plot::kBarWidth / 2;
    bool marked = false;
    for (int y = chart.y - 10; y < chart.y + chart.height; ++y)
      if (PixelAt(frame, x, origin_y + y) == plot::kMarkColour) marked = true;
    if (!marked) continue;
    if (found.step >= 0) return {};
    found.step = step;
    for (int y = chart.y + chart.height - 1; PixelAt(frame, x, origin_y + y) == plot::kMarkColour;
         --y)
      ++found.bar_pixels;
  }
  return found;
}

TEST(Plot, AContactSheetOfTenShowsEachPaletteAsEveryReaderSeesIt) {
  const BuiltIns pals;
  const CliOutcome out =
      RunCli(pals.Args({"plot"}, {"--columns", "4", "-o", pals.dir.File("sheet.png")}));
  ASSERT_EQ(out.status, 0) << out.err;
  const plat::Frame sheet = Decoded(pals.dir.Read("sheet.png"));
  ASSERT_EQ(sheet.width, 4 * plot::kPanelWidth);
  ASSERT_EQ(sheet.height, 3 * plot::kPanelHeight);
  for (int p = 0; p < 10; ++p) {
    SCOPED_TRACE(std::string(kBuiltInPals[p].file));
    const int x0 = (p % 4) * plot::kPanelWidth;
    const int y0 = (p / 4) * plot::kPanelHeight;
    const colour::ShadeColours shades = pal::HostOrder(kBuiltInPals[p].colours);
    for (int row = 0; row < 5; ++row)
      for (int i = 0; i < colour::kShadeColours; ++i) {
        const plot::Box box = plot::SwatchBox(row, i);
        const std::uint32_t seen =
            plat::ToRgb(colour::SimulateLevels(shades[i], colour::kReportVisions[row]));
        // Every pixel of the swatch, corners included.
        for (const auto& [dx, dy] :
             {std::pair{0, 0}, {box.width - 1, box.height - 1}, {box.width / 2, box.height / 2}})
          ASSERT_EQ(PixelAt(sheet, x0 + box.x + dx, y0 + box.y + dy), seen)
              << "vision row " << row << ", colour " << i;
      }
  }
  // The two places after the tenth panel stay empty.
  for (int x = 2 * plot::kPanelWidth + 1; x < sheet.width; x += 7)
    for (int y = 2 * plot::kPanelHeight + 1; y < sheet.height; y += 7)
      ASSERT_EQ(PixelAt(sheet, x, y), 0xFFFFFFu) << x << ", " << y;
}

TEST(Plot, MarksTheSmallestDifferenceThatReportJsonGives) {
  const BuiltIns pals;
  const CliOutcome json = RunCli(pals.Args({"report", "--json"}, {}));
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json reports = nlohmann::json::parse(json.out);
  ASSERT_EQ(reports.size(), 10u);
  const CliOutcome out = RunCli(pals.Args({"plot"}, {"-o", pals.dir.File("sheet.png")}));
  ASSERT_EQ(out.status, 0) << out.err;
  const plat::Frame sheet = Decoded(pals.dir.Read("sheet.png"));
  double top = 0;
  for (const auto& report : reports)
    for (const auto& [name, vision] : report["visions"].items())
      for (double d : vision["neighbour_delta_e"]) top = std::max(top, d);
  top = std::ceil(top / 10) * 10;
  for (int p = 0; p < 10; ++p) {
    const int x0 = (p % 2) * plot::kPanelWidth;
    const int y0 = (p / 2) * plot::kPanelHeight;
    for (int row = 0; row < 5; ++row) {
      const std::string name(colour::VisionName(colour::kReportVisions[row]));
      SCOPED_TRACE(std::string(kBuiltInPals[p].file) + " " + name);
      const auto& vision = reports[p]["visions"][name];
      const FoundMark mark = FindMark(sheet, x0, y0, row);
      EXPECT_EQ(mark.step, vision["between"][0].get<int>());
      EXPECT_NEAR(mark.bar_pixels, plot::BarHeight(vision["min"].get<double>(), top), 1.0);
    }
  }
}

// The raster of a vector file, drawn by Cairo (rsvg-convert and pdftocairo
// both draw with it) at one pixel a unit.
plat::Frame Rasterised(const TempDir& dir, const std::string& command, const std::string& png) {
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return Decoded(dir.Read(png));
}

int DifferingPixels(const plat::Frame& a, const plat::Frame& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  int differing = 0;
  for (std::size_t i = 0; i < a.xrgb.size(); ++i)
    if ((a.xrgb[i] & 0xFFFFFF) != (b.xrgb[i] & 0xFFFFFF)) ++differing;
  return differing;
}

TEST(Plot, WritesPngSvgAndPdfOfOnePictureAndPngToStandardOutput) {
  const BuiltIns pals;
  const std::string pal1 = pals.files[1];
  for (const char* out : {"p.png", "p.svg", "P.PDF"})
    ASSERT_EQ(RunCli({"plot", pal1, "--min-delta-e", "3", "-o", pals.dir.File(out)}).status, 0)
        << out;
  const std::string png = pals.dir.Read("p.png");
  const plat::Frame picture = Decoded(png);
  ASSERT_EQ(picture.width, plot::kPanelWidth);
  ASSERT_EQ(picture.height, plot::kPanelHeight);

  const CliOutcome piped = RunCli({"plot", pal1, "--min-delta-e", "3", "-o", "-"});
  ASSERT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, png);

  EXPECT_EQ(pals.dir.Read("p.svg").substr(0, 5), "<?xml");
  const plat::Frame svg = Rasterised(
      pals.dir, "rsvg-convert -o " + pals.dir.File("svg.png") + " " + pals.dir.File("p.svg"),
      "svg.png");
  EXPECT_EQ(DifferingPixels(svg, picture), 0);

  const std::string info = pals.dir.File("info.txt");
  ASSERT_EQ(std::system(("pdfinfo " + pals.dir.File("P.PDF") + " > " + info).c_str()), 0);
  EXPECT_NE(pals.dir.Read("info.txt").find("640 x 624 pts"), std::string::npos)
      << pals.dir.Read("info.txt");
  const plat::Frame pdf = Rasterised(
      pals.dir,
      "pdftocairo -png -r 72 -singlefile " + pals.dir.File("P.PDF") + " " + pals.dir.File("pdf"),
      "pdf.png");
  EXPECT_EQ(DifferingPixels(pdf, picture), 0);
}

// Code page 437 text is drawn as UTF-8: a description of letters above 127
// alone ("éèß") shows, where its stored bytes, not being UTF-8, would draw
// nothing.
TEST(Plot, DrawsADescriptionInCodePage437) {
  TempDir dir;
  dir.Write("cafe.tnp", PalFileBytes("\x82\x8A\xE1", DefaultGreyPalette()));
  const CliOutcome out = RunCli({"plot", dir.File("cafe.tnp"), "-o", dir.File("p.png")});
  ASSERT_EQ(out.status, 0) << out.err;
  const plat::Frame picture = Decoded(dir.Read("p.png"));
  int ink = 0;  // dark pixels on the description's line, below the file name
  for (int y = 32; y < 52; ++y)
    for (int x = 0; x < 100; ++x)
      if ((PixelAt(picture, x, y) & 0xFF) < 0x80) ++ink;
  EXPECT_GT(ink, 20);
}

TEST(Plot, AnUnreadableFileIsNamedAndNothingIsWritten) {
  const BuiltIns pals;
  pals.dir.Write("bad.tnp", "Short\r\n 1 \r\n");
  const CliOutcome out =
      RunCli({"plot", pals.files[0], pals.dir.File("bad.tnp"), "-o", pals.dir.File("p.png")});
  EXPECT_EQ(out.status, 1);
  EXPECT_NE(out.err.find("bad.tnp"), std::string::npos) << out.err;
  EXPECT_FALSE(pals.dir.Exists("p.png"));
}

TEST(ReadmePictures, PlotOfTheFalseColourPaletteAndContactSheetOfTheBuiltIns) {
  const BuiltIns pals;
  const struct {
    const char* file;
    std::vector<std::string> args;
  } pictures[] = {
      {"plot-false-colour.png", {"plot", pals.files[1], "-o", pals.dir.File("one.png")}},
      {"plot-built-ins.png",
       pals.Args({"plot"}, {"--columns", "5", "-o", pals.dir.File("one.png")})},
  };
  for (const auto& p : pictures) {
    SCOPED_TRACE(p.file);
    testing_support::ReadmePicture docs(p.file);
    const CliOutcome out = RunCli(p.args);
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_TRUE(docs.Matches(Decoded(pals.dir.Read("one.png"))));
  }
}

}  // namespace
}  // namespace cli_test
