// Evening out runs in three stages. The path is sampled densely in Lab;
// a bisection on the step finds the samples that split it into equal
// CIEDE2000 steps (each the first sample at least one step from the one
// before). Around each of those places the nearest levels of the samples
// halfway to the neighbouring places are the colour's candidates, so the
// candidates of neighbours never overlap on the path and the order holds.
// A search over the chain of candidates then takes, for every smallest step
// the chain could have, the chain of the least largest step (the
// candidates are layers of a graph; a chain's largest step is the path
// cost), and keeps the one whose two differ least.
#include "colour/even_spacing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "colour/colour_science.h"
#include "colour/lab_levels.h"

namespace colour {

namespace {

constexpr double kSampleLab = 0.25;  // samples at most this far apart in Lab
constexpr int kBisections = 48;
constexpr double kNone = std::numeric_limits<double>::infinity();

struct Candidate {
  pal::ColourValue colour = 0;
  Lab lab;
};
using Layer = std::vector<Candidate>;
// The steps from each candidate of one layer (rows) to each of the next.
struct Steps {
  std::size_t to_count = 0;
  std::vector<double> between;
  double at(std::size_t from, std::size_t to) const { return between[from * to_count + to]; }
};

std::vector<Lab> SamplePath(std::span<const Lab> corners) {
  std::vector<Lab> samples;
  for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
    const Lab& a = corners[i];
    const Lab& b = corners[i + 1];
    const double length = std::hypot(b.L - a.L, b.a - a.a, b.b - a.b);
    const int parts = std::max(1, static_cast<int>(std::ceil(length / kSampleLab)));
    for (int p = 0; p < parts; ++p)
      samples.push_back(Between(a, b, static_cast<double>(p) / parts));
  }
  samples.push_back(corners.back());
  return samples;
}

// The sample places of the ends and of `inner` points between, each the
// first sample at least `step` from the one before; empty when the path
// ends before the last of them.
std::vector<std::size_t> Walk(const std::vector<Lab>& samples, int inner, double step) {
  std::vector<std::size_t> places{0};
  for (int j = 0; j < inner; ++j) {
    std::size_t at = places.back() + 1;
    while (at + 1 < samples.size() && DeltaE2000(samples[places.back()], samples[at]) < step) ++at;
    if (at + 1 >= samples.size()) return {};
    places.push_back(at);
  }
  places.push_back(samples.size() - 1);
  return places;
}

// The places of equal steps: the last step, from the last inner point to
// the end, is brought to the step itself.
std::vector<std::size_t> EvenPlaces(const std::vector<Lab>& samples, int inner) {
  double low = 0;
  double high = 0;
  for (std::size_t i = 0; i + 1 < samples.size(); ++i)
    high += DeltaE2000(samples[i], samples[i + 1]);
  std::vector<std::size_t> best = Walk(samples, inner, 0);  // one sample apart at least
  for (int i = 0; i < kBisections; ++i) {
    const double mid = (low + high) / 2;
    std::vector<std::size_t> places = Walk(samples, inner, mid);
    if (places.empty()) {
      high = mid;
      continue;
    }
    best = places;
    const bool last_longer = DeltaE2000(samples[places[inner]], samples.back()) > mid;
    (last_longer ? low : high) = mid;
  }
  return best;
}

void AddCandidate(Layer& layer, pal::ColourValue colour) {
  for (const Candidate& c : layer)
    if (c.colour == colour) return;
  layer.push_back({colour, LabOfLevels(colour)});
}

std::vector<Layer> CandidateLayers(std::span<const pal::ColourValue> run,
                                   const std::vector<Lab>& samples,
                                   const std::vector<std::size_t>& places) {
  std::vector<Layer> layers(run.size());
  AddCandidate(layers.front(), run.front());
  AddCandidate(layers.back(), run.back());
  for (std::size_t j = 1; j + 1 < run.size(); ++j) {
    const std::size_t from = (places[j - 1] + places[j] + 1) / 2;
    const std::size_t to = (places[j] + places[j + 1] + 1) / 2;  // both hold places[j]
    for (std::size_t s = from; s < to; ++s) AddCandidate(layers[j], NearestLevels(samples[s]));
  }
  return layers;
}

std::vector<Steps> StepsBetween(const std::vector<Layer>& layers) {
  std::vector<Steps> steps(layers.size() - 1);
  for (std::size_t j = 0; j + 1 < layers.size(); ++j) {
    steps[j].to_count = layers[j + 1].size();
    for (const Candidate& from : layers[j])
      for (const Candidate& to : layers[j + 1])
        steps[j].between.push_back(DeltaE2000(from.lab, to.lab));
  }
  return steps;
}

// The chain of the least largest step among those whose every step is at
// least `floor`: that largest step (kNone when there is no such chain) and
// the candidate chosen in each layer.
struct Chain {
  double largest = kNone;
  std::vector<std::size_t> chosen;
};
Chain LeastLargest(const std::vector<Layer>& layers, const std::vector<Steps>& steps,
                   double floor) {
  std::vector<std::vector<std::size_t>> came_from(layers.size());
  std::vector<double> reach{0};
  for (std::size_t j = 0; j + 1 < layers.size(); ++j) {
    std::vector<double> next(layers[j + 1].size(), kNone);
    came_from[j + 1].assign(next.size(), 0);
    for (std::size_t a = 0; a < reach.size(); ++a) {
      if (reach[a] == kNone) continue;
      for (std::size_t b = 0; b < next.size(); ++b) {
        const double step = steps[j].at(a, b);
        if (step < floor) continue;
        const double largest = std::max(reach[a], step);
        if (largest < next[b]) {
          next[b] = largest;
          came_from[j + 1][b] = a;
        }
      }
    }
    reach = std::move(next);
  }
  Chain chain;
  chain.largest = reach.front();
  if (chain.largest == kNone) return chain;
  chain.chosen.assign(layers.size(), 0);
  for (std::size_t j = layers.size() - 1; j > 0; --j)
    chain.chosen[j - 1] = came_from[j][chain.chosen[j]];
  return chain;
}

double SmallestOf(const Chain& chain, const std::vector<Steps>& steps) {
  double smallest = kNone;
  for (std::size_t j = 0; j < steps.size(); ++j)
    smallest = std::min(smallest, steps[j].at(chain.chosen[j], chain.chosen[j + 1]));
  return smallest;
}

// The largest smallest step any chain has.
double MostSmallest(const std::vector<Layer>& layers, const std::vector<Steps>& steps) {
  std::vector<double> reach{kNone};
  for (std::size_t j = 0; j + 1 < layers.size(); ++j) {
    std::vector<double> next(layers[j + 1].size(), -kNone);
    for (std::size_t a = 0; a < reach.size(); ++a)
      for (std::size_t b = 0; b < next.size(); ++b)
        next[b] = std::max(next[b], std::min(reach[a], steps[j].at(a, b)));
    reach = std::move(next);
  }
  return reach.front();
}

// Tries step values as the smallest, upwards. No floor below the least
// largest step of all chains less the best spread found can win, so the
// search starts there, with the chain of the most smallest step as the
// first best. The chain found for a floor is also the answer for every
// floor up to its own smallest step, so the search jumps past that.
std::vector<pal::ColourValue> MostEvenChain(const std::vector<Layer>& layers) {
  const std::vector<Steps> steps = StepsBetween(layers);
  std::vector<double> floors;
  for (const Steps& s : steps) floors.insert(floors.end(), s.between.begin(), s.between.end());
  std::sort(floors.begin(), floors.end());
  floors.erase(std::unique(floors.begin(), floors.end()), floors.end());

  const double least_largest = LeastLargest(layers, steps, 0).largest;
  const double most_smallest = MostSmallest(layers, steps);
  Chain best = LeastLargest(layers, steps, most_smallest);
  double best_spread = best.largest - most_smallest;
  auto floor = std::lower_bound(floors.begin(), floors.end(), least_largest - best_spread);
  while (floor != floors.end() && *floor < most_smallest) {
    Chain chain = LeastLargest(layers, steps, *floor);
    const double smallest = SmallestOf(chain, steps);
    if (chain.largest - smallest < best_spread) {
      best_spread = chain.largest - smallest;
      best = std::move(chain);
    }
    floor = std::upper_bound(floor, floors.end(), smallest);
  }
  std::vector<pal::ColourValue> colours;
  for (std::size_t j = 0; j < layers.size(); ++j)
    colours.push_back(layers[j][best.chosen[j]].colour);
  return colours;
}

double Spread(const StepRange& range) {
  return range.largest - range.smallest;
}

}  // namespace

StepRange StepsAlong(std::span<const pal::ColourValue> run) {
  StepRange range{kNone, 0};
  for (std::size_t i = 0; i + 1 < run.size(); ++i) {
    const double step = DeltaE2000(LabOfLevels(run[i]), LabOfLevels(run[i + 1]));
    range.smallest = std::min(range.smallest, step);
    range.largest = std::max(range.largest, step);
  }
  return range;
}

std::vector<pal::ColourValue> EvenOut(std::span<const pal::ColourValue> run) {
  std::vector<pal::ColourValue> unchanged(run.begin(), run.end());
  if (run.size() < 3) return unchanged;
  std::vector<Lab> corners;
  for (const pal::ColourValue colour : run) corners.push_back(LabOfLevels(colour));
  const std::vector<Lab> samples = SamplePath(corners);
  const int inner = static_cast<int>(run.size()) - 2;
  const std::vector<Layer> layers = CandidateLayers(run, samples, EvenPlaces(samples, inner));
  std::vector<pal::ColourValue> evened = MostEvenChain(layers);
  return Spread(StepsAlong(evened)) < Spread(StepsAlong(run)) ? evened : unchanged;
}

}  // namespace colour
