// `zenora batch` on a campaign of 32 generated 2560 x 1920 JPEG photographs with transects 10..80
// step 10, serially and with min(cores, 8) jobs. Each run writes into its own folder; the
// counter "identical" is 1 when the parallel run's tree (results, transects, exchange file, batch
// file and batch histogram) equals the serial run's byte for byte. Images per second are the
// items processed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <thread>

#include "platform/core/clock.h"
#include "platform/core/filesystem.h"
#include "platform/core/text_file.h"
#include "generators/hemiphoto_draw.h"
#include "generators/hemiphoto_write.h"
#include "zenora/app/command_line.h"

namespace {

namespace fs = std::filesystem;
constexpr int kPhotos = 32;

// The campaign's photographs, drawn once, and one folder per job count holding a copy of them.
class Campaign {
 public:
  static Campaign& Get() {
    static Campaign campaign;
    return campaign;
  }
  fs::path FolderFor(int jobs) {
    const fs::path folder = root_ / ("jobs" + std::to_string(jobs));
    if (!fs::exists(folder)) {
      fs::create_directories(folder);
      for (const fs::path& photo : photos_) fs::copy_file(photo, folder / photo.filename());
    }
    return folder;
  }
  std::map<std::string, std::string> trees;  // the tree written by each job count, flattened

 private:
  Campaign() : root_(fs::temp_directory_path() / ("zenora-batch-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(root_ / "photos");
    for (int i = 0; i < kPhotos; ++i) {
      hemiphoto::Options options;
      hemiphoto::SetDefaultGeometry(options);
      options.seed = static_cast<std::uint64_t>(i + 1);
      options.plantAreaIndex = 1.5 + 0.1 * (i % 16);
      const hemiphoto::Photo photo = hemiphoto::Draw(options);
      char name[32];
      std::snprintf(name, sizeof name, "site%02d.jpg", i);
      photos_.push_back(root_ / "photos" / name);
      hemiphoto::WriteJpeg(photos_.back().string(), photo.rgb.data(), photo.width, photo.height,
                           hemiphoto::JpegOptions{});
    }
  }
  ~Campaign() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path root_;
  std::vector<fs::path> photos_;
};

std::string FlattenTree(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file() && entry.path().extension() != ".jpg")
      files[fs::relative(entry.path(), root).string()] = platform::ReadWholeFile(entry.path().string()).value_or("");
  std::string flat;
  for (const auto& [name, bytes] : files) flat += name + '\0' + bytes + '\0';
  return flat;
}

int RunBatch(const fs::path& folder, int jobs) {
  std::vector<std::string> args = {"zenora", "batch", folder.string(), "--type", "jpg", "--pixels180", "1416",
                                   "--centre", "1305,1006", "--thresholds", "82,193", "--from", "10", "--to", "80",
                                   "--step", "10", "--jobs", std::to_string(jobs), "--quiet"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  std::ostringstream out, err;
  const platform::FixedClock clock = platform::FixedClock::At(2024, 6, 1, 12, 0, 0);
  zenora::CommandContext context{out, err, clock};
  return zenora::RunCommandLine(static_cast<int>(argv.size()), argv.data(), context);
}

void BM_ZenoraBatch(benchmark::State& state) {
  const int jobs = static_cast<int>(state.range(0));
  Campaign& campaign = Campaign::Get();
  const fs::path folder = campaign.FolderFor(jobs);
  const std::string start = platform::CurrentDirectory();
  for (auto _ : state) {
    if (RunBatch(folder, jobs) != 0) state.SkipWithError("the batch did not analyse every photo");
  }
  platform::ChangeDirectory(start);
  state.SetItemsProcessed(state.iterations() * kPhotos);
  const std::string tree = FlattenTree(folder);
  campaign.trees[std::to_string(jobs)] = tree;
  const auto serial = campaign.trees.find("1");
  if (serial != campaign.trees.end()) state.counters["identical"] = serial->second == tree ? 1 : 0;
  state.counters["jobs"] = jobs;
}

int ParallelJobs() {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return std::min(cores, 8);
}

BENCHMARK(BM_ZenoraBatch)->Arg(1)->Arg(ParallelJobs())->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
