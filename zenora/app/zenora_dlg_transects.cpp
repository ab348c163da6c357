// "Ombral ...": the synthetic transect series of the picked image.
#include "zenora/app/zenora_dlg.h"

namespace zenora {

void CZenoraDlg::OnOmbral() {
  // A batch run has fixed the fields already; interactively they are read back first (a failed
  // validation shows its message and the output goes on), then the camera record is saved.
  if (!batchRunning) {
    UpdateData(true);
    SaveStep();
  }
  SeriesInput input;
  input.workImage = workImage;
  input.width = imageWidth;
  input.height = imageHeight;
  input.centreX = centreX;
  input.centreY = centreY;
  input.pixels180 = pixels180;
  input.ringCount = ringCount;
  input.minThreshold = minThreshold;
  input.maxThreshold = maxThreshold;
  input.gamma = gamma;
  input.fromAngle = fromAngle;
  input.toAngle = toAngle;
  input.stepDeg = stepDeg;
  input.markerInterval = markerInterval;
  input.gammaGap = gammaGap;
  input.inputFileName = inputFileName;
  lastSeries = WriteTransectSeries(input, samplingTable, imageHistogram, SeriesHooks{clock(), ui()});
}

}  // namespace zenora
