// COmbralWinDlg: the transect analyser's main dialog (dialog 102). It owns the whole state of the
// program (the transect data set, the site and analysis settings, the results of the last run)
// and binds the handlers to the control ids. Processing runs reach it through ProcessHost.
#pragma once
#include <string>
#include <vector>

#include "ombralwin/analysis/analysis_results.h"
#include "ombralwin/analysis/analysis_settings.h"
#include "ombralwin/analysis/process_host.h"
#include "ombralwin/app/settings_file.h"
#include "ombralwin/solar/site_settings.h"
#include "ombralwin/transect/transect_data.h"
#include "platform/core/clock.h"
#include "platform/core/data_exchange.h"
#include "platform/core/ui.h"

namespace ombral {

inline constexpr const char* kOmbralFilesFilter = "Ombral Files (*.omb)|*.omb| Text File (*.txt)|*.txt|All Files (*.*)|*.*||";
inline constexpr const char* kOmbralOutputFilter = "Ombral Output (*.lai)|*.lai| Text File (*.txt)|*.txt|All Files (*.*)|*.*||";
inline constexpr const char* kAboutMenuItem = "&About ombral...";

class COmbralWinDlg : public platform::DialogObject, public ProcessHost {
 public:
  explicit COmbralWinDlg(const platform::Clock& clock);

  // ---- dialog object ------------------------------------------------------------------------
  const platform::DialogTemplate& Template() const override { return template_; }
  void OnInitDialog(platform::Ui& ui) override;
  void OnNotify(int controlId, platform::Notify what) override;
  bool OnOK() override;  // Exit: closes only when every field reads back
  void OnSysCommand(int command) override;

  // ---- process host (ui() is valid once the dialog is initialised) --------------------------
  platform::Ui& ui() override { return *ui_; }
  const platform::Clock& clock() const override { return clock_; }
  void ReadBack() override { UpdateData(true); }
  void WriteOut() override { UpdateData(false); }
  void StoreSettings() override;
  int CollectChosenSegments() override;

  // ---- field exchange -----------------------------------------------------------------------
  void DoDataExchange(platform::DataExchange& dx);
  // Reads every field back from its control (true) or shows every field (false); false when a
  // field failed its validation.
  bool UpdateData(bool saveAndValidate);

  // Reads settings.inputPath into the data set: new (0, 0) or appended after the entries held.
  void ReadTransectFile(int existingReadings, int existingSegments);

  // ---- handlers -----------------------------------------------------------------------------
  void OnInputFile();
  void OnOutputFiles();
  void OnSummerTime();
  void OnReferenceTime();
  void OnNorth();
  void OnSouth();
  void OnLonEast();
  void OnLonWest();
  void OnRefEast();
  void OnRefWest();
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

  // ---- state --------------------------------------------------------------------------------
  TransectDataSet data;
  SiteSettings site;
  AnalysisSettings settings;
  AnalysisResults results;  // the last processing run (ombralwin/analysis/process_run.h)
  int currentAngle = 0;  // the zenith angle of a series run
  // Where the settings file is read at start-up and written by StoreSettings; a session that
  // must leave the file alone clears storeSettingsFile.
  std::vector<std::string> settingsPaths = DefaultSettingsPaths();
  bool storeSettingsFile = true;

 private:
  const platform::Clock& clock_;
  platform::Ui* ui_ = nullptr;
  platform::DialogTemplate template_;
};

}  // namespace ombral
