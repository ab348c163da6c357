// The sampling table of the transect output: for every whole zenith angle 0..91 the grey levels
// met around that circle, one position per 0.02 degree of azimuth.
#pragma once
#include <cstdint>
#include <vector>

namespace zenora {

class SamplingTable {
 public:
  static constexpr int kRows = 92;            // zenith circles 0..91 (91 is reached from 90.5 up)
  static constexpr int kPositions = 18000;    // azimuth i / 50 degrees
  static constexpr std::int32_t kEmpty = 11111;

  // Allocated once by its owner; every run clears it instead of reallocating.
  SamplingTable();

  // Marks every position of every row empty.
  void Clear();

  std::int32_t At(int row, int position) const { return cells_[Index(row, position)]; }
  void Set(int row, int position, std::int32_t value) { cells_[Index(row, position)] = value; }
  const std::int32_t* Row(int row) const { return cells_.data() + Index(row, 0); }

 private:
  static std::size_t Index(int row, int position) {
    return static_cast<std::size_t>(row) * kPositions + static_cast<std::size_t>(position);
  }
  std::vector<std::int32_t> cells_;
};

}  // namespace zenora
