// Decoding of photographs of the sizes the analyser meets (12 MP and 4.9 MP): the whole-image
// decode that the tests hold the program to (tests/zenora/whole_image_decode.h), alone and
// followed by the channel reduction, beside the program's band decode that reduces straight into
// the working image and the saturation mask (JPEG and PNG). The photographs are drawn once by the synthetic photo generator
// into a temporary folder, which is removed at exit.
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
#include "zenora/image/channels.h"
#include "tests/zenora/whole_image_decode.h"
#include "zenora/image/disc_region.h"
#include "zenora/image/image_decode.h"
#include "zenora/image/image_decode_channels.h"

namespace {

class PhotoFolder {
 public:
  PhotoFolder()
      : folder_(std::filesystem::temp_directory_path() /
                ("zenora-decode-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
    hemiphoto::Options large;
    large.width = 4000;
    large.height = 3000;
    hemiphoto::SetDefaultGeometry(large);
    const hemiphoto::Photo twelve = hemiphoto::Draw(large);
    Write(twelve, "12mp-444.jpg", false);
    Write(twelve, "12mp-420.jpg", true);
    if (!hemiphoto::WritePng(Path("12mp.png"), twelve.rgb.data(), twelve.width, twelve.height)) {
      std::fprintf(stderr, "cannot write %s\n", Path("12mp.png").c_str());
      std::abort();
    }
    hemiphoto::Options camera;  // 2560 x 1920 with its camera geometry
    Write(hemiphoto::Draw(camera), "4.9mp-420.jpg", true);
  }
  ~PhotoFolder() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  std::string Path(const char* name) const { return (folder_ / name).string(); }

 private:
  void Write(const hemiphoto::Photo& photo, const char* name, bool subsample420) {
    if (!hemiphoto::WriteJpeg(Path(name), photo.rgb.data(), photo.width, photo.height,
                              {90, subsample420})) {
      std::fprintf(stderr, "cannot write %s\n", Path(name).c_str());
      std::abort();
    }
  }
  std::filesystem::path folder_;
};

const PhotoFolder& Photos() {
  static const PhotoFolder photos;
  return photos;
}

void BM_DecodeJpeg(benchmark::State& state, const char* name) {
  const std::string path = Photos().Path(name);
  zenora::RgbImage image;
  for (auto _ : state) {
    if (zenora::reference::DecodeImageFile(path, image) != zenora::DecodeStatus::kOk) {
      state.SkipWithError("decode failed");
      break;
    }
    benchmark::DoNotOptimize(image.pixels.data());
  }
  state.counters["megapixels"] = image.width * static_cast<double>(image.height) / 1e6;
}

void BM_DecodeAndReduce(benchmark::State& state, const char* name, bool red, bool green,
                        bool blue) {
  const std::string path = Photos().Path(name);
  zenora::RgbImage image;
  zenora::PlaneBytes workImage;
  zenora::SaturationMask saturated;
  for (auto _ : state) {
    if (zenora::reference::DecodeImageFile(path, image) != zenora::DecodeStatus::kOk) {
      state.SkipWithError("decode failed");
      break;
    }
    zenora::ReduceChannels(image, red, green, blue, workImage, saturated);
    benchmark::DoNotOptimize(workImage.data());
  }
}

// The band decode with the same buffers and images from one iteration to the next, as the pick
// and the batch keep them.
void BM_DecodeImageChannels(benchmark::State& state, const char* name, bool red, bool green,
                            bool blue) {
  const std::string path = Photos().Path(name);
  zenora::ChannelDecodeBuffers buffers;
  zenora::PlaneBytes workImage;
  zenora::SaturationMask saturated;
  for (auto _ : state) {
    const zenora::ChannelDecodeResult result =
        zenora::DecodeImageChannels(path, {red, green, blue}, workImage, saturated, buffers);
    if (result.status != zenora::DecodeStatus::kOk) {
      state.SkipWithError("decode failed");
      break;
    }
    benchmark::DoNotOptimize(workImage.data());
  }
}

// The band decode and the whole decode followed by the reduction, alternated within each
// iteration so that both see the same machine load; the counter is the ratio of their times.
void BM_BandOverWhole(benchmark::State& state, const char* name, bool red, bool green, bool blue) {
  using Clock = std::chrono::steady_clock;
  const std::string path = Photos().Path(name);
  zenora::ChannelDecodeBuffers buffers;
  zenora::RgbImage image;
  zenora::PlaneBytes workImage;
  zenora::SaturationMask saturated;
  double wholeSeconds = 0.0;
  double bandSeconds = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (zenora::reference::DecodeImageFile(path, image) != zenora::DecodeStatus::kOk) {
      state.SkipWithError("decode failed");
      break;
    }
    zenora::ReduceChannels(image, red, green, blue, workImage, saturated);
    benchmark::DoNotOptimize(workImage.data());
    const auto whole = Clock::now();
    if (zenora::DecodeImageChannels(path, {red, green, blue}, workImage, saturated, buffers).status !=
        zenora::DecodeStatus::kOk) {
      state.SkipWithError("decode failed");
      break;
    }
    benchmark::DoNotOptimize(workImage.data());
    const auto band = Clock::now();
    wholeSeconds += std::chrono::duration<double>(whole - start).count();
    bandSeconds += std::chrono::duration<double>(band - whole).count();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["whole_ms"] = wholeSeconds / n * 1e3;
  state.counters["band_ms"] = bandSeconds / n * 1e3;
  state.counters["band_over_whole"] = wholeSeconds > 0 ? bandSeconds / wholeSeconds : 0.0;
}

// The band decode of the disc's box only (the command line's pick: centre and pixels180 of the
// photo's default geometry) beside the band decode of the whole photo, alternated within each
// iteration; the counter is the ratio of their times.
void BM_DiscOverWhole(benchmark::State& state, const char* name, int centreX, int centreY, int pixels180) {
  using Clock = std::chrono::steady_clock;
  const std::string path = Photos().Path(name);
  zenora::ChannelDecodeBuffers buffers;
  zenora::PlaneBytes workImage;
  zenora::SaturationMask saturated;
  const zenora::RegionChoice disc = [&](int width, int height) {
    return zenora::DiscRegion(centreX, centreY, zenora::LensProjection(pixels180), width, height);
  };
  double wholeSeconds = 0.0;
  double discSeconds = 0.0;
  double share = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const zenora::ChannelDecodeResult whole = zenora::DecodeImageChannels(path, {false, false, true}, workImage, saturated, buffers);
    benchmark::DoNotOptimize(workImage.data());
    const auto middle = Clock::now();
    const zenora::ChannelDecodeResult part =
        zenora::DecodeImageChannels(path, {false, false, true}, workImage, saturated, buffers, disc);
    benchmark::DoNotOptimize(workImage.data());
    const auto end = Clock::now();
    if (whole.status != zenora::DecodeStatus::kOk || part.status != zenora::DecodeStatus::kOk) {
      state.SkipWithError("decode failed");
      break;
    }
    share = part.held.width * static_cast<double>(part.held.height) / (whole.width * static_cast<double>(whole.height));
    wholeSeconds += std::chrono::duration<double>(middle - start).count();
    discSeconds += std::chrono::duration<double>(end - middle).count();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["whole_ms"] = wholeSeconds / n * 1e3;
  state.counters["disc_ms"] = discSeconds / n * 1e3;
  state.counters["disc_over_whole"] = wholeSeconds > 0 ? discSeconds / wholeSeconds : 0.0;
  state.counters["box_share"] = share;
}

void BM_ReduceChannels(benchmark::State& state, bool red, bool green, bool blue) {
  zenora::RgbImage image;
  zenora::reference::DecodeImageFile(Photos().Path("12mp-420.jpg"), image);
  zenora::PlaneBytes workImage;
  zenora::SaturationMask saturated;
  for (auto _ : state) {
    zenora::ReduceChannels(image, red, green, blue, workImage, saturated);
    benchmark::DoNotOptimize(workImage.data());
  }
}

// Medians (with mean and spread) of 15 repetitions.
void Repeated(benchmark::internal::Benchmark* bench) {
  bench->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
}

BENCHMARK_CAPTURE(BM_DecodeJpeg, 12mp_444, "12mp-444.jpg")->Apply(Repeated);
BENCHMARK_CAPTURE(BM_DecodeJpeg, 12mp_420, "12mp-420.jpg")->Apply(Repeated);
BENCHMARK_CAPTURE(BM_DecodeJpeg, 4_9mp_420, "4.9mp-420.jpg")->Apply(Repeated);
BENCHMARK_CAPTURE(BM_DecodeAndReduce, 12mp_420_blue, "12mp-420.jpg", false, false, true)
    ->Apply(Repeated);
BENCHMARK_CAPTURE(BM_DecodeAndReduce, 12mp_420_rgb, "12mp-420.jpg", true, true, true)
    ->Apply(Repeated);
BENCHMARK_CAPTURE(BM_DecodeAndReduce, 12mp_444_blue, "12mp-444.jpg", false, false, true)
    ->Apply(Repeated);
BENCHMARK_CAPTURE(BM_DecodeImageChannels, 12mp_444_blue, "12mp-444.jpg", false, false, true)
    ->Apply(Repeated);
BENCHMARK_CAPTURE(BM_DecodeImageChannels, 12mp_420_blue, "12mp-420.jpg", false, false, true)
    ->Apply(Repeated);
BENCHMARK_CAPTURE(BM_DecodeImageChannels, 12mp_420_rgb, "12mp-420.jpg", true, true, true)
    ->Apply(Repeated);
BENCHMARK_CAPTURE(BM_DecodeAndReduce, 12mp_png_blue, "12mp.png", false, false, true)
    ->Apply(Repeated);
BENCHMARK_CAPTURE(BM_DecodeImageChannels, 12mp_png_blue, "12mp.png", false, false, true)
    ->Apply(Repeated);
BENCHMARK_CAPTURE(BM_BandOverWhole, 12mp_444_blue, "12mp-444.jpg", false, false, true)
    ->Apply(Repeated);
BENCHMARK_CAPTURE(BM_BandOverWhole, 12mp_420_blue, "12mp-420.jpg", false, false, true)
    ->Apply(Repeated);
BENCHMARK_CAPTURE(BM_BandOverWhole, 12mp_png_blue, "12mp.png", false, false, true)
    ->Apply(Repeated);
BENCHMARK_CAPTURE(BM_DiscOverWhole, 12mp_444, "12mp-444.jpg", 2000, 1500, 3000)->Apply(Repeated);
BENCHMARK_CAPTURE(BM_DiscOverWhole, 12mp_420, "12mp-420.jpg", 2000, 1500, 3000)->Apply(Repeated);
BENCHMARK_CAPTURE(BM_DiscOverWhole, 4_9mp_420_camera, "4.9mp-420.jpg", 1305, 1006, 1416)->Apply(Repeated);
// A box of a few pixels in the last corner: what the decode costs when nearly every row is only
// entropy-decoded (every row still is, so that a damaged file is refused as before).
BENCHMARK_CAPTURE(BM_DiscOverWhole, 12mp_444_entropy_floor, "12mp-444.jpg", 3999, 2999, 1)->Apply(Repeated);
BENCHMARK_CAPTURE(BM_DiscOverWhole, 4_9mp_420_entropy_floor, "4.9mp-420.jpg", 2559, 1919, 1)->Apply(Repeated);
BENCHMARK_CAPTURE(BM_ReduceChannels, 12mp_blue, false, false, true)->Apply(Repeated);
BENCHMARK_CAPTURE(BM_ReduceChannels, 12mp_rgb, true, true, true)->Apply(Repeated);

}  // namespace
