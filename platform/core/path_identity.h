// Whether two paths name the same file, as the file system sees it: through links (symbolic and
// hard), "..", and the case rules of the folder (a case-insensitive volume treats SAME.OMB and
// same.omb as one file). Used before a run writes, so that no output replaces a file the run reads.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace platform {

// True when writing `output` would replace the file `input`. A path that does not exist yet is a
// different file from every existing one; two paths that both do not exist are the same when
// they resolve to the same place. Never throws.
bool SameFile(const std::string& output, const std::string& input);

// The first output that is one of the inputs, with that input: nullopt when none is.
struct PathClash {
  std::string output, input;
};
std::optional<PathClash> FindOutputOverInput(const std::vector<std::string>& outputs,
                                             const std::vector<std::string>& inputs);

// The refusal a run shows when one of its outputs is one of its inputs; the run then writes nothing.
std::string OutputOverInputMessage(const PathClash& clash);

// How AbsolutePath spells its result: joined to the working directory as given, or also without
// "." and ".." steps and doubled separators (lexically, no link followed), so that two spellings
// of one path compare equal as text.
enum class PathForm { kAsGiven, kNormal };

// The path made absolute against the working directory, so that it still names the same file
// after the working directory changes. An empty path, and a path the system cannot make
// absolute, come back as they are.
std::string AbsolutePath(const std::string& path, PathForm form = PathForm::kAsGiven);

}  // namespace platform
