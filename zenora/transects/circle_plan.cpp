#include "zenora/transects/circle_plan.h"

#include <algorithm>

#include "zenora/transects/circle_walk.h"

namespace zenora {

CCirclePlan::Key CCirclePlan::KeyOf(const SeriesInput& input) {
  return {input.width,          input.height, input.centreX,   input.centreY, input.pixels180,
          input.workImage.size(), input.lens,   input.fromAngle, input.toAngle};
}

CCirclePlan::CCirclePlan(const SeriesInput& input, std::span<const int> circles)
    : key_(KeyOf(input)), circles_(circles.begin(), circles.end()) {
  std::array<bool, SamplingTable::kRows> wanted{};
  for (const int z : circles)
    if (z >= 0 && z < SamplingTable::kRows) wanted[static_cast<std::size_t>(z)] = true;
  const detail::CCircleWalk walk(input);
  // The last pixel visited at each position of the circle being planned (none: kNone), each
  // position's sample, and the pixels in the order visited.
  constexpr std::size_t kNone = SIZE_MAX;
  std::vector<std::size_t> last(SamplingTable::kPositions, kNone);
  std::vector<std::uint32_t> sampleOf(SamplingTable::kPositions, 0);
  std::vector<Sample> visits;
  auto band = walk.Bands().begin();
  for (int z = 0; z < SamplingTable::kRows; ++z) {
    begin_[static_cast<std::size_t>(z)] = samples_.size();
    while (band != walk.Bands().end() && band->circle < z) ++band;
    if (!wanted[static_cast<std::size_t>(z)] || band == walk.Bands().end() || band->circle != z) continue;
    visits.clear();
    walk.Walk(*band, [&](int position, std::size_t pixel) {
      last[static_cast<std::size_t>(position)] = pixel;
      visits.push_back({pixel, position});
    });
    for (int i = 0; i < SamplingTable::kPositions; ++i) {
      const std::size_t pixel = last[static_cast<std::size_t>(i)];
      if (pixel == kNone) continue;
      sampleOf[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(samples_.size());
      samples_.push_back({pixel, i});
    }
    // The pixels kept, in the order of the walk: rows top to bottom, so that a photo's levels are
    // read going forward through its image.
    for (const Sample& v : visits) {
      const std::size_t p = static_cast<std::size_t>(v.position);
      if (last[p] == v.pixel) reads_.push_back({v.pixel, sampleOf[p]});
    }
    for (const Sample& v : visits) last[static_cast<std::size_t>(v.position)] = kNone;
  }
  begin_[SamplingTable::kRows] = samples_.size();
  samples_.shrink_to_fit();
  reads_.shrink_to_fit();
}

void CCirclePlan::ReadLevels(std::span<const std::uint8_t> image, std::vector<std::uint8_t>& levels) const {
  levels.resize(samples_.size());
  for (const Read& read : reads_) levels[read.sample] = image[read.pixel];
}

std::size_t CCirclePlan::Offset(int z) const {
  return z < 0 || z >= SamplingTable::kRows ? samples_.size() : begin_[static_cast<std::size_t>(z)];
}

std::span<const CCirclePlan::Sample> CCirclePlan::Circle(int z) const {
  if (z < 0 || z >= SamplingTable::kRows) return {};
  const std::size_t k = static_cast<std::size_t>(z);
  return std::span<const Sample>(samples_).subspan(begin_[k], begin_[k + 1] - begin_[k]);
}

bool CCirclePlan::Fits(const SeriesInput& input, std::span<const int> circles) const {
  return key_ == KeyOf(input) && std::equal(circles_.begin(), circles_.end(), circles.begin(), circles.end());
}

std::shared_ptr<const CCirclePlan> CCirclePlans::For(const SeriesInput& input, std::span<const int> circles) {
  // Made under the lock: the jobs that reach their transects together wait for the one plan
  // instead of each making its own.
  const std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& plan : plans_)
    if (plan->Fits(input, circles)) return plan;
  auto plan = std::make_shared<const CCirclePlan>(input, circles);
  if (plans_.size() == kMaxPlans) plans_.erase(plans_.begin());
  plans_.push_back(plan);
  return plan;
}

}  // namespace zenora
