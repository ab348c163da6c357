/*
 * Fills the cells with kEmpty at construction and again on Clear, which keeps the allocation.
 */
#include "zenora/transects/sampling_table.h"

#include <algorithm>

namespace zenora {

SamplingTable::SamplingTable() : cells_(static_cast<std::size_t>(kRows) * kPositions, kEmpty) {}

void SamplingTable::Clear() { std::fill(cells_.begin(), cells_.end(), kEmpty); }

}  // namespace zenora
