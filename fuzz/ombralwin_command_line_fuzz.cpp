// ombralwin's command line: any arguments over a walk (walk.omb) and a photo series (ex.zen with
// folder T10). The file a command reads stays unchanged and nothing is written outside the folder.
#include <fstream>
#include <iterator>

#include "fuzz/command_line_args.h"
#include "fuzz/command_runner.h"
#include "fuzz/fixtures.h"

namespace {

namespace fs = std::filesystem;

void Put(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Get(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::PrivateFolder& folder = fuzz::PrivateFolder::Get();
  folder.Reset();
  const fs::path work = folder.work();
  const std::string exchange = " 10\t 10\t  1\nGamma:  1.00";
  Put(work / "walk.omb", fuzz::SmallTransect());
  Put(work / "ex.zen", exchange);
  Put(work / "T10" / "walk.omb", fuzz::SmallTransect());

  const std::vector<std::string> args = fuzz::ArgsFromInput(data, size);
  const fuzz::CommandResult r = fuzz::RunOmbralwin(args);

  // What the command read must be as it was.
  const std::string file = fuzz::PositionalFile(
      args, {"--segments", "--output", "--element-width", "--gamma-e", "--alpha", "--spacing", "--ppfd-above",
             "--ppfd-minimum", "--latitude", "--longitude", "--ref-longitude", "--zenith"});
  const std::string command = args.empty() ? "" : args[0];
  const bool reads = command == "info" || command == "process" || command == "process-segments" || command == "series";
  if (reads && !file.empty()) {
    if (file == "walk.omb" && Get(work / "walk.omb") != fuzz::SmallTransect()) fuzz::Fail("the walk read was changed");
    if (file == "ex.zen" && Get(work / "ex.zen") != exchange) fuzz::Fail("the exchange file read was changed");
    if (command == "series" && Get(work / "T10" / "walk.omb") != fuzz::SmallTransect())
      fuzz::Fail("a series transect was changed");
  }
  folder.CheckNames([](const std::string& name) {
    return name.rfind("work/", 0) == 0 || name == "config/ombralwin/ombral.ini";
  });
  if (!fuzz::ArgsNameNonFinite(args)) folder.CheckFinite({r.out});
  return 0;
}
