// "&Browse Input": pick an image, decode it (or read it raw), place the hemisphere, analyse it.
#include <algorithm>

#include "platform/core/cformat.h"
#include "platform/core/path_name.h"
#include "zenora/app/control_ids.h"
#include "zenora/app/zenora_dlg.h"
#include "zenora/image/channels.h"
#include "zenora/image/raw_image.h"

namespace zenora {
namespace {

constexpr const char* kImageFilter =
    " Jpeg (*.jpg) |*.jpg| BMP (*.bmp) |*.bmp| PNG (*.png) |*.png| Targa (*.tga) |*.tga| Raw Binary File "
    "(*.raw)|*.raw| PCI Interlaced by File (*.0*)|*.0*|All Files (*.*)|*.*||";

// The image path with its last four characters replaced: "img.jpeg" gives "img..txt"; a name
// without such an extension keeps its name and folder ("sub/a" gives "sub/a.txt").
std::string ResultsPathFor(const std::string& inputPath) { return platform::WithoutFourCharacterEnding(inputPath) + ".txt"; }

}  // namespace

// After an abandoned pick the dialog holds no image: the buffers are empty and the size is 0 (so
// a later pass reports the zero size instead of reading a stale one); the geometry fields keep
// their values.
static void ForgetImage(CZenoraDlg& d) {
  d.workImage.clear();
  d.redImage.clear();
  d.imageWidth = 0;
  d.imageHeight = 0;
  d.pixelCount = 0;
  d.ui().SetText(ids::kImageWidth, "0");
  d.ui().SetText(ids::kImageHeight, "0");
}

bool CZenoraDlg::DecodeThroughLibrary(const std::string& path) {
  if (DecodeImageFile(path, decodedImage) != DecodeStatus::kOk) {
    ui().MessageBox("Problem with image");
    ForgetImage(*this);
    return false;
  }
  imageWidth = decodedImage.width;
  imageHeight = decodedImage.height;
  decodedWidth = decodedImage.width;
  decodedHeight = decodedImage.height;
  pixelCount = static_cast<std::int64_t>(imageWidth) * imageHeight;
  if (!useRed && !useGreen && !useBlue) ui().MessageBox("Could not read the file ... please select at least one channel");
  ReduceChannels(decodedImage, useRed, useGreen, useBlue, workImage, redImage);
  return true;
}

bool CZenoraDlg::EnsureImageBuffers() {
  const std::int64_t needed = static_cast<std::int64_t>(std::max(imageWidth, 0)) * std::max(imageHeight, 0);
  if (needed > kMaxDecodedPixels) return false;
  const auto size = static_cast<std::size_t>(needed);
  if (workImage.size() < size) workImage.resize(size, 0);
  if (redImage.size() < size) redImage.resize(size, 0);
  return true;
}

void CZenoraDlg::OnBrowseInput() {
  platform::Ui& u = ui();
  // 1.
  imageFromLibrary = false;
  auto choice = u.OpenFileDialog(kImageFilter, inputPath);
  if (!choice) return;
  // 2.
  inputPath = choice->path;
  inputFileName = choice->fileName;
  u.SetText(ids::kInputPath, inputPath);
  // 3. The previous image is given up: the decoder or the raw reader sizes both buffers anew
  // (keeping their capacity, so a same-sized image is read without clearing them first).
  rawWriteIndex = 0;
  // 4, 5.
  const bool raw = IsRawPath(inputPath);
  resultsPath = ResultsPathFor(inputPath);
  u.SetText(ids::kResultsPath, resultsPath);
  const RowTick tick = [&u] { u.ProgressStepIt(ids::kProgress); };

  if (!raw) {
    // 6.
    if (!DecodeThroughLibrary(inputPath)) return;
    imageFromLibrary = true;
    GeometryStep();
    // With the last camera record the size may differ from the decoded one: the buffers are
    // enlarged with zero bytes so that they keep covering imageWidth x imageHeight.
    if (!EnsureImageBuffers()) {
      u.MessageBox("Problem with image");
      ForgetImage(*this);
      return;
    }
    u.ProgressSetRange(ids::kProgress, 0, imageHeight);
    u.ProgressSetStep(ids::kProgress, 1);
    u.ProgressSetPos(ids::kProgress, 0);
  } else {
    // 7. The size of a raw file decides its dimensions. A file (or a camera record) larger than
    // the decoders would accept is refused like an unreadable image.
    pixelCount = platform::FileSize(inputPath).value_or(0);
    if (pixelCount > kMaxDecodedPixels) {
      u.MessageBox("Problem with image");
      ForgetImage(*this);
      return;
    }
    GeometryStep();
    const RawReadResult read = ReadRawImage(inputPath, pixelCount, imageWidth, imageHeight, workImage, redImage, tick);
    if (read.status == RawReadStatus::kTooLarge) {
      u.MessageBox("Problem with image");
      ForgetImage(*this);
      return;
    }
    if (read.status == RawReadStatus::kCannotOpen) u.MessageBox("Error during opening Image File");
    rawWriteIndex = read.bytesRead;
  }

  // 8. The geometry in its edits. The zenith range that the size step sets, and the gamma that
  // the last camera record supplies, are shown as well: the pass re-reads every edit first and
  // would otherwise put the old values back.
  u.SetText(ids::kImageWidth, platform::Format("%d", imageWidth));
  u.SetText(ids::kImageHeight, platform::Format("%d", imageHeight));
  u.SetText(ids::kCentreX, platform::Format("%d", centreX));
  u.SetText(ids::kCentreY, platform::Format("%d", centreY));
  u.SetText(ids::kPixels180, platform::Format("%d", pixels180));
  if (useLastCamera) {
    u.SetText(ids::kGamma, platform::FormatDouble15(gamma));
  } else {
    u.SetText(ids::kFromAngle, platform::Format("%3.0f", static_cast<double>(fromAngle)));
    u.SetText(ids::kToAngle, platform::Format("%3.0f", static_cast<double>(toAngle)));
  }

  // 9.
  justLoaded = true;
  AnalysisPass();
  justLoaded = false;
  u.ProgressStepIt(ids::kProgress);
  u.ProgressSetPos(ids::kProgress, 0);
}

}  // namespace zenora
