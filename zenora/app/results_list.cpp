#include "zenora/app/results_list.h"

namespace zenora {

void UpdateResultsList(platform::Ui& ui, int listId, const PassResults& r, const Thresholds& minThreshold,
                       const Thresholds& maxThreshold) {
  const int n = r.ringCount;
  ui.ListInsert(listId, 0, r.summary);
  for (int position = 1; position <= n; ++position) ui.ListDelete(listId, position);
  for (int l = 1; l <= n; ++l) {
    const auto k = static_cast<std::size_t>(l - 1);
    ui.ListDelete(listId, l);
    const RingResult& ring = r.rings[k];
    // On a full-frame photo the ring the frame cut away says so; otherwise its line stays empty.
    ui.ListInsert(listId, l, r.fullFrame && !ring.hasPixels ? NoPixelsListLine(l - 1, ring)
                                                            : ResultsListLine(l - 1, ring, minThreshold[k], maxThreshold[k]));
  }
}

}  // namespace zenora
