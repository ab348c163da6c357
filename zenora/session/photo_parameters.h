// The photo's parameters: the hemisphere geometry and gamma of the last pick or pass, the ring
// count of that pass, the per-ring thresholds, the azimuth sector width, and the last camera
// record that the settings file keeps. The channels travel with each pick (PickInput): the
// decode applies them and nothing keeps them.
#pragma once
#include <string>
#include <vector>

#include "zenora/analysis/ring_pass.h"
#include "zenora/image/geometry.h"
#include "zenora/image/ring_list.h"
#include "zenora/session/session_inputs.h"
#include "zenora/session/settings_file.h"

namespace zenora {

inline constexpr int kStartMinThreshold = 130;
inline constexpr int kStartMaxThreshold = 205;

class CPhotoParameters {
 public:
  // `settingsWritable` off keeps the settings file as it is; the record is still kept in memory.
  explicit CPhotoParameters(bool settingsWritable);

  HemisphereGeometry geometry;
  double gamma = 1.0;
  int passRingCount = kMaxRings;  // the ring count of the last analysis pass
  RingList passRingList;          // the ring list of the last classified pass
  bool discAssumed = false;       // the last geometry step assumed the default disc
  Thresholds minThreshold{};      // per ring; start values kStartMinThreshold, kStartMaxThreshold
  Thresholds maxThreshold{};
  int azimuthSectorWidth = kAzimuthSectorWidth;
  // The lens of the photographs: none, the equidistant lens. Every pass, series and view reads it.
  const LensCurve* lens = nullptr;
  std::string lensName;  // the lens's name for the results file, when there is a lens
  // The photographs are full-frame fisheyes: the disc may reach past the image, and the passes
  // say which rings the frame left without pixels.
  bool fullFrame = false;

  // Threshold editing of one ring (0..9); values are stored as given, other rings ignored.
  void SetRingMinimum(int ring, int minimum);
  void SetRingMaximum(int ring, int maximum);

  // The last camera record: read from the settings file at start-up, replaced by every save step,
  // which also writes the file while it is writable.
  // Reading the file returns what the user must be told of it (a stored value no pass can use).
  std::vector<std::string> LoadCamera();
  // Returns the error of a settings file that could not be written (empty when it was, or when
  // the file is not writable).
  std::string SaveCamera(const HemisphereGeometry& geometry, double gamma);
  void SetSettingsWritable(bool writable) { settingsWritable_ = writable; }
  const LastCamera& LastCameraRecord() const { return lastCamera_; }

 private:
  bool settingsWritable_;
  LastCamera lastCamera_;
};

}  // namespace zenora
