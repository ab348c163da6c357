// Total physical memory and free space of the current drive.
#pragma once
#include <cstdint>
#include <optional>

namespace platform {

std::optional<std::uint64_t> TotalMemoryKb();
struct DiskSpace {
  std::uint64_t freeKb;
  char drive;  // drive letter on Windows; '/' elsewhere
};
std::optional<DiskSpace> FreeDiskSpace();

}  // namespace platform
