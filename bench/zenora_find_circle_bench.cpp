// The fisheye disc search on decoded photographs of the sizes the analyser meets (12 MP and
// 4.9 MP, a canopy at the rim and a sun flare; 6 MP with the disc cut top and bottom), beside the
// band decode of the same file: the search and the decode alternate within each iteration so
// that both see the same machine load, and the counter is the ratio of their times.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "generators/hemiphoto_draw.h"
#include "generators/hemiphoto_write.h"
#include "zenora/image/fisheye_disc.h"
#include "zenora/image/image_decode_channels.h"

namespace {

class DiscPhotos {
 public:
  DiscPhotos()
      : folder_(std::filesystem::temp_directory_path() / ("zenora-circle-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
    hemiphoto::Options twelve;
    twelve.width = 4000;
    twelve.height = 3000;
    hemiphoto::SetDefaultGeometry(twelve);
    Write(twelve, "12mp.jpg");
    hemiphoto::Options camera;  // 2560 x 1920 with its camera geometry
    camera.edge = hemiphoto::Options::Edge::kFlare;
    Write(camera, "4.9mp-flare.jpg");
    hemiphoto::Options cut;
    cut.width = 3008;
    cut.height = 2000;
    cut.centreX = 1504;
    cut.centreY = 1000;
    cut.pixels180 = 2400;
    Write(cut, "6mp-cut.jpg");
  }
  ~DiscPhotos() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  std::string Path(const char* name) const { return (folder_ / name).string(); }

 private:
  void Write(const hemiphoto::Options& options, const char* name) {
    const hemiphoto::Photo photo = hemiphoto::Draw(options);
    if (!hemiphoto::WriteJpeg(Path(name), photo.rgb.data(), photo.width, photo.height, {90, true})) {
      std::fprintf(stderr, "cannot write %s\n", Path(name).c_str());
      std::abort();
    }
  }
  std::filesystem::path folder_;
};

const DiscPhotos& Photos() {
  static const DiscPhotos photos;
  return photos;
}

void BM_FindCircleOverDecode(benchmark::State& state, const char* name) {
  using Clock = std::chrono::steady_clock;
  const std::string path = Photos().Path(name);
  zenora::ChannelDecodeBuffers buffers;
  zenora::PlaneBytes workImage;
  zenora::SaturationMask saturated;
  double decodeSeconds = 0.0;
  double findSeconds = 0.0;
  zenora::FisheyeDisc disc;
  for (auto _ : state) {
    const auto start = Clock::now();
    const zenora::ChannelDecodeResult decoded =
        zenora::DecodeImageChannels(path, {false, false, true}, workImage, saturated, buffers);
    if (decoded.status != zenora::DecodeStatus::kOk) {
      state.SkipWithError("decode failed");
      break;
    }
    benchmark::DoNotOptimize(workImage.data());
    const auto decodedAt = Clock::now();
    disc = zenora::FindFisheyeDisc(workImage.data(), decoded.width, decoded.height);
    benchmark::DoNotOptimize(disc);
    const auto found = Clock::now();
    decodeSeconds += std::chrono::duration<double>(decodedAt - start).count();
    findSeconds += std::chrono::duration<double>(found - decodedAt).count();
  }
  if (!disc.found) state.SkipWithError("no disc found");
  const auto n = static_cast<double>(state.iterations());
  state.counters["decode_ms"] = decodeSeconds / n * 1e3;
  state.counters["find_ms"] = findSeconds / n * 1e3;
  state.counters["find_over_decode"] = decodeSeconds > 0 ? findSeconds / decodeSeconds : 0.0;
}

// Medians (with mean and spread) of 15 repetitions.
void Repeated(benchmark::internal::Benchmark* bench) {
  bench->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
}

BENCHMARK_CAPTURE(BM_FindCircleOverDecode, 12mp, "12mp.jpg")->Apply(Repeated);
BENCHMARK_CAPTURE(BM_FindCircleOverDecode, 4_9mp_flare, "4.9mp-flare.jpg")->Apply(Repeated);
BENCHMARK_CAPTURE(BM_FindCircleOverDecode, 6mp_cut, "6mp-cut.jpg")->Apply(Repeated);

}  // namespace
