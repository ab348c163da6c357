#include "ombralwin/analysis/gap_scale.h"

#include "ombralwin/analysis/analysis_results.h"

namespace ombral {

double Lambda(int row) {
  if (row < 500) return 5.0 * row;
  if (row < 2000) return 10.0 * row - 2500.0;
  return 17500.0 + 100.0 * (row - 2000);
}

int RowOfSize(double size) {
  double row;
  if (size < 2500)
    row = 0.2 * size;
  else if (size < 17500)
    row = 0.1 * (size - 2500) + 500;
  else
    row = 0.01 * (size - 17500) + 2000;
  if (!(row < kLastTableRow)) return kLastTableRow;  // also catches a size that is not a number
  if (row < 0) return 0;  // sizes are never negative; stay inside the tables anyway
  return static_cast<int>(row);
}

}  // namespace ombral
