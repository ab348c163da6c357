// A transect file through Process: `ombralwin process in.omb --output out.lai`. The input is the
// file in its compact form (fuzz/transect_repeats.h), so that walks past the reader's limits are
// within reach.
#include "fuzz/command_runner.h"
#include "fuzz/fuzz_folder.h"
#include "fuzz/transect_repeats.h"

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
  return fuzz::MutateWithRepeats(data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::PrivateFolder& folder = fuzz::PrivateFolder::Get();
  folder.Reset();
  const std::string input = folder.WriteInput("in.omb", fuzz::ExpandRepeats({reinterpret_cast<const char*>(data), size}));
  const fuzz::CommandResult r = fuzz::RunOmbralwin({"process", input, "--output", (folder.work() / "out.lai").string()});
  folder.CheckAll([](const std::string& name) { return fuzz::WorkNameMatches(name, {"in.omb", "out.lai", "out.fmr", "out.pfl"}); },
                  {r.out});
  return 0;
}
