/*
 * Asks the system for memory and disk figures in units of 1024 bytes, and gives nullopt when a
 * query fails, so that unknown is not mistaken for zero.
 */
#include "platform/core/system_info.h"

#include <filesystem>
#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace platform {

std::optional<std::uint64_t> TotalMemoryKb() {
#if defined(_WIN32)
  MEMORYSTATUSEX status{};
  // Windows needs the structure's size filled in before the call, which fails without it.
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return std::nullopt;
  return status.ullTotalPhys / 1024;
#else
  long pages = sysconf(_SC_PHYS_PAGES);
  long size = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || size <= 0) return std::nullopt;
  // Both factors are widened before multiplying, since the product can exceed a 32-bit long:
  // 1048576 pages of 4096 bytes give 4194304 KB.
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(size) / 1024;
#endif
}

std::optional<DiskSpace> FreeDiskSpace() {
  std::error_code ec;
  auto here = std::filesystem::current_path(ec);
  if (ec) return std::nullopt;
  auto info = std::filesystem::space(here, ec);
  if (ec) return std::nullopt;
  char drive = '/';
#if defined(_WIN32)
  std::string s = here.string();
  if (!s.empty()) drive = s[0];
#endif
  return DiskSpace{static_cast<std::uint64_t>(info.available) / 1024, drive};
}

}  // namespace platform
