/*
 * Tabulates the gamma-stretched fraction for every grey level, so a pixel needs a lookup instead
 * of a power.
 */
#include "zenora/image/gamma.h"

#include <cmath>

namespace zenora {

double GammaLevel(int v, double gamma) { return 255.0 * std::pow(v / 255.0, gamma); }

GreyLevelTable MixedFractionTable(int min, int max, double gamma, double scale) {
  const double low = GammaLevel(min, gamma);
  const double high = GammaLevel(max, gamma);
  GreyLevelTable table{};
  for (int v = 0; v < kGreyLevels; ++v) {
    if (high - low == 0.0) {
      table[v] = v > min ? scale : 0.0;
    } else {
      // Nothing is clipped: levels below min come out negative and levels above max exceed scale.
      table[v] = scale * (GammaLevel(v, gamma) - low) / (high - low);
    }
  }
  return table;
}

}  // namespace zenora
