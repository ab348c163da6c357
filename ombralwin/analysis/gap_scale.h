// The gap-size scale of the tables: row i stands for the gap size Lambda(i) in mm. Rows 0..499
// step by 5 mm, rows 500..1999 by 10 mm (row 500 is 2500 mm, row 1999 is 17490 mm), and from
// row 2000 (17500 mm) on by 100 mm up to the last row 20000 (1 817 500 mm). The same scale maps a
// gap size to its row for the tables, the gap removal passes and the F table.
#pragma once

namespace ombral {

double Lambda(int row);

// The row of a gap size: the last row whose Lambda does not exceed it (0 for sizes below 5 mm).
// Sizes at or past the last row give kLastTableRow (20000), which no table interval starts at.
int RowOfSize(double size);

}  // namespace ombral
