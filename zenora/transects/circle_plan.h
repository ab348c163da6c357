// The sampling of a series' circles planned from the geometry alone: which pixel each position of
// each circle reads. A batch has one geometry for all its photos, so its jobs share one plan and
// each photo only reads its pixels through it.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "zenora/transects/sampling_table.h"
#include "zenora/transects/series_input.h"

namespace zenora {

class CCirclePlan {
 public:
  struct Sample {
    std::size_t pixel;  // y * width + x in the working image
    int position;       // azimuth position 0 .. SamplingTable::kPositions - 1
  };

  // The samples of each circle of `circles` that SampleCircles stores for the geometry of
  // `input` (size, length of the image view, centre, disc, lens, range); its pixels are not read.
  CCirclePlan(const SeriesInput& input, std::span<const int> circles);

  // Circle z's samples in increasing position, one per position stored (the pixel that replaces
  // every earlier one there); none for a circle that was not planned.
  std::span<const Sample> Circle(int z) const;

  // The grey level of every sample of the plan read from `image` (a photo of the plan's
  // geometry): circle z's levels are levels[Offset(z) ...], in the order of Circle(z).
  void ReadLevels(std::span<const std::uint8_t> image, std::vector<std::uint8_t>& levels) const;
  std::size_t Offset(int z) const;

  // Whether the plan was made for the geometry of `input` and these circles.
  bool Fits(const SeriesInput& input, std::span<const int> circles) const;

 private:
  struct Key {
    int width = 0, height = 0, centreX = 0, centreY = 0, pixels180 = 0;
    std::size_t available = 0;
    const LensCurve* lens = nullptr;
    float fromAngle = 0, toAngle = 0;
    bool operator==(const Key&) const = default;
  };
  static Key KeyOf(const SeriesInput& input);

  Key key_;
  std::vector<int> circles_;
  std::vector<Sample> samples_;
  // Every sample's pixel in the order of the image's rows, with the sample it is read into.
  struct Read {
    std::size_t pixel;
    std::uint32_t sample;
  };
  std::vector<Read> reads_;
  // Circle z's samples are samples_[begin_[z] .. begin_[z + 1]).
  std::array<std::size_t, SamplingTable::kRows + 1> begin_{};
};

// The plans of a run's series, shared between its jobs (the lens curve must outlive the run): the
// first series of a geometry makes its plan while others of that geometry wait for it, and every
// later one reads it. A few geometries are kept (the photos of a batch may differ in size).
class CCirclePlans {
 public:
  static constexpr std::size_t kMaxPlans = 4;

  std::shared_ptr<const CCirclePlan> For(const SeriesInput& input, std::span<const int> circles);

 private:
  std::mutex mutex_;
  std::vector<std::shared_ptr<const CCirclePlan>> plans_;  // the oldest first
};

}  // namespace zenora
