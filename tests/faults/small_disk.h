// A tiny file system for tests of full disks: a tmpfs of a given size mounted on a fresh folder
// (root only; elsewhere Mounted() is false and Why() says so, for GTEST_SKIP).
#pragma once
#if defined(__linux__)
#include <sys/mount.h>
#endif
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace faults {

class CSmallDisk {
 public:
  explicit CSmallDisk(const std::string& size = "200k") {
    static int serial = 0;  // tests of one process mount one after another
    root_ = std::filesystem::temp_directory_path() /
            ("small_disk_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::error_code ec;
    std::filesystem::create_directories(root_, ec);
#if !defined(__linux__)
    why_ = "needs Linux to mount a tmpfs";
    return;
#else
    if (::geteuid() != 0) {
      why_ = "needs root to mount a tmpfs (CI runs these as root)";
      return;
    }
    const std::string options = "size=" + size;
    if (::mount("tmpfs", root_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      why_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
#endif
  }
  ~CSmallDisk() {
#if defined(__linux__)
    if (mounted_) ::umount2(root_.c_str(), MNT_DETACH);
#endif
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  CSmallDisk(const CSmallDisk&) = delete;
  CSmallDisk& operator=(const CSmallDisk&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& Why() const { return why_; }
  const std::filesystem::path& Root() const { return root_; }

  // Fills the disk with a file of its own until no byte is left, then gives back `spare` bytes,
  // so that the next writes of about that much succeed and the rest fail.
  void Fill(size_t spare = 0) {
    const std::filesystem::path filler = root_ / "filler";
    std::FILE* f = std::fopen(filler.c_str(), "wb");
    if (!f) return;
    static const char block[4096] = {};
    while (std::fwrite(block, 1, sizeof block, f) == sizeof block) {
    }
    std::fclose(f);  // fails too: the disk is full
    std::error_code ec;
    const auto size = std::filesystem::file_size(filler, ec);
    if (!ec) std::filesystem::resize_file(filler, size > spare ? size - spare : 0, ec);
  }
  void Free() {
    std::error_code ec;
    std::filesystem::remove(root_ / "filler", ec);
  }

 private:
  std::filesystem::path root_;
  std::string why_;
  bool mounted_ = false;
};

}  // namespace faults
