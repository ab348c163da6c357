// zenora's command line: any arguments over a small photograph (sky.png). The photo and an
// imported thresholds file stay unchanged and nothing is written outside the folder.
#include <fstream>
#include <iterator>

#include "fuzz/command_line_args.h"
#include "fuzz/command_runner.h"
#include "fuzz/fixtures.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary so that the comparison below is byte for byte; a file that cannot be opened
// yields an empty string rather than an error.
std::string Get(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::PrivateFolder& folder = fuzz::PrivateFolder::Get();
  folder.Reset();
  const fs::path work = folder.work();
  // The temporary stream closes at the end of this statement, so the whole photo is on disk before
  // the command runs.
  std::ofstream(work / "sky.png", std::ios::binary) << fuzz::SmallPhotoPng();

  const std::vector<std::string> args = fuzz::ArgsFromInput(data, size);
  const fuzz::CommandResult r = fuzz::RunZenora(args);

  // Options followed by a value, so that in `--rings 5 sky.png` the 5 is not taken for the image.
  const std::set<std::string> valued{"--rings", "--ring-list", "--camera", "--centre", "--pixels180", "--channels",
                                     "--gamma", "--thresholds", "--import-thresholds", "--results", "--from",
                                     "--to", "--step", "--markers", "--threshold", "--gamma-back",
                                     "--zenith-range", "--canopy-rings", "--sectors", "--csv"};
  const std::string image = fuzz::PositionalFile(args, valued);
  const bool imported = fuzz::ValueOf(args, "--import-thresholds") == "sky.png";
  // If sky.png is named only elsewhere, say after --results, its bytes are not compared.
  if ((image == "sky.png" || imported) && Get(work / "sky.png") != fuzz::SmallPhotoPng())
    fuzz::Fail("the photo read was changed");
  folder.CheckNames([](const std::string& name) {
    // rfind at position 0 is a prefix test: any name under work/ passes, since the arguments
    // choose the output names.
    return name.rfind("work/", 0) == 0 || name == "config/zenora/Zenora.ini";
  }, fuzz::ArgsNameTemporary(args));
  if (!fuzz::ArgsNameNonFinite(args)) folder.CheckFinite({r.out});
  return 0;
}
