// CBatchSettingsDlg: the "Batch Settings" dialog (142). It shows the settings a batch run will
// use (geometry, one pair of thresholds, the transect range, step and marker interval, gamma and
// the image type), lets the user edit them or read them from a batch file, and closes with
// "Save Batch and Run" (OK) or "Cancel". The caller fills the fields before showing it and takes
// them back afterwards. The folder field names the folder whose images the run processes ("Browse..."
// chooses it); the batch file records it (zenora/batch/batch_file.h).
#pragma once
#include <string>

#include "platform/ui/data_exchange.h"
#include "platform/ui/ui.h"
#include "zenora/batch/batch_file.h"

namespace zenora {

namespace batch_ids {
inline constexpr int kBatchSettingsDialog = 142;
inline constexpr int kFilePath = 1004;
inline constexpr int kOpenBatchFile = 1087;
inline constexpr int kPixels180 = 1120;
inline constexpr int kCentreX = 1121;
inline constexpr int kCentreY = 1122;
inline constexpr int kMinThreshold = 1123;
inline constexpr int kMaxThreshold = 1124;
inline constexpr int kFromAngle = 1125;
inline constexpr int kToAngle = 1076;
inline constexpr int kStep = 1084;
inline constexpr int kMarkerInterval = 1110;
inline constexpr int kGamma = 1118;
inline constexpr int kFileType = 1126;
inline constexpr int kFolder = 1127;        // the folder of the images
inline constexpr int kBrowseFolder = 1128;  // "Browse..." for it
}  // namespace batch_ids

// The image types of a batch run, items 0, 1, 2 of the type combo box.
inline constexpr const char* kBatchFileTypes[] = {"bmp", "jpg", "tga"};
inline constexpr int kBatchFileTypeCount = 3;
// The main dialog keeps the run's type as a listing pattern ("*.jpg"); the dialog shows the type
// itself: the last three characters of a five-character pattern, any other text as it is.
std::string FileTypeOfPattern(const std::string& batchFileType);
// The pattern a run lists: "*." followed by the type.
std::string PatternOfFileType(const std::string& fileType);

inline constexpr int kMinBatchPixels180 = 100;
inline constexpr int kMaxBatchPixels180 = 5000;
// The transect range of a batch: the run takes the angles and the step into the main dialog's
// edits, whose zenith angles lie in 0..90 and whose step in 0..30, shown as whole degrees; the
// series refuses a step below one degree (it would never leave its first circle).
inline constexpr float kLowestBatchZenith = 0.0f;
inline constexpr float kHighestBatchZenith = 90.0f;
inline constexpr float kSmallestBatchStep = 1.0f;
inline constexpr float kLargestBatchStep = 30.0f;

class CBatchSettingsDlg : public platform::DialogObject {
 public:
  const platform::DialogTemplate& Template() const override;
  void OnInitDialog(platform::Ui& ui) override;
  void OnNotify(int controlId, platform::Notify what) override;
  // "Save Batch and Run": the fields are read back first; a failed validation, thresholds that
  // BatchThresholdsProblem refuses, or a folder named that is no folder (its message shown) keep
  // it open.
  bool OnOK() override;

  void OnOpenBatchFile();
  void OnFileTypeSelected();
  void OnBrowseFolder();
  bool UpdateData(bool saveAndValidate);
  void DoDataExchange(platform::DataExchange& dx);

  // What the batch file writer writes (and `folder` for its folder line).
  BatchFileValues Values() const;

  // ---- fields (each in the edit or combo of its name) --------------------------------------
  std::string filePath;    // kFilePath
  std::string fileName;    // proposed by the open-file dialog
  int pixels180 = 0;       // kPixels180, kMinBatchPixels180..kMaxBatchPixels180
  int centreX = 0;         // kCentreX
  int centreY = 0;         // kCentreY
  int minThreshold = 0;    // kMinThreshold
  int maxThreshold = 0;    // kMaxThreshold
  float fromAngle = 0;     // kFromAngle, kLowestBatchZenith..kHighestBatchZenith
  float toAngle = 0;       // kToAngle, the same
  float stepDeg = 0;       // kStep, kSmallestBatchStep..kLargestBatchStep
  int markerInterval = 0;  // kMarkerInterval
  float gamma = 0;         // kGamma
  std::string fileType;    // "bmp", "jpg" or "tga" (or a type word read from a batch file)
  std::string folder;      // kFolder: the images' folder; empty: the working folder
  int fileTypeIndex = 0;   // kFileType, the selected item

 private:
  // Selects the combo item equal to fileType; a type no item names is kept as the combo's text.
  void ShowFileType();
  platform::Ui* ui_ = nullptr;
};

}  // namespace zenora
