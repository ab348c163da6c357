// What every fuzz target shares: a private folder that the real code works in, and the checks
// made after each input (no inf or nan in an output, no file outside the allowed names, inputs
// unchanged). A failed check prints why and aborts, which libFuzzer reports as a crash and saves
// the input.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& why);

// True when the text holds "inf", "nan" or "infinity" (any case) as a word of its own: what
// printf makes of a non-finite value. Words such as "Information" do not count.
bool HoldsNonFinite(std::string_view text);

// The folder of one fuzzing process: root/work is the working folder of every run and
// root/config the settings home (XDG_CONFIG_HOME), both emptied before each input.
class PrivateFolder {
 public:
  static PrivateFolder& Get();  // made at the first input of the process
  const fs::path& root() const { return root_; }
  const fs::path& work() const { return work_; }

  // Empties work/ and config/ and makes work/ the working folder.
  void Reset();
  // Writes bytes to work/<where> (or to `where` when it is absolute), making folders as needed,
  // and remembers them as an input, which the run must leave as it is.
  std::string WriteInput(const fs::path& where, std::string_view bytes);
  // The same for a file that a run may write over when told to (a command line naming it as an
  // output): not checked as unchanged, and judged as an output once it has changed.
  std::string WriteFixture(const fs::path& where, std::string_view bytes);
  // Fails when a remembered input is missing or changed.
  void CheckInputsUnchanged() const;
  // Fails when a file below root is not allowed, naming a temporary file of a whole-file write
  // (".NAME.tmp-PID-N") as left behind unless the run was given such a name to write; names are
  // relative to root ("work/out.lai").
  void CheckNames(const std::function<bool(const std::string&)>& allowed, bool typedTemporaries = false) const;
  // Fails when a file below root (unchanged inputs and fixtures excluded) or one of the texts
  // holds a non-finite number.
  void CheckFinite(const std::vector<std::string>& texts = {}) const;
  // All three checks.
  void CheckAll(const std::function<bool(const std::string&)>& allowed, const std::vector<std::string>& texts = {}) const;

 private:
  struct Input {
    std::string path, bytes;
    bool checked = true;  // an input rather than a fixture
  };
  PrivateFolder();
  std::string Write(const fs::path& where, std::string_view bytes, bool checked);
  fs::path root_, work_, config_;
  std::vector<Input> inputs_;
};

// Splits the fuzz input at a byte into at most `limit` parts (the last part keeps the rest).
std::vector<std::string> Split(std::string_view data, char separator, size_t limit);

// True when the name (relative to root) is below work/ and its file name matches one of the
// wildcard patterns ('*' and '?'): "work/out.*", "work/T*/*".
bool WorkNameMatches(const std::string& name, std::initializer_list<const char*> patterns);

}  // namespace fuzz
