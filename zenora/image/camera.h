// Camera presets and the image sizes whose camera geometry the program knows.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace zenora {

// Geometry of a hemisphere in an image: the image size, the centre and the pixels for 180 degrees.
struct CameraGeometry {
  int imageWidth = 0;
  int imageHeight = 0;
  int pixels180 = 0;
  int centreX = 0;
  int centreY = 0;
};

// A row of the camera combo box. Presets that leave the zenith range alone have setsAngles off.
struct CameraPreset {
  const char* name;
  CameraGeometry geometry;
  bool setsAngles;
  float fromAngle;
  float toAngle;
};

// The presets in the order the combo box offers them (not sorted).
std::span<const CameraPreset> CameraPresets();

// The preset a picked photograph was placed by, as the camera combo box shows it: the index of
// the preset of the very same geometry, else of the first preset of the same image size (a
// size recognised with its own centre still names its camera), else -1.
int PresetOfGeometry(const CameraGeometry& geometry);

// A size recognised by its pixel count, with the message shown when it is recognised.
struct KnownImageSize {
  std::int64_t pixelCount;
  std::int64_t otherPixelCount;  // a second count for the same camera, or 0
  const char* message;
  CameraGeometry geometry;
  float fromAngle;
  float toAngle;
};

std::span<const KnownImageSize> KnownImageSizes();

// Raw files are recognised by their byte count alone.
const KnownImageSize* FindKnownSizeByCount(std::int64_t pixelCount);
// A decoded image is recognised only when its width and its height both match a row: a
// 1920 x 2560 portrait has the pixel count of the 2560 x 1920 row but not its geometry.
const KnownImageSize* FindKnownSizeByShape(int width, int height);

// What the size-based part of the geometry step decides for an image.
struct GeometryDecision {
  std::optional<std::string> message;  // shown with one OK button
  CameraGeometry geometry;
  float fromAngle = 10.0f;
  float toAngle = 80.0f;
  // A library image of no known size: the disc is assumed as wide as the image and centred in
  // it, and nothing said so (a raw file's square has its own message).
  bool discAssumed = false;
};

// For an image decoded by the library: its decoded shape (for recognition) and the current image
// size (kept when the size is unknown). For a raw file: its byte count, the image being assumed
// square when the count is unknown.
GeometryDecision DecideLibraryGeometry(int decodedWidth, int decodedHeight, int currentWidth, int currentHeight);
GeometryDecision DecideRawGeometry(std::int64_t pixelCount);

// What the assumed disc is, for the user (Latin-1): "no camera preset for 1000\xD7800: assuming a
// disc as wide as the image (pixels180 1000) centred at (500, 400)".
std::string AssumedDiscText(const CameraGeometry& geometry);

// floor(sqrt(n)) exactly, for n >= 0.
std::int64_t IntegerSquareRoot(std::int64_t n);

}  // namespace zenora
