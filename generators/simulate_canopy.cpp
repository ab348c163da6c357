// simulate_canopy: writes a light transect (.omb) measured under a simulated canopy of known
// structure, for examples, tests and benchmarks of the transect analyser. See
// generators/canopy_simulation.h for the model.
//
//   simulate_canopy [options] [--out FILE]      (the transect goes to standard output without --out)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/cformat.h"
#include "platform/core/text_file.h"
#include "generators/canopy_simulation.h"

namespace {

// The caller picks the stream: standard output for --help, which ends with status 0, and standard
// error for an unknown option, which ends with 2. The values in parentheses are plain text, not
// read from CanopyParams, so a changed default has to be changed here as well.
void Usage(std::FILE* to) {
  std::fputs(
      "usage: simulate_canopy [options]\n"
      "  --lai L               leaf area index (3)\n"
      "  --width MM            foliage element width in mm (30)\n"
      "  --zenith DEG          sun zenith angle in degrees (35)\n"
      "  --crowns              group the foliage into crowns (default: random canopy)\n"
      "  --crown-size M        mean crown length along the transect in m (2)\n"
      "  --crown-cover F       share of the transect under crowns (0.5)\n"
      "  --segments N          number of segments (10)\n"
      "  --readings N          readings per segment (1000)\n"
      "  --spacing M           distance between markers in m (10)\n"
      "  --penumbra MM         width of the blurred shadow edges in mm (10)\n"
      "  --above PPFD          open-sky PPFD (1800)\n"
      "  --shade PPFD          PPFD in full shade (100)\n"
      "  --noise F             relative sensor noise (0.005)\n"
      "  --seed N              random seed (1)\n"
      "  --start 'YYYY-MM-DD HH:MM:SS'  time of the first marker (2005-07-15 10:30:00)\n"
      "  --minutes N           minutes per segment (1)\n"
      "  --no-closing          no closing marker after the last segment\n"
      "  --out FILE            write the transect to FILE\n",
      to);
}

// The whole text must be a number: the first test refuses text in which nothing was parsed, the
// second refuses leftovers, as in "35deg". `value` is overwritten even when the result is false.
bool Number(const char* text, double& value) {
  char* end = nullptr;
  value = platform::ParseDouble(text, &end);
  return end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  canopy_sim::CanopyParams p;
  std::string out;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Looks at the next argument and steps `i` past it only once it has parsed, so the loop's own
    // ++i lands on the next option. A missing or malformed number ends the program with status 2,
    // which is why the branches below use the result unchecked.
    auto value = [&](double& v) {
      if (i + 1 >= argc || !Number(argv[i + 1], v)) {
        std::fprintf(stderr, "simulate_canopy: %s needs a number\n", arg.c_str());
        std::exit(2);
      }
      ++i;
    };
    // Holds the number for integer fields until the cast, which drops the fraction: "--segments
    // 2.9" gives 2, and 0.5 gives 0, which the check after the loop refuses.
    double v = 0;
    if (arg == "--help" || arg == "-h") {
      Usage(stdout);
      return 0;
    } else if (arg == "--lai") { value(p.lai);
    } else if (arg == "--width") { value(p.elementWidth);
    } else if (arg == "--zenith") { value(p.zenithDeg);
    } else if (arg == "--crowns") { p.crowns = true;
    } else if (arg == "--crown-size") { value(p.crownSize);
    } else if (arg == "--crown-cover") { value(p.crownCover);
    } else if (arg == "--segments") { value(v); p.segments = static_cast<int>(v);
    } else if (arg == "--readings") { value(v); p.readingsPerSegment = static_cast<int>(v);
    } else if (arg == "--spacing") { value(p.markerSpacing);
    } else if (arg == "--penumbra") { value(p.penumbra);
    } else if (arg == "--above") { value(p.above);
    } else if (arg == "--shade") { value(p.shade);
    } else if (arg == "--noise") { value(p.noise);
    } else if (arg == "--seed") { value(v); p.seed = static_cast<std::uint64_t>(v);
    } else if (arg == "--minutes") { value(v); p.minutesPerSegment = static_cast<int>(v);
    } else if (arg == "--no-closing") { p.closingMarker = false;
    } else if (arg == "--start" && i + 1 < argc) {
      // All six fields must be read, so a date alone, which fills three, is refused. The stamp has
      // to arrive as one argument, hence the quotes in the usage text.
      if (platform::Scan(argv[++i], "%d-%d-%d %d:%d:%d", &p.year, &p.month, &p.day, &p.hour, &p.minute, &p.second) != 6) {
        std::fprintf(stderr, "simulate_canopy: --start needs 'YYYY-MM-DD HH:MM:SS'\n");
        return 2;
      }
    } else if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      // A closing --start or --out without a value also ends up here, because those branches
      // require a following argument.
      std::fprintf(stderr, "simulate_canopy: unknown option %s\n", arg.c_str());
      Usage(stderr);
      return 2;
    }
  }
  // Written as !(x > 0) rather than x <= 0 so that NaN, for which both comparisons are false, is
  // refused too.
  if (p.segments < 1 || p.readingsPerSegment < 1 || !(p.markerSpacing > 0) || !(p.elementWidth > 0)) {
    std::fprintf(stderr, "simulate_canopy: segments, readings, spacing and width must be positive\n");
    return 2;
  }
  // The full text is built in memory before the output file is opened, so a refused option never
  // touches an existing file.
  const std::string text = canopy_sim::TransectFileText(canopy_sim::Simulate(p));
  if (out.empty()) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
  }
  platform::TextWriter file;
  // Status 1 marks an output file that cannot be opened, as distinct from 2 for a bad command
  // line.
  if (!file.Open(out)) {
    std::fprintf(stderr, "simulate_canopy: cannot create %s\n", out.c_str());
    return 1;
  }
  file.Write(text);
  return 0;
}
