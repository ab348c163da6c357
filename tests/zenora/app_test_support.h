// Shared by the dialog and command-line tests: a fresh working folder with its own settings
// folder, small image files, and the main dialog attached to a scripted Ui.
#pragma once
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/headless/headless_ui.h"
#include "generators/hemiphoto_write.h"
#include "zenora/app/command_line.h"
#include "zenora/app/control_ids.h"
#include "zenora/app/zenora_dlg.h"

namespace zenora::app_test {

// A temporary folder that is the working directory and holds XDG_CONFIG_HOME for the lifetime
// of the object; the previous working directory and variable come back afterwards.
class TempFolder {
 public:
  TempFolder() : previous_(std::filesystem::current_path()) {
    static std::atomic<int> counter{0};
    folder_ = std::filesystem::temp_directory_path() /
              ("zenora-app-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "config");
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfig_ = old;
    ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    std::filesystem::current_path(folder_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    if (oldConfig_) {
      ::setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
    } else {
      ::unsetenv("XDG_CONFIG_HOME");
    }
    std::filesystem::remove_all(folder_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  std::string SettingsFile() const { return (folder_ / "config" / "zenora" / "Zenora.ini").string(); }

 private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
  std::optional<std::string> oldConfig_;
};

// An RGB image whose blue channel is `blue(x, y)`, red and green fixed.
template <typename Blue>
std::vector<std::uint8_t> MakeRgb(int width, int height, Blue blue, std::uint8_t red = 10, std::uint8_t green = 20) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
      rgb[i] = red;
      rgb[i + 1] = green;
      rgb[i + 2] = static_cast<std::uint8_t>(blue(x, y));
    }
  return rgb;
}

// A disc of bright sky (blue 230) with dark stripes (blue 20) every 8 columns in a black surround.
inline std::vector<std::uint8_t> StripedSky(int width, int height, int cx, int cy, int radius) {
  return MakeRgb(width, height, [=](int x, int y) {
    const long dx = x - cx, dy = y - cy;
    if (dx * dx + dy * dy > static_cast<long>(radius) * radius) return 5;
    return (x / 4) % 2 ? 20 : 230;
  });
}

inline bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgb, int width, int height) {
  return hemiphoto::WritePng(path, rgb.data(), width, height);
}

inline bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  return hemiphoto::WriteBytes(path, bytes.data(), bytes.size());
}

// A 24-bit BMP (bottom-up rows of blue, green, red, each padded to 4 bytes): no loss, so every
// pixel decodes to exactly the bytes given.
inline bool WriteBmp(const std::string& path, const std::vector<std::uint8_t>& rgb, int width, int height) {
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> bmp(54 + rowBytes * static_cast<std::size_t>(height), 0);
  auto put = [&](std::size_t at, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bmp[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put(2, static_cast<std::uint32_t>(bmp.size()), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<std::uint32_t>(width), 4);
  put(22, static_cast<std::uint32_t>(height), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::size_t from = (static_cast<std::size_t>(height - 1 - y) * width + x) * 3;
      const std::size_t to = 54 + static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(x) * 3;
      bmp[to] = rgb[from + 2];
      bmp[to + 1] = rgb[from + 1];
      bmp[to + 2] = rgb[from];
    }
  return WriteBytes(path, bmp);
}

// What one command-line run gave: its exit code, its standard output (also as lines) and error.
struct CommandOutput {
  int code = 0;
  std::string out, err;
  std::vector<std::string> lines;
};

// Runs `zenora ARGS...` in this process at `clock`'s time; `errIsTerminal` as when standard
// error is a terminal (progress as a bar).
inline CommandOutput ZenoraAt(const platform::Clock& clock, std::vector<std::string> args, bool errIsTerminal = false) {
  args.insert(args.begin(), "zenora");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  std::ostringstream out, err;
  CommandContext context{out, err, clock, errIsTerminal};
  CommandOutput r;
  r.code = RunCommandLine(static_cast<int>(argv.size()), argv.data(), context);
  r.out = out.str();
  r.err = err.str();
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) r.lines.push_back(line);
  return r;
}

// The same at 2024-01-02 03:04:05.
inline CommandOutput Zenora(std::vector<std::string> args, bool errIsTerminal = false) {
  const platform::FixedClock clock = platform::FixedClock::At(2024, 1, 2, 3, 4, 5);
  return ZenoraAt(clock, std::move(args), errIsTerminal);
}

// The main dialog attached to a scripted Ui, with a fixed clock.
struct Session {
  platform::FixedClock clock = platform::FixedClock::At(2024, 5, 6, 7, 8, 9);
  std::shared_ptr<platform::Script> script = std::make_shared<platform::Script>();
  std::unique_ptr<CZenoraDlg> dialog = std::make_unique<CZenoraDlg>(clock);
  platform::HeadlessUi ui{script};

  Session() { ui.Attach(*dialog); }
  CZenoraDlg& d() { return *dialog; }
  // Picks `path` through "&Browse Input", answering the question about earlier results.
  void Pick(const std::string& path, bool reuseThresholds = false) {
    script->fileAnswers.push_back(path);
    script->yesNoAnswers.assign(1, reuseThresholds);
    ui.Click(ids::kBrowseInput);
    script->yesNoAnswers.clear();
  }
  std::vector<std::string>& messages() { return script->messages; }
  bool Saw(const std::string& text) const {
    for (const auto& m : script->messages)
      if (m == text) return true;
    return false;
  }
};

}  // namespace zenora::app_test
