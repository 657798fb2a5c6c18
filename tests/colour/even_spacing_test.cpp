// Evening out a run against the published formulas written out in the test
// support: the steps come near the equal step the test finds on the path
// itself, every colour is the nearest levels of a point of the path, the
// order holds, the ends stay, and with one colour between no other choice
// of levels is more even.
#include "colour/even_spacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "support/reference_colour.h"

namespace colour {
namespace {

using Colours = std::vector<pal::ColourValue>;

constexpr double kLevelHalf = 255.0 / 63 / 2 / 255;  // half a level, in encoded sRGB

reference::Lab LabOf(pal::ColourValue colour) {
  return reference::ToLab(reference::OfLevels(colour));
}

std::vector<double> StepsOf(const Colours& run) {
  std::vector<double> steps;
  for (std::size_t i = 0; i + 1 < run.size(); ++i)
    steps.push_back(reference::DeltaE2000(LabOf(run[i]), LabOf(run[i + 1])));
  return steps;
}

double SpreadOf(const Colours& run) {
  const std::vector<double> steps = StepsOf(run);
  return *std::max_element(steps.begin(), steps.end()) -
         *std::min_element(steps.begin(), steps.end());
}

// The path through the run's colours, every `spacing` in Lab.
std::vector<reference::Lab> Path(const Colours& run, double spacing) {
  std::vector<reference::Lab> points;
  for (std::size_t i = 0; i + 1 < run.size(); ++i) {
    const reference::Lab a = LabOf(run[i]), b = LabOf(run[i + 1]);
    const double length = std::hypot(b.L - a.L, b.a - a.a, b.b - a.b);
    const int parts = std::max(1, static_cast<int>(length / spacing));
    for (int p = 0; p < parts; ++p) {
      const double t = static_cast<double>(p) / parts;
      points.push_back({a.L + (b.L - a.L) * t, a.a + (b.a - a.a) * t, a.b + (b.b - a.b) * t});
    }
  }
  points.push_back(LabOf(run.back()));
  return points;
}

// The step that splits the path into `steps` equal CIEDE2000 steps, each
// point the first at that difference from the one before.
double EqualStep(const std::vector<reference::Lab>& path, int steps) {
  double low = 0, high = 400;
  for (int i = 0; i < 60; ++i) {
    const double step = (low + high) / 2;
    std::size_t at = 0;
    bool fits = true;
    for (int j = 1; j < steps && fits; ++j) {
      const std::size_t from = at;
      while (at + 1 < path.size() && reference::DeltaE2000(path[from], path[at]) < step) ++at;
      fits = at + 1 < path.size();
    }
    const bool too_long = !fits || reference::DeltaE2000(path[at], path.back()) < step;
    (too_long ? high : low) = step;
  }
  return low;
}

// Where along the path lies a point whose nearest levels are the colour;
// -1 when none does.
int PlaceOnPath(pal::ColourValue colour, const std::vector<reference::Lab>& path) {
  const reference::Rgb shown = reference::OfLevels(colour);
  for (std::size_t i = 0; i < path.size(); ++i) {
    const reference::Rgb point = reference::FromLabClipped(path[i]);
    bool nearest = true;
    for (int c = 0; c < 3; ++c)
      nearest = nearest && std::abs(point[c] - shown[c]) <= kLevelHalf + 1e-4;
    if (nearest) return static_cast<int>(i);
  }
  return -1;
}

Colours Greys(std::initializer_list<int> levels) {
  Colours run;
  for (int level : levels) run.push_back(pal::MakeColour(level, level, level));
  return run;
}

TEST(EvenSpacing, StepsComeNearTheEqualStepAlongTheRunsOwnPath) {
  const struct {
    const char* what;
    Colours run;
    double near;  // how far a step may lie from the equal one
  } cases[] = {
      {"greys bunched at both ends", Greys({0, 1, 2, 3, 5, 8, 13, 20, 30, 40, 48, 54, 58, 60, 63}),
       1.0},
      {"a bent path from blue to yellow, bunched at blue",
       {pal::MakeColour(0, 0, 40), pal::MakeColour(4, 2, 44), pal::MakeColour(8, 4, 48),
        pal::MakeColour(30, 0, 40), pal::MakeColour(63, 10, 10), pal::MakeColour(63, 40, 0),
        pal::MakeColour(63, 55, 0)},
       1.0},
  };
  for (const auto& c : cases) {
    const Colours evened = EvenOut(c.run);
    ASSERT_EQ(evened.size(), c.run.size()) << c.what;
    EXPECT_EQ(evened.front(), c.run.front()) << c.what;
    EXPECT_EQ(evened.back(), c.run.back()) << c.what;
    const std::vector<reference::Lab> path = Path(c.run, 0.05);
    const double equal = EqualStep(path, static_cast<int>(c.run.size()) - 1);
    for (const double step : StepsOf(evened)) EXPECT_NEAR(step, equal, c.near) << c.what;
    EXPECT_LT(SpreadOf(evened), SpreadOf(c.run)) << c.what;
    int last_place = 0;
    for (std::size_t i = 1; i < evened.size(); ++i) {
      const int place = PlaceOnPath(evened[i], path);
      EXPECT_GE(place, last_place) << c.what << ": colour " << i << " off the path or out of order";
      last_place = place;
    }
    const StepRange range = StepsAlong(evened);
    const std::vector<double> steps = StepsOf(evened);
    EXPECT_NEAR(range.smallest, *std::min_element(steps.begin(), steps.end()), 0.01) << c.what;
    EXPECT_NEAR(range.largest, *std::max_element(steps.begin(), steps.end()), 0.01) << c.what;
  }
}

TEST(EvenSpacing, GreysStayGreyAndRiseInLightness) {
  const Colours evened = EvenOut(Greys({0, 1, 2, 3, 5, 8, 13, 20, 30, 40, 48, 54, 58, 60, 63}));
  for (std::size_t i = 1; i < evened.size(); ++i) {
    const int red = pal::RedOf(evened[i]);
    EXPECT_EQ(evened[i], pal::MakeColour(red, red, red)) << "colour " << i;
    EXPECT_GT(red, pal::RedOf(evened[i - 1])) << "colour " << i;
  }
}

// With one colour between, every choice the path offers is tried here.
TEST(EvenSpacing, OneColourBetweenTakesTheMostEvenLevelsOnThePath) {
  const Colours cases[] = {
      {pal::MakeColour(0, 0, 40), pal::MakeColour(10, 5, 45), pal::MakeColour(63, 55, 0)},
      Greys({0, 50, 63}),
      {pal::MakeColour(63, 0, 0), pal::MakeColour(60, 30, 5), pal::MakeColour(0, 30, 63)},
  };
  for (const Colours& run : cases) {
    const Colours evened = EvenOut(run);
    double best = SpreadOf(run);
    for (const reference::Lab& point : Path(run, 0.05)) {
      const reference::Rgb encoded = reference::FromLabClipped(point);
      int levels[3];
      for (int c = 0; c < 3; ++c) levels[c] = reference::Nearest(encoded[c], 0).level;
      best = std::min(best,
                      SpreadOf({run[0], pal::MakeColour(levels[0], levels[1], levels[2]), run[2]}));
    }
    EXPECT_LE(SpreadOf(evened), best + 1e-3) << "between " << run[0] << " and " << run[2];
  }
}

TEST(EvenSpacing, RunsWithNothingToEvenComeBackAsTheyAre) {
  const Colours cases[] = {
      Greys({10, 50}),
      Greys({20, 20, 20, 20}),
      EvenOut(Greys({0, 1, 2, 3, 5, 8, 13, 20, 30, 40, 48, 54, 58, 60, 63})),
  };
  for (const Colours& run : cases) EXPECT_EQ(EvenOut(run), run);
}

}  // namespace
}  // namespace colour
