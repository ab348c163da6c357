// The fisheye disc of a hemispherical photograph, found in the decoded grey image: the circle
// between the dark frame of the camera and the image of the sky hemisphere.
//
// The frame's grey level is read in the image's corners. Every sampled row is scanned inward
// from its left and its right end, and every sampled column from its top and its bottom, to the
// first pixels brighter than the frame; where the grey level crosses half-way between the frame
// and the disc's rim lies one edge point. A scan that meets the disc at the image border (a disc
// cut by the frame) gives no point. The circle is then fitted robustly: circles through random
// triples of points are scored by how many points lie on them (a flare or a dark canopy that
// moves the edge makes its points outliers), and the best is refined by least squares over its
// inliers. An image without dark corners, or whose best circle leaves bright pixels outside it
// or fits too few points, holds no disc.
#pragma once
#include <cstdint>

namespace zenora {

// Fewest edge points on the fitted circle for a disc to count as found.
inline constexpr int kFewestDiscEdgePoints = 24;

struct FisheyeDisc {
  bool found = false;
  // The fitted circle, in pixels (column and row of the centre, row 0 at the top).
  double x = 0.0;
  double y = 0.0;
  double radius = 0.0;
  // The hemisphere geometry of a 180-degree lens on that circle: the centre rounded to a pixel
  // and pixels180 = 2 x radius, rounded.
  int centreX = 0;
  int centreY = 0;
  int pixels180 = 0;
  int edgePoints = 0;  // edge points found by the scans
  int inliers = 0;     // of them, on the fitted circle
  double frameLevel = 0.0;  // grey level of the frame, from the corners
};

// `grey` holds width x height bytes, row after row. Never throws; a disc too small, an image
// without a frame or too few consistent edge points give found = false.
FisheyeDisc FindFisheyeDisc(const std::uint8_t* grey, int width, int height);

}  // namespace zenora
