/*
 * Replaces a file only after its new text is completely written beside it.
 */
#include "zenora/app/whole_file.h"

#include <cstdio>
#include <filesystem>


namespace zenora {

bool WriteWholeFile(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".partial";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = text.empty() || std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // The call stands before ok, so flushing and closing still run after a failed write and the file
  // handle is released.
  ok = std::fflush(file) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(temporary, path, ec);
  if (!ok || ec) {
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace zenora
