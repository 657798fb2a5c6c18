// Evening out against the formulas written out in the test support: greys
// from black to white come out at the equal CIEDE2000 step that the
// formula gives for 14 steps of L* alone; a coloured run keeps its ends,
// its order and its path and ends with more equal steps; the figures
// before and after are the independent ones.
#include "colour/even_out.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "support/reference_colour.h"

namespace colour {
namespace {

std::vector<double> Steps(const std::vector<pal::ColourValue>& run) {
  std::vector<double> steps;
  for (std::size_t i = 0; i + 1 < run.size(); ++i)
    steps.push_back(reference::DeltaE2000(reference::ToLab(reference::OfLevels(run[i])),
                                          reference::ToLab(reference::OfLevels(run[i + 1]))));
  return steps;
}

// The equal step of n steps of L* alone from 0 to 100: each is dL / SL.
double EqualGreyStep(int n) {
  const auto sl = [](double l) {
    return 1 + 0.015 * (l - 50) * (l - 50) / std::sqrt(20 + (l - 50) * (l - 50));
  };
  const auto end = [&](double step) {
    double l = 0;
    for (int i = 0; i < n; ++i) {
      double low = l, high = 200;
      for (int j = 0; j < 60; ++j)
        ((((low + high) / 2 - l) / sl((l + (low + high) / 2) / 2) >= step) ? high : low) =
            (low + high) / 2;
      l = high;
    }
    return l;
  };
  double low = 0, high = 20;
  for (int i = 0; i < 60; ++i) (end((low + high) / 2) <= 100 ? low : high) = (low + high) / 2;
  return low;
}

pal::ColourValue Grey(int level) {
  return pal::MakeColour(level, level, level);
}

TEST(EvenOut, GreysFromBlackToWhiteTakeTheEqualStepOfTheFormula) {
  // Crowded at both ends, with a gap in the middle.
  const std::vector<pal::ColourValue> run = {Grey(0),  Grey(2),  Grey(3),  Grey(4),  Grey(5),
                                             Grey(6),  Grey(8),  Grey(40), Grey(56), Grey(58),
                                             Grey(59), Grey(60), Grey(61), Grey(62), Grey(63)};
  const EvenOutResult r = EvenOut(run);
  const double step = EqualGreyStep(14);
  EXPECT_NEAR(step, 5.367, 0.001);
  ASSERT_EQ(r.colours.size(), run.size());
  EXPECT_EQ(r.colours.front(), Grey(0));
  EXPECT_EQ(r.colours.back(), Grey(63));
  // Near black a grey level moves a step by about 1: within one level.
  for (double d : Steps(r.colours)) EXPECT_NEAR(d, step, 0.8);
  const std::vector<double> before = Steps(run), after = Steps(r.colours);
  EXPECT_NEAR(r.before.smallest, *std::min_element(before.begin(), before.end()), 0.02);
  EXPECT_NEAR(r.before.largest, *std::max_element(before.begin(), before.end()), 0.02);
  EXPECT_NEAR(r.after.smallest, *std::min_element(after.begin(), after.end()), 0.02);
  EXPECT_NEAR(r.after.largest, *std::max_element(after.begin(), after.end()), 0.02);
  for (pal::ColourValue c : r.colours) {
    const reference::Lab lab = reference::ToLab(reference::OfLevels(c));
    EXPECT_LT(std::hypot(lab.a, lab.b), 1.5) << "greys stay (nearly) grey";
  }
}

// Where a point lies along the polyline (segment + fraction) and how far from it.
struct OnPath {
  double at = 0;
  double distance = 1e9;
};
OnPath Locate(const std::vector<reference::Lab>& path, const reference::Lab& p) {
  OnPath best;
  for (std::size_t s = 0; s + 1 < path.size(); ++s) {
    const reference::Lab& a = path[s];
    const reference::Lab& b = path[s + 1];
    const double dx = b.L - a.L, dy = b.a - a.a, dz = b.b - a.b;
    const double length2 = dx * dx + dy * dy + dz * dz;
    double t = length2 > 0 ? ((p.L - a.L) * dx + (p.a - a.a) * dy + (p.b - a.b) * dz) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double d = std::hypot(p.L - a.L - t * dx, p.a - a.a - t * dy, p.b - a.b - t * dz);
    if (d < best.distance) best = {s + t, d};
  }
  return best;
}

TEST(EvenOut, AColouredRunKeepsItsEndsOrderAndPathWithMoreEqualSteps) {
  const std::vector<pal::ColourValue> run = {
      pal::MakeColour(10, 0, 30),  pal::MakeColour(12, 4, 34),  pal::MakeColour(13, 6, 36),
      pal::MakeColour(10, 30, 35), pal::MakeColour(14, 44, 28), pal::MakeColour(40, 55, 10),
      pal::MakeColour(45, 57, 9),  pal::MakeColour(63, 58, 8)};
  const EvenOutResult r = EvenOut(run);
  EXPECT_EQ(r.colours.front(), run.front());
  EXPECT_EQ(r.colours.back(), run.back());
  std::vector<reference::Lab> path;
  for (pal::ColourValue c : run) path.push_back(reference::ToLab(reference::OfLevels(c)));
  double last = 0;
  for (std::size_t i = 1; i + 1 < r.colours.size(); ++i) {
    const OnPath on = Locate(path, reference::ToLab(reference::OfLevels(r.colours[i])));
    EXPECT_LT(on.distance, 2.0) << "colour " << i << " lies on the path, to a level";
    EXPECT_GT(on.at, last) << "colour " << i << " keeps its order";
    last = on.at;
  }
  const std::vector<double> before = Steps(run), after = Steps(r.colours);
  const auto spread = [](const std::vector<double>& s) {
    return *std::max_element(s.begin(), s.end()) - *std::min_element(s.begin(), s.end());
  };
  EXPECT_LT(spread(after), spread(before) / 4);
  EXPECT_LT(spread(after), 2.0);
}

}  // namespace
}  // namespace colour
