// ombralwin's command line: any arguments over a walk (walk.omb) and a photo series (ex.zen with
// folder T10 holding the same walk). The input is the arguments, one per line; after a NUL byte
// comes the walk in the compact form of fuzz/transect_repeats.h (without one, a small fixed walk).
// The file a command reads stays unchanged and nothing is written outside the folder.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "fuzz/command_line_args.h"
#include "fuzz/command_runner.h"
#include "fuzz/fixtures.h"
#include "fuzz/segment_runs.h"
#include "fuzz/transect_repeats.h"

namespace {

namespace fs = std::filesystem;

std::string Get(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first NUL byte: the end of the arguments and the start of the walk.
const std::uint8_t* FindNul(const std::uint8_t* data, std::size_t size) {
  return size ? static_cast<const std::uint8_t*>(std::memchr(data, '\0', size)) : nullptr;
}

}  // namespace

// Repeats are made only in the walk; the arguments change by libFuzzer's own mutations.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
  const std::uint8_t* nul = FindNul(data, size);
  return fuzz::MutateWithRepeats(data, size, maxSize, seed, nul ? static_cast<std::size_t>(nul - data) + 1 : size + 1);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::PrivateFolder& folder = fuzz::PrivateFolder::Get();
  folder.Reset();
  const std::string exchange = " 10\t 10\t  1\nGamma:  1.00";
  const std::uint8_t* nul = FindNul(data, size);
  const std::size_t argsSize = nul ? static_cast<std::size_t>(nul - data) : size;
  const std::string walk =
      nul ? fuzz::ExpandRepeats({reinterpret_cast<const char*>(nul) + 1, size - argsSize - 1}) : fuzz::SmallTransect();
  // A command may write over these (it is told to by name): they are judged by what it read.
  folder.WriteFixture("walk.omb", walk);
  folder.WriteFixture("ex.zen", exchange);
  folder.WriteFixture("T10/walk.omb", walk);
  const fs::path work = folder.work();

  std::vector<std::string> args = fuzz::ArgsFromInput(data, argsSize);
  // Process Segments over a walk of many segments runs only some of them (fuzz/segment_runs.h).
  const bool chooses =
      std::any_of(args.begin(), args.end(), [](const std::string& a) { return a.rfind("--segments", 0) == 0; });
  if (!args.empty() && args[0] == "process-segments" && !chooses)
    if (const std::optional<std::string> chosen = fuzz::SegmentsToRun(walk)) {
      args.push_back("--segments");
      args.push_back(*chosen);
    }
  const fuzz::CommandResult r = fuzz::RunOmbralwin(args);

  // What the command read must be as it was.
  const std::string file = fuzz::PositionalFile(
      args, {"--segments", "--output", "--element-width", "--gamma-e", "--alpha", "--spacing", "--ppfd-above",
             "--ppfd-minimum", "--latitude", "--longitude", "--ref-longitude", "--zenith"});
  const std::string command = args.empty() ? "" : args[0];
  const bool reads = command == "info" || command == "process" || command == "process-segments" || command == "series";
  if (reads && !file.empty()) {
    if (file == "walk.omb" && Get(work / "walk.omb") != walk) fuzz::Fail("the walk read was changed");
    if (file == "ex.zen" && Get(work / "ex.zen") != exchange) fuzz::Fail("the exchange file read was changed");
    if (command == "series" && Get(work / "T10" / "walk.omb") != walk)
      fuzz::Fail("a series transect was changed");
  }
  folder.CheckNames([](const std::string& name) {
    return name.rfind("work/", 0) == 0 || name == "config/ombralwin/ombral.ini";
  }, fuzz::ArgsNameTemporary(args));
  if (!fuzz::ArgsNameNonFinite(args)) folder.CheckFinite({r.out});
  return 0;
}
