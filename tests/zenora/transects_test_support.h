// Shared by the transect-output tests: a fresh working directory and small synthetic images.
#pragma once
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/filesystem.h"
#include "platform/core/text_file.h"
#include "zenora/transects/series_input.h"

namespace zenora::transects_test {

// Makes a fresh temporary folder the working directory for the lifetime of the object, then
// returns to the previous one and removes the folder.
class ScopedWorkingDirectory {
 public:
  ScopedWorkingDirectory() : previous_(std::filesystem::current_path()) {
    static std::atomic<int> counter{0};
    folder_ = std::filesystem::temp_directory_path() /
              ("zenora-transects-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
  }
  ~ScopedWorkingDirectory() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(folder_, ec);
  }
  ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
  ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};

// An image whose grey level is a function of the pixel, with the series settings' start values
// and a hemisphere of `pixels180` centred at (centreX, centreY).
struct TestImage {
  std::vector<std::uint8_t> pixels;
  SeriesInput input;

  TestImage(int width, int height, int centreX, int centreY, int pixels180,
            const std::function<int(int x, int y)>& grey) {
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
            static_cast<std::uint8_t>(grey(x, y));
    input.workImage = pixels;
    input.width = width;
    input.height = height;
    input.centreX = centreX;
    input.centreY = centreY;
    input.pixels180 = pixels180;
    input.minThreshold.fill(130);
    input.maxThreshold.fill(205);
    input.inputFileName = "IMG_0001.jpg";
  }
  TestImage(const TestImage&) = delete;
  TestImage& operator=(const TestImage&) = delete;
};

inline std::string FileText(const std::string& path) { return platform::ReadWholeFile(path).value_or("<missing>"); }

}  // namespace zenora::transects_test
