#include "colour/even_out.h"

#include <algorithm>
#include <cmath>

#include "colour/lab_levels.h"

namespace colour {

namespace {

constexpr int kSubsteps = 64;  // per segment, for walking along the path
// How far from the path (in Lab) a colour may lie to even the steps out: a
// level's width, so that the hues along the path are kept.
constexpr double kOffPath = 1.2;

// The point at parameter u of the polyline: segment floor(u), fraction u - floor(u).
Lab PointAt(const std::vector<Lab>& path, double u) {
  const int last = static_cast<int>(path.size()) - 1;
  if (u >= last) return path.back();
  const int segment = std::max(0, static_cast<int>(u));
  return Between(path[segment], path[segment + 1], u - segment);
}

// The first parameter after u at which the path lies `step` away from the
// point at u, found in sub-steps and then by bisection; the path's end when
// it never gets that far.
double NextAt(const std::vector<Lab>& path, double u, double step) {
  const double end = static_cast<double>(path.size() - 1);
  const Lab from = PointAt(path, u);
  const double stride = 1.0 / kSubsteps;
  double near = u;
  for (double far = u + stride;; far += stride) {
    far = std::min(far, end);
    if (DeltaE2000(from, PointAt(path, far)) >= step) {
      for (int i = 0; i < 40; ++i) {
        const double mid = (near + far) / 2;
        (DeltaE2000(from, PointAt(path, mid)) >= step ? far : near) = mid;
      }
      return far;
    }
    if (far >= end) return end;
    near = far;
  }
}

// The distance in Lab from a colour to the nearest point of the polyline.
double OffPath(const std::vector<Lab>& path, const Lab& p) {
  double nearest = 1e9;
  for (std::size_t s = 0; s + 1 < path.size(); ++s) {
    const Lab& a = path[s];
    const Lab& b = path[s + 1];
    const double dx = b.L - a.L, dy = b.a - a.a, dz = b.b - a.b;
    const double length2 = dx * dx + dy * dy + dz * dz;
    const double t =
        length2 > 0 ? std::clamp(((p.L - a.L) * dx + (p.a - a.a) * dy + (p.b - a.b) * dz) / length2,
                                 0.0, 1.0)
                    : 0.0;
    nearest =
        std::min(nearest, std::hypot(p.L - a.L - t * dx, p.a - a.a - t * dy, p.b - a.b - t * dz));
  }
  return nearest;
}

// How far the steps are from the even step: the sum of their squared
// differences from it.
double Unevenness(const std::vector<Lab>& labs, double even) {
  double sum = 0;
  for (std::size_t i = 0; i + 1 < labs.size(); ++i) {
    const double d = DeltaE2000(labs[i], labs[i + 1]) - even;
    sum += d * d;
  }
  return sum;
}

}  // namespace

StepRange NeighbourSteps(const std::vector<pal::ColourValue>& run) {
  StepRange range{1e9, 0};
  for (std::size_t i = 0; i + 1 < run.size(); ++i) {
    const double d = DeltaE2000(LabOfLevels(run[i]), LabOfLevels(run[i + 1]));
    range.smallest = std::min(range.smallest, d);
    range.largest = std::max(range.largest, d);
  }
  return range;
}

std::vector<Lab> EvenPoints(const std::vector<Lab>& path) {
  const int steps = static_cast<int>(path.size()) - 1;
  // Walking with a step too short ends short of the last point; too long,
  // it reaches the end early. Bisection on the step until the last step
  // equals the others.
  double low = 0, high = 0;
  for (int i = 0; i < steps; ++i) high += DeltaE2000(path[i], path[i + 1]);
  std::vector<double> at(path.size(), 0);
  for (int round = 0; round < 60; ++round) {
    const double step = (low + high) / 2;
    double u = 0;
    for (int i = 1; i < steps; ++i) at[i] = u = NextAt(path, u, step);
    const double rest = DeltaE2000(PointAt(path, u), path.back());
    (u >= steps || rest < step ? high : low) = step;
  }
  const double step = low;
  std::vector<Lab> points(path.size());
  points.front() = path.front();
  points.back() = path.back();
  double u = 0;
  for (int i = 1; i < steps; ++i) points[i] = PointAt(path, u = NextAt(path, u, step));
  return points;
}

EvenOutResult EvenOut(const std::vector<pal::ColourValue>& run) {
  EvenOutResult result;
  result.colours = run;
  result.before = NeighbourSteps(run);
  if (run.size() < 3) {
    result.after = result.before;
    return result;
  }
  std::vector<Lab> path;
  for (pal::ColourValue c : run) path.push_back(LabOfLevels(c));
  const std::vector<Lab> points = EvenPoints(path);
  const double even = DeltaE2000(points[0], points[1]);
  std::vector<Lab> labs = path;
  for (std::size_t i = 1; i + 1 < run.size(); ++i) {
    result.colours[i] = NearestLevels(points[i]);
    labs[i] = LabOfLevels(result.colours[i]);
  }
  // The nearest levels, then each inner colour in turn moved by a level
  // where that brings the steps nearer the even step, until none does.
  for (int pass = 0; pass < 4; ++pass) {
    bool moved = false;
    for (std::size_t i = 1; i + 1 < run.size(); ++i) {
      const pal::ColourValue centre = NearestLevels(points[i]);
      double best = Unevenness(labs, even);
      for (int d = 0; d < 27; ++d) {
        const int r = pal::RedOf(centre) + d % 3 - 1, g = pal::GreenOf(centre) + d / 3 % 3 - 1,
                  b = pal::BlueOf(centre) + d / 9 - 1;
        if (r < 0 || r > 63 || g < 0 || g > 63 || b < 0 || b > 63) continue;
        const pal::ColourValue candidate = pal::MakeColour(r, g, b);
        const Lab seen = LabOfLevels(candidate);
        if (OffPath(path, seen) > std::max(kOffPath, OffPath(path, LabOfLevels(centre)))) continue;
        const Lab kept = labs[i];
        labs[i] = seen;
        const double unevenness = Unevenness(labs, even);
        if (unevenness < best - 1e-9) {
          best = unevenness;
          result.colours[i] = candidate;
          moved = true;
        } else {
          labs[i] = kept;
        }
      }
      labs[i] = LabOfLevels(result.colours[i]);
    }
    if (!moved) break;
  }
  result.after = NeighbourSteps(result.colours);
  return result;
}

}  // namespace colour
