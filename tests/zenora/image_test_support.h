// Shared by the image tests: a fresh temporary folder, byte files, and ImageMagick's convert as the
// independent encoder and reference decoder of fixtures.
#pragma once
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zenora::image_test {

using Bytes = std::vector<std::uint8_t>;

// A file dialog moves the working folder to the chosen file's folder, as the platform's dialog
// does: the folder gives the working folder back before it goes, so later tests in the same
// process do not start in a folder that no longer exists.
class TempFolder {
 public:
  TempFolder() : previous_(std::filesystem::current_path()) {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("zenora-image-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

inline void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline void WriteFile(const std::string& path, const std::string& text) {
  WriteFile(path, Bytes(text.begin(), text.end()));
}

inline Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }

inline bool HaveConvert() {
  static const bool have = std::system("convert -version > /dev/null 2>&1") == 0;
  return have;
}

// Runs `convert ARGS` and reports whether it succeeded.
inline bool Convert(const std::string& args) {
  return std::system(("convert " + args + " > /dev/null 2>&1").c_str()) == 0;
}

// ImageMagick's own decode of `path` as 8-bit RGB bytes, top row first: rows in display order
// (-auto-orient applies a Targa's bottom-up origin, which the raw dump would otherwise keep).
inline Bytes ConvertToRgb(const std::string& path) {
  Bytes out;
  const std::string command =
      "convert " + Quoted(path) + " -auto-orient -depth 8 rgb:- 2>/dev/null";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  std::uint8_t buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    out.insert(out.end(), buffer, buffer + n);
  }
  ::pclose(pipe);
  return out;
}

}  // namespace zenora::image_test
