// Every command of both programs that writes files, as the fault cases run it: what it needs in
// its folder and how it is called. A new writing command is one more entry in WritingCommands();
// every fault case then runs it.
#pragma once
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/faults/fault_harness.h"

namespace faults {

struct WritingCommand {
  std::string name;  // for the test's trace ("zenora batch --jobs 4")
  // Puts the inputs into the case's folder.
  std::function<void(const fs::path& folder)> prepare;
  // The program and its arguments, run in the case's folder.
  std::function<std::vector<std::string>(const fs::path& folder)> args;
  // A link the command must refuse to write through: made at `linkAt` (relative to the folder)
  // pointing at `linkTo` (relative to the link's folder), which is an input of the run. Empty
  // `linkAt`: the command replaces its input by design (ombralwin copy onto its source).
  std::string linkAt, linkTo;
  // The file the link points at, relative to the folder (it must stay as it was).
  std::string linkedInput;
  // Outputs of an earlier run that the command removes when it starts (a summary table that would
  // claim files the new run replaces): on a full disk they may be gone rather than kept.
  std::vector<std::string> removedAtStart = {};
};

const std::vector<WritingCommand>& WritingCommands();

// Its name in the test's messages.
inline void PrintTo(const WritingCommand& command, std::ostream* out) { *out << command.name; }

// The names a run may leave beside its outputs that are none of them: the settings home's files
// live outside the folder, the folder lock is removed at the end (a killed run leaves it).
inline const std::vector<std::string> kNotOutputs = {".run.lock", "filler"};

}  // namespace faults
