// One threshold for the whole disc, found on the 256-bin histogram of the disc's grey levels: a
// pixel is sky when its level is above the threshold t, canopy otherwise.
//
// - Otsu: the t in 0..254 that maximises the between-class variance n0 n1 (mu0 - mu1)^2 of the
//   classes <= t and > t; of equal maxima (a run of empty levels between the classes gives the
//   same split for every t in it) the lowest t.
// - Ridler-Calvard (iterated intermeans): t starts at the mean level rounded down and becomes
//   floor((mu0 + mu1) / 2) of its two classes until it no longer changes (a cycle ends on its
//   lowest t).
// Both need at least two grey levels in the disc; an image of one level has no threshold.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "zenora/analysis/pass_input.h"
#include "zenora/analysis/ring_tables.h"

namespace zenora {

using GreyHistogram = std::array<std::uint64_t, kGreyLevelCount>;

// The grey levels of the pixels whose centres lie within pixels180 / 2 of the centre.
GreyHistogram CountDiscHistogram(const PassImage& image, int centreX, int centreY, int pixels180);

std::optional<int> OtsuThreshold(const GreyHistogram& histogram);
std::optional<int> RidlerThreshold(const GreyHistogram& histogram);

}  // namespace zenora
