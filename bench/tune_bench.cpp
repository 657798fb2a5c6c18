// The tuning search on a set of palettes: for each aim, how many palettes
// reach it, the mean and largest CIEDE2000 move of a colour, and the time of
// each search (steady clock, the search alone). The ten built-in palettes
// are always in the set; palette files named on the command line are added.
//   tune_bench [FILE.tnp...]
// Run it on one core: taskset -c 0 build/bench/tune_bench ... (see
// bench/tune_figures.sh, which makes the presets and imports GIMP's palettes).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "colour/palette_tune.h"
#include "core/builtin_pals.h"
#include "core/palette_file.h"

namespace {

struct Palette {
  std::string name;
  PalColours colours;
};

// Reads a palette file by its path, from its own directory.
bool Read(const std::string& path, Palette& palette) {
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  FileResult<PalFile> read = ReadPalFile(name);
  if (!read) return false;
  palette = {path, read->colours};
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Palette> palettes;
  for (const BuiltInPal& pal : kBuiltInPals)
    palettes.push_back({std::string(pal.file), pal.colours});
  for (int i = 1; i < argc; ++i) {
    Palette p;
    if (!Read(argv[i], p)) {
      std::fprintf(stderr, "tune_bench: %s: cannot read (run it in the files' directory)\n",
                   argv[i]);
      return 1;
    }
    palettes.push_back(p);
  }
  std::printf("%zu palettes (10 built-in, %d named)\n", palettes.size(), argc - 1);
  for (double aim : {3.0, 5.0, 6.0}) {
    int met = 0;
    double move_sum = 0, largest = 0, slowest = 0, time_sum = 0;
    int moved_colours = 0;
    std::string largest_where, slowest_where;
    double best_low = 1e9, best_high = 0;  // the best reached where the aim was not met
    for (const Palette& p : palettes) {
      const auto start = std::chrono::steady_clock::now();
      const colour::TuneResult r = colour::TunePalette(p.colours, {aim, true});
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      time_sum += seconds;
      if (seconds > slowest) {
        slowest = seconds;
        slowest_where = p.name;
      }
      if (!r.met) {
        best_low = std::min(best_low, r.reached);
        best_high = std::max(best_high, r.reached);
        continue;
      }
      ++met;
      move_sum += r.total_move;
      moved_colours += 13;
      if (r.largest_move > largest) {
        largest = r.largest_move;
        largest_where = p.name;
      }
    }
    std::printf(
        "aim %.0f: %d of %zu met; of those, mean move per colour %.2f, largest %.2f (%s); "
        "time per palette mean %.3f s, slowest %.3f s (%s)\n",
        aim, met, palettes.size(), moved_colours ? move_sum / moved_colours : 0.0, largest,
        largest_where.c_str(), time_sum / palettes.size(), slowest, slowest_where.c_str());
    if (met < static_cast<int>(palettes.size()))
      std::printf("  not met: best reached %.2f to %.2f\n", best_low, best_high);
  }
  return 0;
}
