// CZenoraDlg: the photo analyser's main dialog, a presenter over a CPhotoSession. It binds its
// handlers to the control ids, reads the form's fields back once at the start of a handler, calls
// the session with an input struct, and writes the result into the labels, edits and lists with
// their exact formats. The session's progress, warnings and questions come back through the
// dialog's observer, which maps them to the progress bar, message boxes and repaints.
//
// The handlers live in files named for their job: zenora_dlg.cpp (start-up, dispatch, toggles),
// zenora_dlg_pick.cpp (image pick, camera presets, Find Circle), zenora_dlg_pass.cpp ("&Process" and the
// thresholds import), zenora_dlg_rings.cpp (ring selection),
// zenora_dlg_transects.cpp ("Ombral ..."), zenora_dlg_batch.cpp ("Batch"), zenora_dlg_paint.cpp
// (the views, zoom, pan and status line).
#pragma once
#include <optional>
#include <string>

#include "platform/core/clock.h"
#include "platform/ui/ui.h"
#include "zenora/analysis/canopy_report.h"
#include "zenora/app/command_line.h"
#include "zenora/app/zenora_form.h"
#include "zenora/paint/image_viewport.h"
#include "zenora/paint/view_paint_input.h"
#include "zenora/session/photo_session.h"

namespace zenora {

struct ViewRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

class CZenoraDlg : public platform::DialogObject {
 public:
  explicit CZenoraDlg(const platform::Clock& clock);

  // ---- DialogObject ------------------------------------------------------------------------
  const platform::DialogTemplate& Template() const override;
  void OnInitDialog(platform::Ui& ui) override;
  void OnNotify(int controlId, platform::Notify what) override;
  void OnPaint(int controlId, platform::Canvas& canvas) override;
  void OnPointer(int controlId, const platform::PointerEvent& event) override;
  bool OnOK() override;
  void OnSysCommand(int command) override;

  // ---- what tests and the views read -------------------------------------------------------
  const CPhotoSession& session() const { return session_; }
  // The fields as the form last read or set them.
  const FormFields& fields() const { return fields_; }
  // 0..ringCount - 1 names one ring; ringCount itself (or more) means all rings.
  int selectedRing() const { return selectedRing_; }
  ChartKind chartMode() const { return chartMode_; }
  int viewWidth() const { return viewWidth_; }
  int viewHeight() const { return viewHeight_; }
  // Everything the two views are painted from, as they stand.
  ViewPaintInput PaintInput() const;
  // The image view's zoom and pan.
  const CImageViewport& viewport() const { return viewport_; }

 private:
  // The session's reports, mapped to the dialog's progress bar, message boxes and repaints.
  class Reports : public PhotoObserver {
   public:
    explicit Reports(CZenoraDlg& dialog) : dialog_(dialog) {}
    void ProgressStart(int first, int last, int step) override;
    void ProgressAdvance() override;
    void ProgressReset() override;
    void Warning(const std::string& text) override;
    bool ReusePreviousThresholds() override;
    void ThresholdsRead() override;
    void ViewsUpdated() override;
    void BatchImageLoaded(int index, int count, const BatchImageOutcome& image) override;
    void BatchImageDone(int index, int count, const BatchImageOutcome& image) override;

   private:
    CZenoraDlg& dialog_;
  };

  // Handlers.
  void OnBrowseInput();
  void OnBrowseOutput();
  void OnProcess();
  void OnImportThresholds();
  void OnOmbral();
  void OnBatch();
  void OnRingUp();
  void OnRingDown();
  void OnApply();
  void OnMinSliderReleased();
  void OnMaxSliderReleased();
  void OnCameraSelected();
  void OnFindCircle();
  void OnCameraTextChanged();
  void OnGammaChanged();
  void OnChartMode(int radioId);
  void OnViewScrolled(int id);
  void OnZoomButton(int id);
  void OnFullResolution();
  // The image view's zoom and pan follow the view's size and the photograph's (zenora_dlg_paint.cpp).
  void FollowImage(int canvasWidth, int canvasHeight);
  void FollowFrame();
  void ShowZoom();
  void ShowPixelStatus();
  void ViewMoved();
  ViewPoint ViewCentre() const;
  void OnAbout();

  // Re-reads every field from its control (true) or shows every field (false); false when a
  // field was refused (its message was shown).
  bool UpdateData(bool saveAndValidate);
  // "&Process" and the pass that follows a pick: the fields read back, one pass, its results
  // shown, all rings selected again.
  void RunPass(bool justLoaded, const std::optional<PhotoBootstrapRequest>& bootstrap = std::nullopt);
  // "Bootstrap" and its resamples (zenora_dlg_bootstrap.cpp): the request when ticked; false (the
  // toolkit's message shown) when the resamples are refused. Its line follows the ring lines (and
  // the canopy line) of a pass that wrote results, and goes before the next pass fills the list.
  bool ReadBootstrap(std::optional<PhotoBootstrapRequest>& request);
  void ShowBootstrapLine(const PhotoBootstrapRequest& request);
  void RemoveBootstrapLine();
  // "Light under the Canopy ...": the light of the classified photo in a dialog of its own.
  void OnLight();
  // The "Threshold:" choice before a pass: Otsu's or Ridler-Calvard's threshold of the disc set
  // for every ring and kept (zenora_dlg_canopy.cpp).
  void ApplyThresholdChoice();
  // With "Canopy Summary" ticked, the canopy summary's line below the ring lines of the results
  // list (rings of 15 degrees to 75, 8 sectors), and its removal before
  // the next pass fills the list (which then works on the lines it made itself).
  void ShowCanopyLine();
  // "Lens:" chosen: the lens of every pass, series and view from now on, kept in Zenora.ini;
  // at start-up the lens of Zenora.ini is chosen (zenora_dlg_canopy.cpp).
  void OnLensSelected();
  void ApplyRecordedLens();
  void RemoveCanopyLine();
  void RefreshSelection();
  void ShowRingLabel();
  bool SingleRingSelected() const { return selectedRing_ >= 0 && selectedRing_ < fields_.ringCount; }
  platform::Ui& ui() const { return *ui_; }

  platform::Ui* ui_ = nullptr;
  Reports reports_{*this};
  CPhotoSession session_;
  FormFields fields_;

  // What the dialog shows and how.
  int selectedRing_ = 10;
  ChartKind chartMode_ = ChartKind::Histogram;
  platform::Rgb chartPenColour_{20, 20, 200};
  platform::Rgb maxMarkerColour_{200, 20, 20};
  platform::Rgb minMarkerColour_{20, 50, 80};
  CImageViewport viewport_;
  std::optional<ViewPoint> pointer_;   // over the image view, in viewport coordinates
  std::optional<ViewPoint> dragFrom_;  // a drag with the left button under way
  int viewWidth_ = 0;
  int viewHeight_ = 0;
  ViewRect imageViewRect_;
  ViewRect chartViewRect_;
  CanopyThreshold discThreshold_;  // the threshold of the choice for the last pass
  std::string canopyLine_;         // the canopy line shown, empty when none
  std::string bootstrapLine_;      // the intervals' line shown, empty when none
  int resamples_ = kDefaultPhotoResamples;
  LightOptions lightOptions_;      // the Light dialog's values, kept from one opening to the next
};

}  // namespace zenora
