// The pick: the image decoded through the library (or read raw) into the working image, and the
// geometry step that places the hemisphere on it.
#include <algorithm>

#include "zenora/image/camera.h"
#include "zenora/image/disc_region.h"
#include "zenora/image/raw_image.h"
#include "zenora/session/photo_session.h"

namespace zenora {

// After an abandoned pick the session holds no image: the buffers are empty and the size is 0
// (so a later pass reports the zero size instead of reading a stale one); the rest of the
// geometry keeps its values.
void CPhotoSession::ForgetImage() {
  image_.Forget();
  parameters_.geometry.imageWidth = 0;
  parameters_.geometry.imageHeight = 0;
}

// The one place where the pick decodes a file that is not raw.
bool CPhotoSession::DecodeThroughLibrary(const std::string& path, const PickInput& input, const RegionChoice& region) {
  // Decoded and reduced in one go: the working image and the red image are filled band by band.
  const ChannelDecodeResult decoded = image_.Decode(path, {input.useRed, input.useGreen, input.useBlue}, region);
  if (decoded.status != DecodeStatus::kOk) {
    observer_.Warning("Problem with image");
    ForgetImage();
    return false;
  }
  parameters_.geometry.imageWidth = decoded.width;
  parameters_.geometry.imageHeight = decoded.height;
  if (!input.useRed && !input.useGreen && !input.useBlue)
    observer_.Warning("Could not read the file ... please select at least one channel");
  return true;
}

// The geometry step's decision for an image of the header's size, without its messages and its
// settings file, then the caller's own placing of the disc.
RegionChoice CPhotoSession::PickRegion(const PickInput& input) const {
  return [this, &input](int width, int height) -> std::optional<ImageRegion> {
    HemisphereGeometry g;
    if (input.settings.useLastCamera) {
      const LastCamera& camera = parameters_.LastCameraRecord();
      g = {camera.width, camera.height, camera.centreX, camera.centreY, camera.pixels180};
    } else {
      const CameraGeometry d = DecideLibraryGeometry(width, height, width, height).geometry;
      g = {d.imageWidth, d.imageHeight, d.centreX, d.centreY, d.pixels180};
    }
    if (input.placeDisc) input.placeDisc(g);
    // A camera record of another size reads the decoded bytes at its own width: all of them.
    if (g.imageWidth != width || g.imageHeight != height) return std::nullopt;
    return DiscRegion(g.centreX, g.centreY, LensProjection(g.pixels180, parameters_.lens), width, height);
  };
}

void CPhotoSession::ReachDisc(const HemisphereGeometry& g) {
  if (image_.Whole()) return;
  const std::optional<ImageRegion> disc =
      DiscRegion(g.centreX, g.centreY, LensProjection(g.pixels180, parameters_.lens), g.imageWidth, g.imageHeight);
  // No disc to bound: the whole image (a region no image holds forces the whole decode).
  const ImageRegion needed = disc.value_or(ImageRegion{0, 0, g.imageWidth, g.imageHeight});
  // A file that can no longer be decoded leaves no image: the pass then reads zeros.
  if (!image_.Reach(needed, g.imageWidth, g.imageHeight)) image_.Forget();
}

bool CPhotoSession::EnsureImageBuffers() {
  return image_.Cover(parameters_.geometry.imageWidth, parameters_.geometry.imageHeight);
}

GeometrySettings CPhotoSession::GeometryStep(const GeometrySettings& settings) {
  GeometrySettings out = settings;
  HemisphereGeometry& g = out.geometry;
  parameters_.discAssumed = false;
  if (settings.useLastCamera) {
    const LastCamera& camera = parameters_.LastCameraRecord();
    g = {camera.width, camera.height, camera.centreX, camera.centreY, camera.pixels180};
    out.gamma = camera.gamma;
  } else {
    // A raw file's size comes from its byte count alone; a library image keeps the decoded size
    // when it is not a known one.
    if (!image_.FromLibrary()) {
      g.imageWidth = 0;
      g.imageHeight = 0;
    }
    const GeometryDecision d =
        image_.FromLibrary()
            ? DecideLibraryGeometry(image_.DecodedWidth(), image_.DecodedHeight(), g.imageWidth, g.imageHeight)
            : DecideRawGeometry(image_.PixelCount());
    if (d.message) observer_.Warning(*d.message);
    parameters_.discAssumed = d.discAssumed;
    g = {d.geometry.imageWidth, d.geometry.imageHeight, d.geometry.centreX, d.geometry.centreY, d.geometry.pixels180};
    out.fromAngle = d.fromAngle;
    out.toAngle = d.toAngle;
  }
  SaveCamera(g, out.gamma);
  parameters_.geometry = g;
  parameters_.gamma = out.gamma;
  observer_.ProgressStart(0, g.imageHeight, 1);
  return out;
}

void CPhotoSession::BeginPick() { image_.BeginRead(); }

FisheyeDisc CPhotoSession::FindCircle() const {
  const HemisphereGeometry& g = parameters_.geometry;
  const auto pixels = static_cast<std::size_t>(std::max(g.imageWidth, 0)) * static_cast<std::size_t>(std::max(g.imageHeight, 0));
  const PlaneBytes& work = image_.Work();
  if (work.empty() || work.size() < pixels) return {};
  return FindFisheyeDisc(work.data(), g.imageWidth, g.imageHeight);
}

FisheyeDisc CPhotoSession::FindCircleInFile(const std::string& path, bool useRed, bool useGreen, bool useBlue) {
  PlaneBytes work;
  SaturationMask saturated;
  ChannelDecodeBuffers buffers;
  const ChannelDecodeResult decoded = DecodeImageChannels(path, {useRed, useGreen, useBlue}, work, saturated, buffers);
  if (decoded.status != DecodeStatus::kOk) return {};
  return FindFisheyeDisc(work.data(), decoded.width, decoded.height);
}

PickResult CPhotoSession::Pick(const PickInput& input) {
  PickResult result;
  image_.BeginRead();
  image_.Name(input.path, input.fileName);
  result.resultsPath = ResultsPathFor(input.path);
  HemisphereGeometry& geometry = parameters_.geometry;
  geometry = input.settings.geometry;
  parameters_.gamma = input.settings.gamma;
  // The previous image is given up: the decoder or the raw reader sizes both buffers anew
  // (keeping their capacity, so a same-sized image is read without clearing them first).
  const auto settingsNow = [&] {
    GeometrySettings s = input.settings;
    s.geometry = geometry;
    s.gamma = parameters_.gamma;
    return s;
  };
  const auto abandon = [&](const GeometrySettings& s) {
    observer_.Warning("Problem with image");
    ForgetImage();
    result.settings = s;
    result.settings.geometry = geometry;
    return result;
  };

  if (!IsRawPath(input.path)) {
    // The gamma back-correction stretches the levels between the whole image's extremes: with
    // it the whole image is decoded.
    const bool discOnly = input.decodeDiscOnly && input.gammaBack == 1.0;
    if (!DecodeThroughLibrary(input.path, input, discOnly ? PickRegion(input) : RegionChoice{})) {
      result.settings = settingsNow();
      return result;
    }
    result.settings = GeometryStep(settingsNow());
    // With the last camera record the size may differ from the decoded one: the buffers are
    // enlarged with zero bytes so that they keep covering the image size.
    if (!EnsureImageBuffers()) return abandon(result.settings);
    observer_.ProgressStart(0, geometry.imageHeight, 1);
  } else {
    // The size of a raw file decides its dimensions. A file (or a camera record) larger than the
    // decoders would accept is refused like an unreadable image.
    if (image_.TakeRawSize(input.path) > kMaxDecodedPixels) return abandon(settingsNow());
    result.settings = GeometryStep(settingsNow());
    const RawReadResult read = image_.ReadRaw(input.path, geometry.imageWidth, geometry.imageHeight,
                                              [this] { observer_.ProgressAdvance(); });
    if (read.status == RawReadStatus::kTooLarge) return abandon(result.settings);
    if (read.status == RawReadStatus::kCannotOpen) observer_.Warning("Error during opening Image File");
  }
  image_.GammaBack(geometry.imageWidth, geometry.imageHeight, input.gammaBack);
  result.loaded = true;
  result.discAssumed = parameters_.discAssumed;
  return result;
}

}  // namespace zenora
