/*
 * Detects an output that would overwrite an input by testing the paths pair by pair, and words the
 * refusal. SameFile asks the file system when both paths exist and compares resolved paths when
 * neither does. AbsolutePath works on the spelling and does not look at what the path names.
 */
#include "platform/core/path_identity.h"

#include <filesystem>
#include <system_error>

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
  // Resolves the part that exists and tidies the rest as text, so "/d/x/../a.omb" equals
  // "/d/a.omb" before the file is made, provided x is no link.
  const fs::path a = fs::weakly_canonical(out, ec);
  if (ec) return false;
  const fs::path b = fs::weakly_canonical(in, ec);
  return !ec && a == b;
}

std::optional<PathClash> FindOutputOverInput(const std::vector<std::string>& outputs,
                                             const std::vector<std::string>& inputs) {
  // Outputs are the outer loop, so the earliest clashing output is reported, with its first
  // matching input.
  for (const std::string& output : outputs)
    for (const std::string& input : inputs)
      if (SameFile(output, input)) return PathClash{output, input};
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
