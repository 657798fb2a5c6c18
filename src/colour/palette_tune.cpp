#include "colour/palette_tune.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "colour/lab_levels.h"

namespace colour {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr int kPositions = 13;
// The visions in the order a step is checked: greyscale first, since it
// turns most candidate steps down.
constexpr std::array<Vision, 5> kCheckOrder = {Vision::kGreyscale, Vision::kNormal,
                                               Vision::kDeuteranopia, Vision::kProtanopia,
                                               Vision::kTritanopia};

struct Seen {
  pal::ColourValue colour = 0;
  std::array<Lab, 5> lab{};  // in kCheckOrder
  double lightness() const { return lab[1].L; }
};

class SeenCache {
 public:
  const Seen& Of(pal::ColourValue colour) {
    auto [at, added] = seen_.try_emplace(colour);
    if (added) {
      const Srgb srgb = ToSrgb(colour);
      at->second.colour = colour;
      for (std::size_t v = 0; v < kCheckOrder.size(); ++v)
        at->second.lab[v] = SeenLab(srgb, kCheckOrder[v]);
    }
    return at->second;
  }

 private:
  std::unordered_map<pal::ColourValue, Seen> seen_;
};

double GreyStep(double from, double to) {
  return DeltaE2000({from, 0, 0}, {to, 0, 0});
}

bool StepMeets(const Seen& from, const Seen& to, const TuneAim& aim) {
  if (aim.lightness_rises && !(to.lightness() > from.lightness())) return false;
  for (std::size_t v = 0; v < kCheckOrder.size(); ++v)
    if (DeltaE2000(from.lab[v], to.lab[v]) < aim.min_delta_e) return false;
  return true;
}

struct Window {
  double low = 0;
  double high = 100;
};

// The L* each colour may have when every step rises by at least the aim in
// greyscale: from black up with the smallest steps, from white down with
// the smallest steps. nullopt when the steps cannot fit.
std::optional<std::array<Window, kPositions>> LightnessWindows(double black, double white,
                                                               const TuneAim& aim) {
  std::array<Window, kPositions> windows{};
  if (!aim.lightness_rises) return windows;
  // The smallest L above `from` (or the largest below) a step of the aim away.
  const auto step = [&](double from, double toward) {
    if (GreyStep(from, toward) < aim.min_delta_e) return std::optional<double>();
    double near = from, far = toward;
    for (int i = 0; i < 40; ++i) {
      const double mid = (near + far) / 2;
      (GreyStep(from, mid) >= aim.min_delta_e ? far : near) = mid;
    }
    return std::optional<double>(far);
  };
  double low = black;
  for (int k = 0; k < kPositions; ++k) {
    const std::optional<double> next = step(low, white);
    if (!next) return std::nullopt;
    windows[k].low = low = *next;
  }
  if (!step(low, white)) return std::nullopt;
  double high = white;
  for (int k = kPositions - 1; k >= 0; --k) {
    const std::optional<double> next = step(high, black);
    if (!next) return std::nullopt;
    windows[k].high = high = *next;
    if (windows[k].high < windows[k].low) return std::nullopt;
  }
  return windows;
}

struct Candidate {
  const Seen* seen = nullptr;
  double move = 0;  // CIEDE2000 from the original, normal vision
};

class Search {
 public:
  Search(const std::array<pal::ColourValue, kPositions>& original, const TuneAim& aim) : aim_(aim) {
    black_ = &cache_.Of(pal::kBlack);
    white_ = &cache_.Of(pal::kWhite);
    for (int k = 0; k < kPositions; ++k) original_[k] = &cache_.Of(original[k] & pal::kLevelMask);
  }

  // The cheapest palette whose steps all meet the aim, or nullopt.
  std::optional<std::array<pal::ColourValue, kPositions>> Run() {
    const auto windows = LightnessWindows(black_->lightness(), white_->lightness(), aim_);
    if (!windows) return std::nullopt;
    windows_ = *windows;
    // Seeds alone first; where the steps leave little room, the grid
    // around each seed as well.
    for (int reach : {0, kSeedReach}) {
      for (int k = 0; k < kPositions; ++k) {
        sets_[k].clear();
        held_[k].clear();
        AddSeeds(k, reach);
      }
      if (auto path = Refined()) return path;
    }
    return std::nullopt;
  }

 private:
  static constexpr int kRounds = 4;
  static constexpr int kSeedReach = 1;
  static constexpr int kRefineReach = 1;
  static constexpr std::array<double, 4> kChromas = {1.0, 0.66, 0.33, 0.0};
  static constexpr double kLightnessStep = 0.5;
  static constexpr int kMaxSamples = 50;

  // The cheapest path through the sets, then again with the grid around it
  // added, until it no longer changes.
  std::optional<std::array<pal::ColourValue, kPositions>> Refined() {
    std::optional<std::array<pal::ColourValue, kPositions>> best;
    for (int round = 0; round < kRounds; ++round) {
      const std::optional<std::array<pal::ColourValue, kPositions>> path = CheapestPath();
      if (!path) return best;
      if (best && *path == *best) break;
      best = path;
      for (int k = 0; k < kPositions; ++k) AddGrid(k, (*path)[k], kRefineReach);
    }
    return best;
  }

  bool InWindow(int k, const Seen& seen) const {
    return seen.lightness() >= windows_[k].low && seen.lightness() <= windows_[k].high;
  }

  void Add(int k, pal::ColourValue colour) {
    const Seen& seen = cache_.Of(colour);
    if (!InWindow(k, seen)) return;
    if (!held_[k].insert(colour).second) return;
    sets_[k].push_back({&seen, DeltaE2000(original_[k]->lab[1], seen.lab[1])});
  }

  void AddGrid(int k, pal::ColourValue centre, int reach) {
    const int r = pal::RedOf(centre), g = pal::GreenOf(centre), b = pal::BlueOf(centre);
    for (int dr = -reach; dr <= reach; ++dr)
      for (int dg = -reach; dg <= reach; ++dg)
        for (int db = -reach; db <= reach; ++db) {
          const int nr = r + dr, ng = g + dg, nb = b + db;
          if (nr < 0 || nr > 63 || ng < 0 || ng > 63 || nb < 0 || nb > 63) continue;
          Add(k, pal::MakeColour(nr, ng, nb));
        }
  }

  // The original's hue at L* across its window and at lower chromas, and
  // the grid around the original.
  void AddSeeds(int k, int reach) {
    const Lab& own = original_[k]->lab[1];
    const Window w = windows_[k];
    const double low = aim_.lightness_rises ? w.low : 0;
    const double high = aim_.lightness_rises ? w.high : 100;
    const int count =
        std::clamp(static_cast<int>((high - low) / kLightnessStep) + 1, 2, kMaxSamples);
    for (int i = 0; i < count; ++i) {
      const double lightness = low + (high - low) * i / (count - 1);
      for (double chroma : kChromas)
        AddGrid(k, NearestLevels({lightness, own.a * chroma, own.b * chroma}), reach);
    }
    AddGrid(k, original_[k]->colour, kSeedReach);
    // Greys, which every window holds some of.
    if (sets_[k].empty())
      for (int level = 0; level <= 63; ++level) Add(k, pal::MakeColour(level, level, level));
  }

  std::optional<std::array<pal::ColourValue, kPositions>> CheapestPath() {
    // cost[k][i]: the least total move of a path from black to candidate i
    // of colour k whose steps all meet the aim; from[k][i] its predecessor.
    std::array<std::vector<double>, kPositions> cost;
    std::array<std::vector<int>, kPositions> from;
    for (int k = 0; k < kPositions; ++k) {
      const std::vector<Candidate>& set = sets_[k];
      cost[k].assign(set.size(), kInfinity);
      from[k].assign(set.size(), -1);
      if (k == 0) {
        for (std::size_t i = 0; i < set.size(); ++i)
          if (StepMeets(*black_, *set[i].seen, aim_)) cost[0][i] = set[i].move;
        continue;
      }
      // The predecessors, cheapest first: the first whose step meets the
      // aim is the best one.
      std::vector<int> order;
      for (std::size_t i = 0; i < sets_[k - 1].size(); ++i)
        if (cost[k - 1][i] < kInfinity) order.push_back(static_cast<int>(i));
      std::sort(order.begin(), order.end(),
                [&](int x, int y) { return cost[k - 1][x] < cost[k - 1][y]; });
      for (std::size_t i = 0; i < set.size(); ++i)
        for (int p : order)
          if (StepMeets(*sets_[k - 1][p].seen, *set[i].seen, aim_)) {
            cost[k][i] = cost[k - 1][p] + set[i].move;
            from[k][i] = p;
            break;
          }
    }
    int end = -1;
    const int last = kPositions - 1;
    for (std::size_t i = 0; i < sets_[last].size(); ++i)
      if (cost[last][i] < kInfinity && StepMeets(*sets_[last][i].seen, *white_, aim_) &&
          (end < 0 || cost[last][i] < cost[last][end]))
        end = static_cast<int>(i);
    if (end < 0) return std::nullopt;
    std::array<pal::ColourValue, kPositions> path{};
    for (int k = last, i = end; k >= 0; i = from[k][i], --k) path[k] = sets_[k][i].seen->colour;
    return path;
  }

  TuneAim aim_;
  SeenCache cache_;
  const Seen* black_ = nullptr;
  const Seen* white_ = nullptr;
  std::array<const Seen*, kPositions> original_{};
  std::array<Window, kPositions> windows_{};
  std::array<std::vector<Candidate>, kPositions> sets_;
  std::array<std::unordered_set<pal::ColourValue>, kPositions> held_;
};

}  // namespace

double RisingLightnessLimit() {
  const double black = LabOfLevels(pal::kBlack).L;
  const double white = LabOfLevels(pal::kWhite).L;
  TuneAim trial;
  double low = 0, high = 100;
  for (int i = 0; i < 30; ++i) {
    trial.min_delta_e = (low + high) / 2;
    (LightnessWindows(black, white, trial) ? low : high) = trial.min_delta_e;
  }
  return low;
}

double SmallestStep(const PaletteContrast& contrast) {
  double smallest = kInfinity;
  for (const VisionContrast& v : contrast.visions) smallest = std::min(smallest, v.min);
  return smallest;
}

bool MeetsAim(const PaletteContrast& contrast, const TuneAim& aim) {
  return SmallestStep(contrast) >= aim.min_delta_e &&
         (!aim.lightness_rises || contrast.lightness_rises);
}

TuneResult TunePalette(const std::array<pal::ColourValue, 13>& colours, const TuneAim& aim) {
  TuneResult result;
  result.before = MeasureContrast(pal::HostOrder(colours));
  std::array<pal::ColourValue, 13> original{};
  for (int k = 0; k < 13; ++k) original[k] = colours[k] & pal::kLevelMask;
  result.colours = original;

  std::optional<std::array<pal::ColourValue, 13>> found;
  if (MeetsAim(result.before, aim)) {
    found = original;  // nothing to move
  } else {
    found = Search(original, aim).Run();
  }
  if (!found) {
    // The largest aim below this one that the search can meet, to 0.05,
    // looked for below the most that the greyscale steps allow.
    TuneAim trial = aim;
    if (aim.lightness_rises) result.lightness_limit = RisingLightnessLimit();
    double high =
        aim.lightness_rises ? std::min(aim.min_delta_e, result.lightness_limit) : aim.min_delta_e;
    double low = std::max(0.0, high - 2);
    for (int i = 0; i < 7 && high - low > 0.05; ++i) {
      trial.min_delta_e = (low + high) / 2;
      if (auto path = Search(original, trial).Run()) {
        low = trial.min_delta_e;
        found = path;
      } else {
        high = trial.min_delta_e;
      }
    }
  }
  if (found) result.colours = *found;
  result.after = MeasureContrast(pal::HostOrder(result.colours));
  result.met = MeetsAim(result.after, aim);
  result.reached = SmallestStep(result.after);
  for (int k = 0; k < 13; ++k) {
    const double move = DeltaE2000(LabOfLevels(original[k]), LabOfLevels(result.colours[k]));
    result.total_move += move;
    if (move > result.largest_move) {
      result.largest_move = move;
      result.largest_move_colour = k + 1;
    }
  }
  return result;
}

}  // namespace colour
