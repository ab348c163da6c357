// COmbralWinDlg: the transect analyser's main dialog (kMainDialog), a presenter over a
// CTransectSession. It binds the handlers to the control ids; a handler reads the form's fields
// once at its start (and stops, as the toolkit does, when a field is refused), calls the session,
// and shows what the session reports and returns in the labels, edits and boxes.
//
// Values that a handler shows in a field with the field's own format are read back in that
// rounding by the next handler: the width estimated by the W loop ("%4.0f"), the spacing of a
// photo series ("%3.1f"), the DN range of Zenora mode ("%6.0f ") and the view angle of a series.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ombralwin/analysis/bootstrap.h"
#include "ombralwin/app/window_observer.h"
#include "ombralwin/session/form_fields.h"
#include "ombralwin/session/settings_file.h"
#include "ombralwin/session/transect_session.h"
#include "platform/core/clock.h"
#include "platform/ui/ui.h"

namespace ombral {

inline constexpr const char* kOmbralFilesFilter = "Ombral Files (*.omb)|*.omb| Text File (*.txt)|*.txt|All Files (*.*)|*.*||";
inline constexpr const char* kOmbralOutputFilter = "Ombral Output (*.lai)|*.lai| Text File (*.txt)|*.txt|All Files (*.*)|*.*||";
inline constexpr const char* kZenoraInputFilter =
    "Zenora Input Files (*.zen)|*.zen|Ombral Files (*.omb)|*.omb| Text File (*.txt)|*.txt|All Files (*.*)|*.*||";
inline constexpr const char* kAboutMenuItem = "&About ombral...";

class COmbralWinDlg : public platform::DialogObject {
 public:
  // The settings file is read from the first of settingsPaths that opens and written back there
  // by every Process run.
  explicit COmbralWinDlg(const platform::Clock& clock, std::vector<std::string> settingsPaths = DefaultSettingsPaths());

  // A transect file to read as "Input File" does once the window is up (a file manager's "open
  // with"); none when empty.
  void OpenOnStart(std::string path) { startFile_ = std::move(path); }

  const platform::DialogTemplate& Template() const override { return template_; }
  void OnInitDialog(platform::Ui& ui) override;
  void OnNotify(int controlId, platform::Notify what) override;
  bool OnOK() override;  // Exit: closes only when every field reads back
  void OnSysCommand(int command) override;

  // What the session holds (for the tests that look behind the controls).
  const CTransectSession& session() const { return session_; }

 private:
  // The form's fields; false when one was refused (the toolkit's message has been shown).
  bool ReadForm(FormFields& fields);
  void WriteForm();

  void OnInputFile();
  void OnOutputFiles();
  void OnRadio(int controlId);
  void OnWLoop();
  void OnForcedZenithAngle();
  void OnAbout();
  void OnSegmentBox();
  void OnMore();
  void OnBack();
  void OnAll();
  void OnNone();
  void OnTime();
  void OnProcess();          // ombralwin_dlg_process.cpp
  void OnZenoraMode();       // ombralwin_dlg_zenora.cpp
  void OnProcessSegments();  // ombralwin_dlg_zenora.cpp
  void OnInputFileZenora();  // ombralwin_dlg_zenora.cpp
  void OnPpfdPlot();         // ombralwin_dlg_plots.cpp
  void OnFPlots();           // ombralwin_dlg_plots.cpp
  void OnWOmega();           // ombralwin_dlg_plots.cpp
  void OnHistogram();        // ombralwin_dlg_plots.cpp
  void OnCopy();             // ombralwin_dlg_tools.cpp
  void OnAppend();           // ombralwin_dlg_tools.cpp
  void OnMean();             // ombralwin_dlg_tools.cpp

  // Bootstrap and its resamples (ombralwin_dlg_bootstrap.cpp): the request when the box is ticked;
  // false when the resamples were refused (the toolkit's message shown, nothing run).
  bool ReadBootstrap(std::optional<BootstrapRequest>& request);
  void WriteBootstrap();
  // The intervals beside the labels; blank without a resampling, a note when it could not be made.
  void ShowIntervals(const std::optional<BootstrapResults>& intervals, bool tooFewSegments);

  platform::Ui& ui() { return *ui_; }

  CTransectSession session_;
  platform::Ui* ui_ = nullptr;
  std::unique_ptr<CWindowObserver> observer_;
  platform::DialogTemplate template_;
  std::string startFile_;
  int bootstrapTicked_ = 0;
  int resamples_ = kDefaultResamples;
};

}  // namespace ombral
