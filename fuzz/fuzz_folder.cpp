#include "fuzz/fuzz_folder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/core/filesystem.h"
#include "platform/core/whole_file.h"

namespace fuzz {

void Fail(const std::string& why) {
  std::fprintf(stderr, "\n== fuzz check failed: %s\n", why.c_str());
  std::fflush(stderr);
  std::abort();
}

bool HoldsNonFinite(std::string_view text) {
  // Letters as the C locale has them; only words of three or eight letters can be one of them.
  auto lower = [](char c) { return static_cast<char>(c | 0x20); };
  auto isLetter = [&](char c) { return lower(c) >= 'a' && lower(c) <= 'z'; };
  auto sameWord = [&](std::string_view word, std::string_view expected) {
    if (word.size() != expected.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
      if (lower(word[i]) != expected[i]) return false;
    return true;
  };
  size_t i = 0;
  while (i < text.size()) {
    if (!isLetter(text[i])) {
      ++i;
      continue;
    }
    size_t end = i + 1;
    while (end < text.size() && isLetter(text[end])) ++end;
    const std::string_view word = text.substr(i, end - i);
    if (sameWord(word, "inf") || sameWord(word, "nan") || sameWord(word, "infinity")) return true;
    i = end;
  }
  return false;
}

namespace {

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

PrivateFolder& PrivateFolder::Get() {
  static PrivateFolder folder;
  return folder;
}

PrivateFolder::PrivateFolder() {
  // A memory-backed folder where there is one: every input makes and removes files, and a disk
  // shared with other work turns that into waiting. scripts/fuzz names a folder of its own
  // (CANOPY_FUZZ_TMP) and removes it at the end, since libFuzzer ends a timed run without the
  // exit handlers.
  std::error_code ec;
  const char* chosen = std::getenv("CANOPY_FUZZ_TMP");
  const fs::path base = chosen && fs::is_directory(chosen, ec) ? fs::path(chosen)
                        : fs::is_directory("/dev/shm", ec)     ? fs::path("/dev/shm")
                                                               : fs::temp_directory_path();
  std::string pattern = (base / "canopy-fuzz-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) Fail("cannot make the private folder");
  root_ = pattern;
  work_ = root_ / "work";
  config_ = root_ / "config";
  fs::create_directories(work_);
  fs::create_directories(config_);
  ::setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
  // The folder goes with the process; a crash leaves it for the reproducer.
  std::atexit([] {
    std::error_code ignored;
    fs::current_path(fs::temp_directory_path(), ignored);
    fs::remove_all(Get().root_, ignored);
  });
}

void PrivateFolder::Reset() {
  std::error_code ec;
  fs::current_path(root_, ec);
  for (const fs::path& folder : {work_, config_}) {
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
  }
  // Anything a run left beside work/ and config/ was reported by CheckNames already.
  for (const auto& entry : fs::directory_iterator(root_, ec))
    if (entry.path() != work_ && entry.path() != config_) fs::remove_all(entry.path(), ec);
  fs::current_path(work_, ec);
  inputs_.clear();
}

std::string PrivateFolder::Write(const fs::path& where, std::string_view bytes, bool checked) {
  const fs::path path = where.is_absolute() ? where : work_ / where;
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  inputs_.push_back({path.string(), std::string(bytes), checked});
  return path.string();
}

std::string PrivateFolder::WriteInput(const fs::path& where, std::string_view bytes) { return Write(where, bytes, true); }

std::string PrivateFolder::WriteFixture(const fs::path& where, std::string_view bytes) {
  return Write(where, bytes, false);
}

void PrivateFolder::CheckInputsUnchanged() const {
  for (const Input& input : inputs_) {
    if (!input.checked) continue;
    std::error_code ec;
    if (!fs::is_regular_file(input.path, ec)) Fail("input removed or replaced: " + input.path);
    if (ReadAll(input.path) != input.bytes) Fail("input changed: " + input.path);
  }
}

void PrivateFolder::CheckNames(const std::function<bool(const std::string&)>& allowed, bool typedTemporaries) const {
  const std::string prefix = root_.string() + "/";
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root_, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (it->is_directory(ec)) continue;
    const std::string path = it->path().generic_string();
    const std::string name = path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
    // A whole-file write goes through ".NAME.tmp-PID-N" beside its target; none may outlive the run.
    if (!typedTemporaries && platform::IsWholeFileTemporaryName(path)) Fail("temporary file left behind: " + name);
    if (!allowed(name)) Fail("file outside the allowed names: " + name);
  }
}

void PrivateFolder::CheckFinite(const std::vector<std::string>& texts) const {
  for (const std::string& text : texts)
    if (HoldsNonFinite(text)) Fail("printed text holds inf or nan:\n" + text);
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root_, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (!it->is_regular_file(ec)) continue;
    const std::string path = it->path().string();
    const Input* input = nullptr;
    for (const Input& known : inputs_)
      if (known.path == path) input = &known;
    // An input is what the run was given, not what it made; a fixture counts as made once changed.
    if (input && input->checked) continue;
    const std::string text = ReadAll(it->path());
    if (input && text == input->bytes) continue;
    if (HoldsNonFinite(text)) Fail("output holds inf or nan: " + path);
  }
}

void PrivateFolder::CheckAll(const std::function<bool(const std::string&)>& allowed,
                             const std::vector<std::string>& texts) const {
  CheckInputsUnchanged();
  CheckNames(allowed);
  CheckFinite(texts);
}

std::vector<std::string> Split(std::string_view data, char separator, size_t limit) {
  std::vector<std::string> parts;
  while (parts.size() + 1 < limit) {
    const size_t cut = data.find(separator);
    if (cut == std::string_view::npos) break;
    parts.emplace_back(data.substr(0, cut));
    data.remove_prefix(cut + 1);
  }
  parts.emplace_back(data);
  return parts;
}

bool WorkNameMatches(const std::string& name, std::initializer_list<const char*> patterns) {
  if (name.rfind("work/", 0) != 0) return false;
  const std::string rest = name.substr(5);
  for (const char* pattern : patterns)
    if (platform::WildcardMatch(pattern, rest, false)) return true;
  return false;
}

}  // namespace fuzz
