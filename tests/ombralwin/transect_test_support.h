// Helpers shared by the transect and main-dialog tests: temporary folders, transect text built
// line by line, and a main dialog attached to a scripted Ui with its settings in a temp folder.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ombralwin/app/control_ids.h"
#include "ombralwin/app/ombralwin_dlg.h"
#include "platform/core/clock.h"
#include "platform/core/filesystem.h"
#include "platform/headless/headless_ui.h"

namespace ombral::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
// A file dialog moves the working folder to the chosen file's folder, as the platform's dialog
// does: the folder gives the working folder back before it goes, so later tests in the same
// process do not start in a folder that no longer exists.
class TempDir {
 public:
  TempDir() : previous_(std::filesystem::current_path()) {
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "ombral_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    if (info) name += std::string("_") + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string Path() const { return path_.string(); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Transect text in the writers' format, one record per line.
class TransectText {
 public:
  explicit TransectText(std::string lineEnd = "\r\n") : end_(std::move(lineEnd)) {}
  TransectText& Marker(const std::string& date, const std::string& time) {
    text_ += "9999 " + date + " " + time + end_;
    return *this;
  }
  TransectText& Marker(const std::string& time) { return Marker("2005-07-15", time); }
  // `count` reading lines "0123 0000 0000" with values cycling from `first`.
  TransectText& Readings(int count, int first = 100) {
    for (int i = 0; i < count; ++i) {
      char line[32];
      std::snprintf(line, sizeof line, "%04d 0000 0000", first + i % 50);
      text_ += line + end_;
    }
    return *this;
  }
  TransectText& Line(const std::string& line) {
    text_ += line + end_;
    return *this;
  }
  // `segments` segments of `readings` readings each, the markers one minute apart from 09:00.
  TransectText& Segments(int segments, int readings) {
    for (int s = 0; s < segments; ++s) {
      char time[16];
      std::snprintf(time, sizeof time, "%02d:%02d:00", 9 + s / 60, s % 60);
      Marker(time).Readings(readings);
    }
    return *this;
  }
  const std::string& Text() const { return text_; }

 private:
  std::string end_;
  std::string text_;
};

// Points XDG_CONFIG_HOME at a folder for the lifetime of the guard.
class ConfigHomeGuard {
 public:
  explicit ConfigHomeGuard(const std::string& folder) {
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) old_ = old, hadOld_ = true;
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  }
  ~ConfigHomeGuard() {
    if (hadOld_)
      ::setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
  }

 private:
  std::string old_;
  bool hadOld_ = false;
};

// Restores the working directory (the file dialogs move it).
class WorkingDirectoryGuard {
 public:
  WorkingDirectoryGuard() : saved_(platform::CurrentDirectory()) {}
  ~WorkingDirectoryGuard() { platform::ChangeDirectory(saved_); }

 private:
  std::string saved_;
};

// The main dialog on a scripted Ui, its settings file in a temporary config folder.
class DialogTest : public ::testing::Test {
 protected:
  // Builds and initialises the dialog; call after placing a settings file if the test needs one.
  void Start() {
    dialog_ = std::make_unique<COmbralWinDlg>(clock_);
    ui_.Attach(*dialog_);
  }
  COmbralWinDlg& dlg() { return *dialog_; }
  platform::HeadlessUi& ui() { return ui_; }
  std::vector<std::string>& messages() { return ui_.script().messages; }
  std::string SettingsPath() const { return config_.Path() + "/ombralwin/ombral.ini"; }

  // Input File with the file dialog answered by `path`.
  void Load(const std::string& path) {
    ui_.script().fileAnswers.push_back(path);
    ui_.Click(ids::kInputFile);
  }
  // Writes `text` as a transect file in the work folder and loads it.
  void LoadText(const std::string& text, const std::string& name = "walk.omb") {
    WriteFile(work_.File(name), text);
    Load(work_.File(name));
  }

  TempDir config_;
  ConfigHomeGuard configGuard_{config_.Path()};
  WorkingDirectoryGuard cwdGuard_;
  TempDir work_;
  platform::FixedClock clock_ = platform::FixedClock::At(2006, 1, 11, 9, 0, 0);
  platform::HeadlessUi ui_;
  std::unique_ptr<COmbralWinDlg> dialog_;
};

}  // namespace ombral::testing
