// The exchange file with its angle folders: `ombralwin series ex.zen`. The input is the exchange
// file, a NUL byte, then the transect file that each of the folders T10, T45 and T80 holds, all in
// the compact form of fuzz/transect_repeats.h.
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
  const std::vector<std::string> parts =
      fuzz::Split(fuzz::ExpandRepeats({reinterpret_cast<const char*>(data), size}), '\0', 2);
  const std::string exchange = folder.WriteInput("ex.zen", parts[0]);
  if (parts.size() > 1)
    for (const char* angle : {"T10", "T45", "T80"}) folder.WriteInput(std::string(angle) + "/in.omb", parts[1]);
  const fuzz::CommandResult r = fuzz::RunOmbralwin({"series", exchange});
  folder.CheckAll(
      [](const std::string& name) {
        return fuzz::WorkNameMatches(name, {"ex.zen", "ex.tab", "ex_.tab", "ex__.tab", "T10/*", "T45/*", "T80/*"});
      },
      {r.out});
  return 0;
}
