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
  // The last pixel visited at each position of the circle being planned (none: kNone).
  constexpr std::size_t kNone = SIZE_MAX;
  std::vector<std::size_t> last(SamplingTable::kPositions, kNone);
  auto band = walk.Bands().begin();
  for (int z = 0; z < SamplingTable::kRows; ++z) {
    begin_[static_cast<std::size_t>(z)] = samples_.size();
    while (band != walk.Bands().end() && band->circle < z) ++band;
    if (!wanted[static_cast<std::size_t>(z)] || band == walk.Bands().end() || band->circle != z) continue;
    walk.Walk(*band, [&](int position, std::size_t pixel) { last[static_cast<std::size_t>(position)] = pixel; });
    for (int i = 0; i < SamplingTable::kPositions; ++i) {
      std::size_t& pixel = last[static_cast<std::size_t>(i)];
      if (pixel == kNone) continue;
      samples_.push_back({pixel, i});
      pixel = kNone;
    }
  }
  begin_[SamplingTable::kRows] = samples_.size();
  samples_.shrink_to_fit();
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
