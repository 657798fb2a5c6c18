// palmaker report, run as a user would: the JSON of two built-in palettes
// against figures computed here from the published formulas (sRGB, CIELAB
// D65, CIEDE2000, the Machado 2009 matrices) without Little CMS; the text
// table; unreadable files; the --min-delta-e exit status; usage errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/builtin_pals.h"
#include "core/palette_file.h"
#include "package/run_palmaker.h"
#include "support/temp_dir.h"

namespace {

using testing_support::Outcome;
using testing_support::RunPalmaker;
using Rgb = std::array<double, 3>;
using Matrix = std::array<Rgb, 3>;

// L runs from 0 for black to 100 for white; a and b are both 0 for a grey.
struct Lab {
  double L, a, b;
};

// Undoes the sRGB transfer curve for one channel, taking and giving values from 0 to 1. The
// straight piece covers the darkest values, the power curve the rest.
double Decode(double v) {
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Scales a palette level of 0 to 63 to 0 to 255, rounding to the nearest: 47 gives 190.24, so 190
// or BE in hex, and 63 gives exactly 255.
int EightBit(int level) {
  return static_cast<int>(std::lround(level * 255.0 / 63.0));
}

// Goes through the rounded 8-bit value rather than straight from the level, so the Lab figures
// describe the same colour that Hex prints.
Rgb LinearOf(ColourValue c) {
  return {Decode(EightBit(plat::RedOf(c)) / 255.0), Decode(EightBit(plat::GreenOf(c)) / 255.0),
          Decode(EightBit(plat::BlueOf(c)) / 255.0)};
}

// IEC 61966-2-1 matrix to XYZ, then CIE 15 Lab against the D65 white.
Lab LabOfLinear(const Rgb& rgb) {
  const double x = 0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2];
  const double y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
  const double z = 0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2];
  // The cube root is replaced by a line below (6/29) cubed, about 0.0089. At 0 it gives 4/29,
  // which makes L of black 116 * 4/29 - 16 = 0.
  const auto f = [](double t) {
    const double d = 6.0 / 29.0;
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
  };
  // Each coordinate is divided by that of the white. Its Y is 1, so y needs no division, and
  // linear (1, 1, 1) comes out as L 100 with a and b close to 0.
  const double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// CIEDE2000 as Sharma, Wu and Dalal (2005) write it out.
double Ciede2000(const Lab& p, const Lab& q) {
  const double kPi = 3.14159265358979323846;
  const auto deg = [&](double r) { return r * 180 / kPi; };
  const auto rad = [&](double d) { return d * kPi / 180; };
  const double c_mean = (std::hypot(p.a, p.b) + std::hypot(q.a, q.b)) / 2;
  const double c7 = std::pow(c_mean, 7);
  // Stretches the a axis for weak colours: g is 0.5 at zero chroma and falls towards 0 as chroma
  // grows. Chroma and hue below use the stretched a1 and a2.
  const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
  const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
  const double c1 = std::hypot(a1, p.b), c2 = std::hypot(a2, q.b);
  // Hue angle in degrees from 0 up to 360. A grey has no hue and gets 0, which the mean hue below
  // relies on.
  const auto hue = [&](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    const double h = deg(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
  // The hue difference stays 0 if either colour is grey. Otherwise it takes the short way round
  // the circle: from 350 to 10 is -340, which becomes 20.
  double dh = 0;
  if (c1 * c2 != 0) {
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dl = q.L - p.L, dc = c2 - c1;
  // Turns the angle into a length comparable with dl and dc, so the same angle counts for more
  // between strong colours than between weak ones.
  const double dhh = 2 * std::sqrt(c1 * c2) * std::sin(rad(dh / 2));
  const double l_mean = (p.L + q.L) / 2, cp_mean = (c1 + c2) / 2;
  // With a grey involved the sum is already the other colour's hue, so it is not halved. Otherwise
  // hues more than 180 apart are averaged across 0: 300 and 20 sum to 320, become 680 and give
  // 340, not 160.
  double h_mean = h1 + h2;
  if (c1 * c2 != 0) {
    if (std::fabs(h1 - h2) > 180) h_mean += h_mean < 360 ? 360 : -360;
    h_mean /= 2;
  }
  const double t = 1 - 0.17 * std::cos(rad(h_mean - 30)) + 0.24 * std::cos(rad(2 * h_mean)) +
                   0.32 * std::cos(rad(3 * h_mean + 6)) - 0.20 * std::cos(rad(4 * h_mean - 63));
  const double l50 = (l_mean - 50) * (l_mean - 50);
  // The lightness weight is 1 at a mean L of 50 and grows towards both ends, so equal steps in L
  // count for less near black and white.
  const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
  const double sc = 1 + 0.045 * cp_mean;
  const double sh = 1 + 0.015 * cp_mean * t;
  const double cp7 = std::pow(cp_mean, 7);
  // The rotation term couples chroma and hue differences. It is strongest around a mean hue of
  // 275, the blues, and fades quickly on either side.
  const double rt = -2 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7))) *
                    std::sin(rad(60 * std::exp(-std::pow((h_mean - 275) / 25, 2))));
  const double x = dl / sl, y = dc / sc, z = dhh / sh;
  return std::sqrt(x * x + y * y + z * z + rt * y * z);
}

// Applied to linear RGB, one row per output channel. The rows of all three matrices sum to 1
// within rounding, so a grey is left as it is.
const Matrix kProtan = {{{0.152286, 1.052583, -0.204868},
                         {0.114503, 0.786281, 0.099216},
                         {-0.003882, -0.048116, 1.051998}}};
const Matrix kDeutan = {{{0.367322, 0.860646, -0.227968},
                         {0.280085, 0.672501, 0.047413},
                         {-0.011820, 0.042940, 0.968881}}};
const Matrix kTritan = {{{1.255528, -0.076749, -0.178779},
                         {-0.078411, 0.930809, 0.147602},
                         {0.004733, 0.691367, 0.303900}}};

// The colour as the named vision sees it. Any name not tested for falls through to the tritan
// matrix, so callers must pass one of the five report names.
Lab Seen(ColourValue c, const std::string& vision) {
  const Rgb linear = LinearOf(c);
  if (vision == "normal") return LabOfLinear(linear);
  if (vision == "greyscale") return {LabOfLinear(linear).L, 0, 0};
  const Matrix& m = vision == "protanopia" ? kProtan : vision == "deuteranopia" ? kDeutan : kTritan;
  Rgb out{};
  // The negative coefficients can push a channel out of range: full blue under kProtan gives red
  // -0.204868, which is clamped to 0 before the conversion to Lab.
  for (int row = 0; row < 3; ++row)
    out[row] =
        std::clamp(m[row][0] * linear[0] + m[row][1] * linear[1] + m[row][2] * linear[2], 0.0, 1.0);
  return LabOfLinear(out);
}

// The order the report numbers colours in: black at 0 from the zero initialisation, the palette's
// own colours from 1, and white at 14. Entry colours[5] is thus colour 6.
std::array<ColourValue, 15> ShadeOrder(const PalColours& colours) {
  std::array<ColourValue, 15> shades{};
  shades.back() = plat::MakeColour(63, 63, 63);
  std::copy(colours.begin(), colours.end(), shades.begin() + 1);
  return shades;
}

std::string Hex(ColourValue c) {
  // Exactly room for the hash sign, six digits and the terminating zero.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", EightBit(plat::RedOf(c)),
                EightBit(plat::GreenOf(c)), EightBit(plat::BlueOf(c)));
  return text;
}

// The figures printed and the ones computed here differ by the sRGB
// matrix's precision and the four decimals printed.
constexpr double kLabTolerance = 0.01;
// Wider than the Lab tolerance because a difference combines the errors of two colours.
constexpr double kDeltaETolerance = 0.02;

// Checks one report object against figures computed from the colours alone. An ASSERT that fails
// in here returns from this function, not from the calling test, so later reports are still
// checked.
void ExpectReportOf(const nlohmann::ordered_json& got, const std::string& file,
                    const std::string& description, const PalColours& colours) {
  SCOPED_TRACE(file);
  EXPECT_EQ(got.at("file"), file);
  EXPECT_EQ(got.at("description"), description);
  const std::array<ColourValue, 15> shades = ShadeOrder(colours);
  ASSERT_EQ(got.at("colours").size(), 15u);
  for (int i = 0; i < 15; ++i) {
    const nlohmann::ordered_json& c = got.at("colours")[i];
    const ColourValue v = shades[i];
    EXPECT_EQ(c.at("levels"),
              nlohmann::ordered_json({plat::RedOf(v), plat::GreenOf(v), plat::BlueOf(v)}))
        << i;
    EXPECT_EQ(c.at("hex"), Hex(v)) << i;
    EXPECT_NEAR(c.at("L").get<double>(), LabOfLinear(LinearOf(v)).L, kLabTolerance) << i;
  }
  const std::vector<std::string> visions = {"normal", "protanopia", "deuteranopia", "tritanopia",
                                            "greyscale"};
  std::vector<std::string> keys;
  // The keys are collected in the order parsed, so this comparison covers the order of the visions
  // as well as their names.
  for (const auto& [key, value] : got.at("visions").items()) keys.push_back(key);
  EXPECT_EQ(keys, visions);
  for (const std::string& vision : visions) {
    SCOPED_TRACE(vision);
    const nlohmann::ordered_json& v = got.at("visions").at(vision);
    // Fifteen shades make fourteen neighbour steps; step i lies between colours i and i + 1.
    std::vector<double> want;
    for (int i = 0; i < 14; ++i)
      want.push_back(Ciede2000(Seen(shades[i], vision), Seen(shades[i + 1], vision)));
    ASSERT_EQ(v.at("neighbour_delta_e").size(), 14u);
    for (int i = 0; i < 14; ++i)
      EXPECT_NEAR(v.at("neighbour_delta_e")[i].get<double>(), want[i], kDeltaETolerance) << i;
    const double min = *std::min_element(want.begin(), want.end());
    EXPECT_NEAR(v.at("min").get<double>(), min, kDeltaETolerance);
    // The pair named need not be the first minimum found here. Near ties may be decided
    // differently by rounding, so it has to be an adjacent pair whose own difference lies within
    // the tolerance of the minimum.
    const int first = v.at("between")[0].get<int>();
    ASSERT_TRUE(first >= 0 && first < 14) << first;
    EXPECT_EQ(v.at("between")[1].get<int>(), first + 1);
    EXPECT_NEAR(want[first], min, kDeltaETolerance) << "between " << first;
  }
  bool rises = true;
  // Strictly greater, so one pair of equal neighbours makes the whole result false.
  for (int i = 0; i < 14; ++i)
    rises = rises && LabOfLinear(LinearOf(shades[i + 1])).L > LabOfLinear(LinearOf(shades[i])).L;
  EXPECT_EQ(got.at("lightness_rises"), rises);
}

// Gives each test its own directory holding the first two built-in palettes. The program is run
// with that directory as its working directory, so the tests can use bare file names.
class ReportVerb : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int k : {0, 1}) {
      const BuiltInPal& pal = kBuiltInPals[k];
      dir.Write(std::string(pal.file), PalFileBytes(pal.description, pal.colours));
    }
  }
  testing_support::TempDir dir;
};

TEST_F(ReportVerb, JsonOfTwoBuiltInPalettesMatchesTheFormulas) {
  // One name as DOS shows it, one in lower case with a path.
  const Outcome outcome = RunPalmaker({"report", "--json", "PAL1.TNP", "./pal0.tnp"}, dir.path());
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  // Ordered, so the visions' order in the output is checked too.
  const nlohmann::ordered_json reports = nlohmann::ordered_json::parse(outcome.out);
  ASSERT_EQ(reports.size(), 2u);
  ExpectReportOf(reports[0], "PAL1.TNP", "Std False Colour", kBuiltInPals[1].colours);
  ExpectReportOf(reports[1], "./PAL0.TNP", "Grey Scale", kBuiltInPals[0].colours);
  // The false-colour palette darkens from colour 4 to 5; the greys rise.
  EXPECT_EQ(reports[0].at("lightness_rises"), false);
  EXPECT_EQ(reports[1].at("lightness_rises"), true);
}

TEST_F(ReportVerb, TextShowsEachColourItsDifferencesAndTheSummary) {
  const Outcome outcome = RunPalmaker({"report", "pal1.tnp"}, dir.path());
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::string& out = outcome.out;
  EXPECT_EQ(out.rfind("PAL1.TNP  Std False Colour\n", 0), 0u) << out;
  // Colour 4 is (63, 0, 47): #FF00BE.
  EXPECT_NE(out.find("\n4       63  0 47  #FF00BE"), std::string::npos) << out;
  // White closes the table: the line ends after its lightness, as there is no next colour to
  // differ from.
  EXPECT_NE(out.find("\nwhite   63 63 63  #FFFFFF  100.00\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\nsmallest "), std::string::npos) << out;
  EXPECT_NE(out.find("\nlightness rises at every step: no, not from 4 to 5\n"), std::string::npos)
      << out;
}

// Lightness must rise strictly: two equal neighbours are a step that does not.
TEST_F(ReportVerb, EqualNeighboursAreAStepWhereLightnessDoesNotRise) {
  PalColours colours = kBuiltInPals[0].colours;
  colours[6] = colours[5];  // colours 6 and 7
  dir.Write("flat.tnp", PalFileBytes("Flat Step", colours));
  const Outcome json = RunPalmaker({"report", "--json", "flat.tnp"}, dir.path());
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(nlohmann::json::parse(json.out)[0].at("lightness_rises"), false);
  const Outcome text = RunPalmaker({"report", "flat.tnp"}, dir.path());
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("\nlightness rises at every step: no, not from 6 to 7\n"),
            std::string::npos)
      << text.out;
}

TEST_F(ReportVerb, UnreadableFilesAreNamedOnStandardErrorAndTheOthersReported) {
  // Two values are too few for a palette, so this file exists but cannot be read as one.
  dir.Write("short.tnp", "Short\r\n 1 \r\n 2 \r\n");
  const Outcome outcome = RunPalmaker({"report", "--json", "short.tnp", "missing.tnp", "pal0.tnp",
                                       "no/such/pal0.tnp", "long_name.tnp"},
                                      dir.path());
  // One bad file is enough for status 1, yet the good one among them is still reported. The
  // messages repeat the names as typed, while the report shows PAL0.TNP.
  EXPECT_EQ(outcome.status, 1);
  for (const char* name : {"short.tnp", "missing.tnp", "no/such/pal0.tnp", "long_name.tnp"})
    EXPECT_NE(outcome.err.find(std::string("palmaker: ") + name + ": "), std::string::npos)
        << name << "\n"
        << outcome.err;
  const nlohmann::json reports = nlohmann::json::parse(outcome.out);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].at("file"), "PAL0.TNP");
}

TEST_F(ReportVerb, MinDeltaEFailsWhenAnyVisionFallsBelowIt) {
  // The greys differ by about 4 to 6 under every vision (a grey stays grey).
  const Outcome report = RunPalmaker({"report", "--json", "pal0.tnp"}, dir.path());
  ASSERT_EQ(report.status, 0);
  const nlohmann::json parsed = nlohmann::json::parse(report.out);
  // Starts above any real difference, then takes the lowest minimum over the five visions, since
  // the limit applies to each of them.
  double smallest = 1e9;
  for (const auto& [name, vision] : parsed[0].at("visions").items())
    smallest = std::min(smallest, vision.at("min").get<double>());
  // The limits 0.01 to either side of the minimum are well clear of the JSON's rounding to four
  // decimals. A limit of 0 cannot fail, as no difference is below it, and in the last row a single
  // vision under the limit is enough.
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"pal0.tnp", "--min-delta-e", std::to_string(smallest - 0.01)}, 0},
      {{"pal0.tnp", "--min-delta-e", std::to_string(smallest + 0.01)}, 1},
      {{"pal0.tnp", "pal1.tnp", "--min-delta-e", "0"}, 0},
      {{"pal1.tnp", "--min-delta-e", "3"}, 1},  // greyscale 10-11 is near 0
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"report"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(args.back());
    const Outcome outcome = RunPalmaker(args, dir.path());
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    EXPECT_FALSE(outcome.out.empty());  // the report is printed either way
    // The message and the status must agree in both directions: text about a limit with status 0
    // fails here, and so does status 1 without it.
    EXPECT_EQ(outcome.err.find("is below") != std::string::npos, c.status == 1) << outcome.err;
  }
}

TEST_F(ReportVerb, MinDeltaEMessageShowsTheDifferenceAsTheJsonGivesIt) {
  // The false-colour palette's greyscale minimum (colours 10 and 11) lies
  // just under 0.05: two decimals would print it as the limit itself.
  const Outcome report = RunPalmaker({"report", "--json", "pal1.tnp"}, dir.path());
  ASSERT_EQ(report.status, 0);
  const nlohmann::json grey = nlohmann::json::parse(report.out)[0].at("visions").at("greyscale");
  const double smallest = grey.at("min").get<double>();
  // These two checks guard the premise: if the palette or the formula changed so that the minimum
  // moved, the message test below would no longer test the close case.
  ASSERT_LT(smallest, 0.05);
  ASSERT_EQ(grey.at("between"), nlohmann::json::array({10, 11}));
  char expected[128];
  // Four decimals keep the value apart from the limit: 0.0496, say, would read as 0.05 with two,
  // and the message would claim that 0.05 is below 0.05.
  std::snprintf(expected, sizeof expected,
                "palmaker: PAL1.TNP: greyscale: smallest difference %.4f (colours 10 and 11) is "
                "below 0.05\n",
                smallest);
  const Outcome outcome = RunPalmaker({"report", "pal1.tnp", "--min-delta-e", "0.05"}, dir.path());
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find(expected), std::string::npos) << outcome.err;
}

TEST_F(ReportVerb, UsageErrorsGiveStatusTwo) {
  // In turn: no file, a negative limit, a limit that is not a number, a limit left out, and an
  // unknown option. The last four name a readable file, so the empty standard output shows that
  // arguments are checked before anything is reported.
  const std::vector<std::vector<std::string>> cases = {
      {"report"},
      {"report", "pal0.tnp", "--min-delta-e", "-1"},
      {"report", "pal0.tnp", "--min-delta-e", "much"},
      {"report", "pal0.tnp", "--min-delta-e"},
      {"report", "pal0.tnp", "--colour"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.back());
    const Outcome outcome = RunPalmaker(args, dir.path());
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err.rfind("palmaker: ", 0), 0u) << outcome.err;
  }
}

}  // namespace
