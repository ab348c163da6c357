/*
 * Runs the dialog that turns typed site, period and sky settings into light figures for the
 * classified photo. The fields start from options_, which belongs to the caller, so what Compute
 * reads outlives the dialog. Compute reads the fields back into options_, has LightSettingsFrom
 * turn them into settings, asks the session for the result and puts the report lines into the
 * labels. A refusal at one of these steps shows a message and ends the computation. OnInitDialog
 * has to come first, since it stores the ui_ the other methods use.
 */
#include "zenora/app/light_dlg.h"

#include "platform/core/cformat.h"
#include "platform/ui/data_exchange.h"
#include "zenora/app/control_ids.h"
#include "zenora/app/light_report.h"

namespace zenora {
namespace {

// The order is shared with kSkyNames: a combo position indexes both arrays, so a new sky model
// needs an entry at the same place in each.
constexpr const char* kSkyChoices[] = {"Uniform overcast (uoc)", "Standard overcast (soc)"};
constexpr const char* kSkyNames[] = {"uoc", "soc"};
constexpr LightPeriodNames kWindowPeriod{"From", "To"};

}  // namespace

const platform::DialogTemplate& CLightDlg::Template() const {
  using K = platform::ControlKind;
  using platform::kStaticId;
  // Built by the lambda on the first call and kept for the life of the program, so the returned
  // reference stays valid.
  static const platform::DialogTemplate kTemplate = [] {
    platform::DialogTemplate t{ids::kLightDialog, "Light under the Canopy", 232, 176, {}, false, 8};
    auto add = [&t](int id, K kind, const std::string& caption, int x, int y, int w, int h) {
      t.controls.push_back({id, kind, caption, x, y, w, h});
    };
    add(kStaticId, K::Label, "Latitude (N +)", 10, 12, 70, 8);
    add(ids::kLightLatitude, K::EditRight, "", 84, 10, 40, 12);
    add(kStaticId, K::Label, "Longitude (E +)", 130, 12, 54, 8);
    add(ids::kLightLongitude, K::EditRight, "", 186, 10, 38, 12);
    add(kStaticId, K::Label, "From (YYYY-MM-DD)", 10, 28, 70, 8);
    add(ids::kLightFrom, K::Edit, "", 84, 26, 50, 12);
    add(kStaticId, K::Label, "To", 140, 28, 12, 8);
    add(ids::kLightTo, K::Edit, "", 156, 26, 68, 12);
    add(kStaticId, K::Label, "Sky", 10, 44, 70, 8);
    add(ids::kLightSky, K::ComboBox, "", 84, 42, 100, 60);
    add(kStaticId, K::Label, "Transmissivity", 10, 60, 70, 8);
    add(ids::kLightTransmissivity, K::EditRight, "", 84, 58, 30, 12);
    add(kStaticId, K::Label, "Diffuse fraction", 130, 60, 54, 8);
    add(ids::kLightDiffuseFraction, K::EditRight, "", 186, 58, 38, 12);
    add(kStaticId, K::Label, "Time step (min)", 10, 76, 70, 8);
    add(ids::kLightTimeStep, K::EditRight, "", 84, 74, 30, 12);
    add(kStaticId, K::Label, "North (deg)", 130, 76, 54, 8);
    add(ids::kLightNorth, K::EditRight, "", 186, 74, 38, 12);
    add(ids::kLightCompute, K::DefPushButton, "Compute", 10, 92, 60, 14);
    add(platform::kIdOk, K::PushButton, "Close", 172, 92, 52, 14);
    add(kStaticId, K::GroupBox, "", 6, 110, 220, 60);
    // The five labels match the five ids of kLightResults. Their tops run from 118 to 158, so the
    // last ends at 166, inside the group box that ends at 170.
    for (int i = 0; i < 5; ++i) add(ids::kLightResults[i], K::Label, "", 12, 118 + 10 * i, 208, 8);
    return t;
  }();
  return kTemplate;
}

void CLightDlg::OnInitDialog(platform::Ui& ui) {
  ui_ = &ui;
  for (const char* sky : kSkyChoices) ui.ComboAdd(ids::kLightSky, sky);
  // Any stored name other than soc selects the first entry, uoc.
  ui.ComboSetSelection(ids::kLightSky, options_.sky == "soc" ? 1 : 0);
  // An option without a value leaves its field blank; plain doubles convert to a filled optional
  // and share the same path.
  const auto show = [&ui](int id, const std::optional<double>& value) {
    ui.SetText(id, value ? platform::Format("%g", *value) : std::string());
  };
  show(ids::kLightLatitude, options_.latitude);
  show(ids::kLightLongitude, options_.longitude);
  ui.SetText(ids::kLightFrom, options_.from.value_or(""));
  ui.SetText(ids::kLightTo, options_.to.value_or(""));
  show(ids::kLightTransmissivity, options_.transmissivity);
  show(ids::kLightDiffuseFraction, options_.diffuseFraction);
  ui.SetText(ids::kLightTimeStep, platform::Format("%d", options_.timeStep));
  show(ids::kLightNorth, options_.north);
}

void CLightDlg::OnNotify(int controlId, platform::Notify what) {
  if (controlId == ids::kLightCompute && what == platform::Notify::Clicked) OnCompute();
}

// Works in three steps: numbers, dates, sky. A refused date returns after the numbers are stored,
// and a refused To after From is stored, so options_ can hold part of the new input when this
// returns false.
bool CLightDlg::ReadFields() {
  platform::Ui& ui = *ui_;
  // The ranges of the command's options, with the toolkit's messages.
  double latitude = 0, longitude = 0;
  // Latitude and longitude are optional in options_, so they pass through plain doubles and are
  // copied over only once every number is accepted.
  platform::DataExchange dx(ui, true);
  dx.Double(ids::kLightLatitude, latitude, -90, 90);
  dx.Double(ids::kLightLongitude, longitude, -180, 180);
  dx.Double(ids::kLightTransmissivity, options_.transmissivity, 0.01, 1);
  dx.Double(ids::kLightDiffuseFraction, options_.diffuseFraction, 0, 1);
  dx.Int(ids::kLightTimeStep, options_.timeStep, 1, kMinutesPerDay);
  dx.Double(ids::kLightNorth, options_.north, 0, 360);
  if (!dx.Ok()) return false;
  options_.latitude = latitude;
  options_.longitude = longitude;
  // Each tuple ties a control to its name in the message and to the option it fills. From is
  // checked before To, so only the first bad date is reported, and the focus goes to its field.
  for (const auto& [id, name, field] : {std::tuple{ids::kLightFrom, "From", &options_.from},
                                        std::tuple{ids::kLightTo, "To", &options_.to}}) {
    const std::string typed = ui.GetText(id);
    if (auto problem = CheckDate(typed)) {
      ui.MessageBox(platform::Format("%s %s", name, problem->c_str()));
      ui.SetFocus(id);
      return false;
    }
    *field = typed;
  }
  const int sky = ui.ComboSelection(ids::kLightSky);
  // Only position 1 gives soc; any other value, including one for no selection, gives uoc and
  // keeps the index within the array.
  options_.sky = kSkyNames[sky == 1 ? 1 : 0];
  return true;
}

void CLightDlg::OnCompute() {
  platform::Ui& ui = *ui_;
  // Cleared before anything can be refused, so figures from earlier settings never stand beside
  // fields they don't belong to.
  for (int id : ids::kLightResults) ui.SetText(id, "");
  if (!ReadFields()) return;
  std::string problem;
  const std::optional<LightSettings> settings = LightSettingsFrom(options_, problem, kWindowPeriod);
  if (!settings) return ui.MessageBox(problem);
  const std::optional<LightResult> result = session_.Light(*settings);
  if (!result) return ui.MessageBox("Process a photo first: the light comes from its classified sky cells");
  // Without the daily table LightLines returns five lines, one for each label; the loop bound
  // protects both sides should either count change.
  const std::vector<std::string> lines = LightLines(*settings, *result, false);
  for (std::size_t i = 0; i < lines.size() && i < std::size(ids::kLightResults); ++i)
    ui.SetText(ids::kLightResults[i], lines[i]);
}

}  // namespace zenora
