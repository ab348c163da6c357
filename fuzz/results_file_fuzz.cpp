// An earlier results file beside the photo: the pass that follows a pick offers its thresholds
// and, answered Yes (--reuse-thresholds), reads them back before it writes the new results.
#include "fuzz/command_runner.h"
#include "fuzz/fixtures.h"
#include "fuzz/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::PrivateFolder& folder = fuzz::PrivateFolder::Get();
  folder.Reset();
  const std::string photo = folder.WriteInput("sky.png", fuzz::SmallPhotoPng());
  // Written outside the inputs: the pass replaces it with the new results.
  if (std::FILE* f = std::fopen((folder.work() / "sky.txt").c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  const fuzz::CommandResult r = fuzz::RunZenora({"process", photo, "--reuse-thresholds"});
  if (r.code == 0) folder.CheckFinite({r.out});
  folder.CheckInputsUnchanged();
  folder.CheckNames([](const std::string& name) { return fuzz::WorkNameMatches(name, {"sky.png", "sky.txt"}); });
  return 0;
}
