// A transect file through Process Segments: `ombralwin process-segments in.omb --output out.lai`
// (the whole selection, then each chosen segment alone, and the .sts and .sta files). The input is
// the file in its compact form (fuzz/transect_repeats.h).
// A walk of many segments is run with some of them chosen (fuzz/segment_runs.h).
#include "fuzz/command_runner.h"
#include "fuzz/fuzz_folder.h"
#include "fuzz/segment_runs.h"
#include "fuzz/transect_repeats.h"

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
  return fuzz::MutateWithRepeats(data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::PrivateFolder& folder = fuzz::PrivateFolder::Get();
  folder.Reset();
  const std::string walk = fuzz::ExpandRepeats({reinterpret_cast<const char*>(data), size});
  const std::string input = folder.WriteInput("in.omb", walk);
  std::vector<std::string> args{"process-segments", input, "--output", (folder.work() / "out.lai").string()};
  if (const std::optional<std::string> chosen = fuzz::SegmentsToRun(walk)) {
    args.push_back("--segments");
    args.push_back(*chosen);
  }
  const fuzz::CommandResult r = fuzz::RunOmbralwin(args);
  folder.CheckAll(
      [](const std::string& name) {
        return fuzz::WorkNameMatches(name, {"in.omb", "out.lai", "out.fmr", "out.pfl", "out.sts", "out.sta",
                                            "out_*.lai", "out_*.fmr"});
      },
      {r.out});
  return 0;
}
