#include "platform/core/path_identity.h"

#include <filesystem>
#include <system_error>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace platform {
namespace fs = std::filesystem;

bool SameFile(const std::string& output, const std::string& input) {
  if (output.empty() || input.empty()) return false;
  std::error_code ec;
  const fs::path out(output), in(input);
  const bool outExists = fs::exists(out, ec);
  const bool inExists = fs::exists(in, ec);
  if (outExists && inExists) {
    // Device and file number: links, "..", and the volume's case rules as the system applies them.
    const bool same = fs::equivalent(out, in, ec);
    return !ec && same;
  }
  if (outExists || inExists) return false;
  const fs::path a = fs::weakly_canonical(out, ec);
  if (ec) return false;
  const fs::path b = fs::weakly_canonical(in, ec);
  return !ec && a == b;
}

std::optional<PathClash> FindOutputOverInput(const std::vector<std::string>& outputs,
                                             const std::vector<std::string>& inputs) {
  for (const std::string& output : outputs)
    for (const std::string& input : inputs)
      if (SameFile(output, input)) return PathClash{output, input};
  return std::nullopt;
}

namespace {
// Device and file number of an existing file (links followed); false where the system gives none.
bool IdentityOf(const std::string& path, unsigned long long& device, unsigned long long& file) {
#if defined(_WIN32)
  (void)path, (void)device, (void)file;
  return false;
#else
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  device = static_cast<unsigned long long>(info.st_dev);
  file = static_cast<unsigned long long>(info.st_ino);
  return true;
#endif
}
}  // namespace

CInputFiles::CInputFiles(const std::vector<std::string>& inputs) {
  for (const std::string& input : inputs) Add(input);
}

void CInputFiles::Add(const std::string& input) {
  if (input.empty()) return;
  Identity identity;
  identity.path = input;
  if (IdentityOf(input, identity.device, identity.file))
    known_.push_back(identity);
  else
    others_.push_back(input);
}

std::optional<std::string> CInputFiles::Clash(const std::string& output) const {
  if (output.empty()) return std::nullopt;
  unsigned long long device = 0, file = 0;
  // An output that does not exist yet is none of the existing inputs.
  if (!known_.empty() && IdentityOf(output, device, file))
    for (const Identity& input : known_)
      if (input.device == device && input.file == file) return input.path;
  for (const std::string& input : others_)
    if (SameFile(output, input)) return input;
  return std::nullopt;
}

std::optional<PathClash> CInputFiles::FirstClash(const std::vector<std::string>& outputs) const {
  for (const std::string& output : outputs)
    if (auto input = Clash(output)) return PathClash{output, *input};
  return std::nullopt;
}

std::string OutputOverInputMessage(const PathClash& clash) {
  return "Cannot write " + clash.output + ": it is the input file " + clash.input +
         ". Choose another output name; nothing was written.";
}

std::string AbsolutePath(const std::string& path, PathForm form) {
  if (path.empty()) return path;
  std::error_code ec;
  const fs::path absolute = fs::absolute(fs::path(path), ec);
  if (ec) return path;
  return form == PathForm::kNormal ? absolute.lexically_normal().string() : absolute.string();
}

}  // namespace platform
