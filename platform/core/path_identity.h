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

// The files a run reads, known by device and file number (taken once, when made), so that each
// output is checked against all of them with one look at the output: a batch of many photos
// checks every transect file against every photo. Links are followed on both sides.
class CInputFiles {
 public:
  CInputFiles() = default;
  explicit CInputFiles(const std::vector<std::string>& inputs);
  void Add(const std::string& input);
  // The input that writing `output` would replace, or nullopt.
  std::optional<std::string> Clash(const std::string& output) const;
  // The first of `outputs` that is an input, with that input.
  std::optional<PathClash> FirstClash(const std::vector<std::string>& outputs) const;

 private:
  struct Identity {
    unsigned long long device = 0, file = 0;
    std::string path;
  };
  std::vector<Identity> known_;      // inputs that exist, by identity
  std::vector<std::string> others_;  // inputs that could not be looked at: compared by SameFile
};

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
