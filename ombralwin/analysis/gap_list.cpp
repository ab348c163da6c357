/*
 * Keeps gaps in append order and replays them through a cursor.
 */
#include "ombralwin/analysis/gap_list.h"

namespace ombral {

void GapList::Clear() {
  gaps_.clear();
  next_ = 0;
  reading_ = false;
}

bool GapList::Append(const GapPair& gap) {
  if (reading_) return false;
  gaps_.push_back(gap);
  return true;
}

GapPair GapList::Next() {
  // The cursor stays put here, so repeated calls keep returning zeros.
  if (AtEnd()) return GapPair{};
  return gaps_[next_++];
}

}  // namespace ombral
