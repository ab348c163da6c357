// The window and the command line on the same inputs: the main dialog driven by a user's clicks on
// the scripted Ui, and `zenora process` / `zenora transects` with the options that stand for those
// clicks, each in a fresh copy of the same folder. Every output must be alike: the results list,
// the messages, and every file left behind (results file, transect files, histogram files,
// exchange file, settings file).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/text_file.h"
#include "tests/zenora/app_test_support.h"
#include "generators/hemiphoto_draw.h"
#include "zenora/app/command_line.h"
#include "zenora/app/control_ids.h"

namespace zenora {
namespace {

namespace fs = std::filesystem;
using app_test::Session;

struct Outputs {
  std::vector<std::string> list;
  std::vector<std::string> messages;
  std::map<std::string, std::string> files;  // path under the run's folder -> bytes
};

std::map<std::string, std::string> FilesUnder(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), root).string()] = platform::ReadWholeFile(entry.path().string()).value_or("");
  return files;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A user's clicks in the window; `folder` holds the inputs (absolute paths for the file dialogs).
using WindowActions = std::function<void(Session&, const fs::path& folder)>;

struct Case {
  const char* name;
  std::vector<std::string> command;  // arguments after "zenora"
  WindowActions window;
  std::map<std::string, std::string> extraInputs;  // further files in the folder
  // The command places the hemisphere in the pick's geometry step; the window, after its pick's
  // pass, searches again on it ("Force Thresholds" cleared). The pick's own pass and its message
  // about the assumed disc, and the settings file its save step wrote, are the window's alone.
  bool geometryBeforeSearch = false;
};

class WindowAndCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    hemiphoto::Options png;
    png.width = 400;
    png.height = 300;
    hemiphoto::SetDefaultGeometry(png);
    png.plantAreaIndex = 2.0;
    png.clumping = 0.7;
    const hemiphoto::Photo photo = hemiphoto::Draw(png);
    inputs = root.Path("inputs");
    fs::create_directories(inputs);
    ASSERT_TRUE(hemiphoto::WritePng((inputs / "photo.png").string(), photo.rgb.data(), png.width, png.height));
    hemiphoto::Options raw;
    raw.width = raw.height = 300;
    hemiphoto::SetDefaultGeometry(raw);
    raw.seed = 4;
    const hemiphoto::Photo square = hemiphoto::Draw(raw);
    ASSERT_TRUE(hemiphoto::WriteRawBlue((inputs / "photo.raw").string(), square.rgb.data(), raw.width, raw.height));
  }

  // A fresh copy of the inputs in `name`/files, with its own settings folder `name`/config.
  fs::path Prepare(const std::string& name, const Case& c) {
    const fs::path files = root.Path(name) + "/files";
    fs::create_directories(files);
    fs::create_directories(root.Path(name) + "/config");
    fs::copy(inputs, files, fs::copy_options::recursive);
    for (const auto& [file, text] : c.extraInputs) platform::TextWriter((files / file).string()).Write(text);
    ::setenv("XDG_CONFIG_HOME", (root.Path(name) + "/config").c_str(), 1);
    fs::current_path(files);
    return files;
  }

  // The assumed disc as both say it, without the advice that differs (Latin-1 sign of times).
  static std::optional<std::string> AssumedDiscSaid(std::string text) {
    const std::size_t start = text.find("camera preset for ");
    if (start == std::string::npos) return std::nullopt;
    text = text.substr(start, text.find("; ", start) - start);
    if (const std::size_t times = text.find("\xC3\x97"); times != std::string::npos) text.replace(times, 2, "\xD7");
    return "assumed: " + text;
  }

  Outputs Window(const Case& c) {
    const fs::path files = Prepare("window", c);
    Outputs o;
    {
      Session s;
      c.window(s, files);
      for (int i = 0; i < s.ui.ListCount(ids::kResultsList); ++i) o.list.push_back(s.ui.ListItem(ids::kResultsList, i));
      for (const std::string& message : s.messages()) o.messages.push_back(AssumedDiscSaid(message).value_or(message));
    }
    o.files = FilesUnder(root.Path("window"));
    return o;
  }

  Outputs Command(const Case& c) {
    const fs::path files = Prepare("command", c);
    std::vector<std::string> args{"zenora"};
    args.insert(args.end(), c.command.begin(), c.command.end());
    args.push_back("--save-settings");  // the window writes the settings file at every pick
    if (c.command.front() == "transects") args.push_back("--quiet");  // the window shows its progress bar
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::ostringstream out, err;
    platform::FixedClock clock = platform::FixedClock::At(2024, 5, 6, 7, 8, 9);  // the Session's clock
    CommandContext context{out, err, clock};
    RunCommandLine(static_cast<int>(argv.size()), argv.data(), context);
    Outputs o;
    // The transects command adds its summary of the series below the list.
    for (const std::string& line : Lines(out.str()))
      if (line.rfind("Series folder: ", 0) != 0 && line.rfind("Transect files written: ", 0) != 0)
        o.list.push_back(line);
    // The error lines "zenora: ..." are the command line's own; the window shows the message boxes.
    // The one the window shows as a message box too: the assumed disc of an image of no preset.
    for (const std::string& line : Lines(err.str())) {
      if (auto assumed = AssumedDiscSaid(line)) o.messages.push_back(*assumed);
      else if (line.rfind("zenora: ", 0) != 0) o.messages.push_back(line);
    }
    o.files = FilesUnder(root.Path("command"));
    return o;
  }

  app_test::TempFolder root;
  fs::path inputs;
};

std::string In(const fs::path& folder, const char* name) { return (folder / name).string(); }

// Every ring of the ring count gets the pair typed into the threshold edits, one after another.
void TypeThresholdsForEveryRing(Session& s, const char* minimum, const char* maximum) {
  for (int ring = 0; ring < 10; ++ring) {
    s.ui.Click(ids::kRingDown);
    s.ui.TypeText(ids::kMinEdit, minimum);
    s.ui.TypeText(ids::kMaxEdit, maximum);
    s.ui.Click(ids::kApply);
  }
  s.ui.Click(ids::kForceThresholds);
}

const std::string kEarlierResults =
    "old results\nThresholds:\t60 \t180\t61 \t181\t62 \t182\t63 \t183\t64 \t184\t65 \t185\t66 \t186\t67 \t187\t68 "
    "\t188\t69 \t189\n0 ";

TEST_F(WindowAndCommand, EveryOutputIsTheSame) {
  const Case cases[] = {
      {"a plain pick", {"process", "photo.png"}, [](Session& s, const fs::path& f) { s.Pick(In(f, "photo.png")); }, {}},
      {"rings and ring list",
       {"process", "photo.png", "--rings", "5", "--ring-list", "1-4"},
       [](Session& s, const fs::path& f) {
         s.ui.TypeText(ids::kRingCount, "5");
         s.ui.TypeText(ids::kRingList, "1-4");
         s.Pick(In(f, "photo.png"));
       }, {}},
      {"thresholds for every ring",
       {"process", "photo.png", "--thresholds", "100,200"},
       [](Session& s, const fs::path& f) {
         TypeThresholdsForEveryRing(s, "100", "200");
         s.Pick(In(f, "photo.png"));
       }, {}},
      {"gamma and channels",
       {"process", "photo.png", "--gamma", "1.5", "--channels", "r,g,b"},
       [](Session& s, const fs::path& f) {
         s.ui.TypeText(ids::kGamma, "1.5");
         s.ui.Click(ids::kUseRed);
         s.ui.Click(ids::kUseGreen);
         s.Pick(In(f, "photo.png"));
       }, {}},
      {"geometry typed after the pick, thresholds searched on it",
       {"process", "photo.png", "--centre", "190,160", "--pixels180", "260"},
       [](Session& s, const fs::path& f) {
         s.Pick(In(f, "photo.png"));
         s.ui.TypeText(ids::kCentreX, "190");
         s.ui.TypeText(ids::kCentreY, "160");
         s.ui.TypeText(ids::kPixels180, "260");
         s.ui.Click(ids::kForceThresholds);
         s.ui.Click(ids::kProcess);
       }, {}, true},
      {"a camera preset after the pick",
       {"process", "photo.png", "--camera", "CoolPix 5700"},
       [](Session& s, const fs::path& f) {
         // The preset's disc lies mostly off this photo: its empty rings keep the thresholds they
         // had, so the pick's pass keeps the start thresholds, as the command's search starts from.
         s.ui.Click(ids::kForceThresholds);
         s.Pick(In(f, "photo.png"));
         s.ui.SelectItem(ids::kCamera, 3);
         s.ui.Click(ids::kForceThresholds);
         s.ui.Click(ids::kProcess);
       }, {}, true},
      {"the earlier results' thresholds",
       {"process", "photo.png", "--reuse-thresholds"},
       [](Session& s, const fs::path& f) { s.Pick(In(f, "photo.png"), /*reuseThresholds=*/true); },
       {{"photo.txt", kEarlierResults}}},
      {"imported thresholds",
       {"process", "photo.png", "--import-thresholds", "earlier.txt"},
       [](Session& s, const fs::path& f) {
         s.script->fileAnswers.push_back(In(f, "earlier.txt"));
         s.ui.Click(ids::kImportThresholds);
         s.ui.Click(ids::kForceThresholds);
         s.Pick(In(f, "photo.png"));
       },
       {{"earlier.txt", kEarlierResults}}},
      {"a series of grey levels",
       {"transects", "photo.png", "--from", "20", "--to", "60", "--step", "10", "--markers", "30", "--no-gamma-gap"},
       [](Session& s, const fs::path& f) {
         s.Pick(In(f, "photo.png"));
         s.ui.TypeText(ids::kFromAngle, "20");
         s.ui.TypeText(ids::kToAngle, "60");
         s.ui.TypeText(ids::kStep, "10");
         s.ui.TypeText(ids::kMarkerInterval, "30");
         s.ui.Click(ids::kGammaGap);
         s.ui.Click(ids::kOmbral);
       }, {}},
      {"a series of a raw photo with its histogram files",
       {"transects", "photo.raw", "--step", "15"},
       [](Session& s, const fs::path& f) {
         s.Pick(In(f, "photo.raw"));
         s.ui.TypeText(ids::kStep, "15");
         s.ui.Click(ids::kOmbral);
       }, {}},
      {"an image that cannot be read", {"process", "photo.raw.png"}, [](Session& s, const fs::path& f) {
         s.Pick(In(f, "photo.raw.png"));
       }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(root.Path("window"));
    fs::remove_all(root.Path("command"));
    Outputs window = Window(c);
    Outputs command = Command(c);
    if (c.geometryBeforeSearch) {
      std::erase_if(window.messages, [](const std::string& m) { return m.rfind("assumed: ", 0) == 0; });
      EXPECT_NE(command.files.at("config/zenora/Zenora.ini"), window.files.at("config/zenora/Zenora.ini"));
      window.files.erase("config/zenora/Zenora.ini");
      command.files.erase("config/zenora/Zenora.ini");
    }
    EXPECT_EQ(command.list, window.list);
    EXPECT_EQ(command.messages, window.messages);
    EXPECT_GE(window.files.size(), 2u);
    ASSERT_EQ(command.files.size(), window.files.size());
    for (const auto& [path, bytes] : window.files) {
      SCOPED_TRACE(path);
      ASSERT_EQ(command.files.count(path), 1u);
      EXPECT_TRUE(command.files.at(path) == bytes);  // byte for byte (not printed: files are large)
    }
  }
}

}  // namespace
}  // namespace zenora
