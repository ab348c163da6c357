#include "ombralwin/session/settings_file.h"

#include "ombralwin/session/form_fields.h"
#include "platform/core/cformat.h"
#include "platform/core/settings_path.h"
#include "platform/core/text_file.h"

namespace ombral {
namespace {

// One scan call "%*s %lf": skip the key word, read a number. A call stops at the first item it
// cannot read; the next call starts where this one stopped.
void ScanKeyAndNumber(platform::TextReader& in, double& value) {
  if (in.SkipWord()) in.ReadDouble(value);
}

// "%*s %s": skip the key word, read a word.
void ScanKeyAndWord(platform::TextReader& in, std::string& word) {
  if (in.SkipWord()) in.ReadWord(word);
}

void ReadEntries(platform::TextReader& in, SiteSettings& site, AnalysisSettings& settings) {
  ScanKeyAndNumber(in, settings.markerSpacing);
  ScanKeyAndNumber(in, settings.elementWidth);
  ScanKeyAndNumber(in, settings.gammaE);

  ScanKeyAndWord(in, site.latHemisphere);
  ScanKeyAndWord(in, site.longHemisphere);
  ScanKeyAndWord(in, site.refHemisphere);
  std::string summer;
  ScanKeyAndWord(in, summer);
  // Only the exact word TRUE keeps the summer clock; anything else is the reference time.
  site.summerTime = summer == "TRUE" ? 1 : 0;
  site.referenceTime = summer == "TRUE" ? 0 : 1;

  if (in.SkipWord()) {
    double* values[8] = {&site.latitudeDeg,  &site.latitudeMin,  &site.latitudeSec,     &site.longitudeDeg,
                         &site.longitudeMin, &site.longitudeSec, &site.refLongitudeDeg, &site.refLongitudeMin};
    for (double* v : values)
      if (!in.ReadDouble(*v)) break;
  }

  // The flags follow the words exactly: "south" is not "North", so it means South.
  site.isNorth = site.latHemisphere == "North" ? 1 : 0;
  site.isSouth = 1 - site.isNorth;
  site.lonWest = site.longHemisphere == "West" ? 1 : 0;
  site.lonEast = 1 - site.lonWest;
  site.refWest = site.refHemisphere == "West" ? 1 : 0;
  site.refEast = 1 - site.refWest;

  ScanKeyAndNumber(in, settings.alpha);
}

}  // namespace

std::vector<std::string> DefaultSettingsPaths() { return platform::SettingsFileCandidates("ombralwin", "ombral.ini"); }

std::vector<std::string> ReadSettings(const std::vector<std::string>& candidates, SiteSettings& site,
                                      AnalysisSettings& settings) {
  std::string read;
  for (const std::string& path : candidates) {
    platform::TextReader in;
    if (!in.Open(path)) continue;
    ReadEntries(in, site, settings);
    read = path;
    break;
  }
  if (settings.markerSpacing == 0) settings.markerSpacing = kStartSpacing;
  if (settings.elementWidth == 0) settings.elementWidth = kStartWidth;

  // A stored value no run can use is never run with: the field's start value replaces it.
  struct Stored {
    const char* key;
    double& value;
    double low, high, start;
  };
  const Stored stored[] = {
      {"SPACING", settings.markerSpacing, kMarkerSpacingLow, kMarkerSpacingHigh, kStartSpacing},
      {"WIDTH", settings.elementWidth, kElementWidthLow, kElementWidthHigh, kStartWidth},
      {"GAMMA", settings.gammaE, kGammaELow, kGammaEHigh, kStartGammaE},
      {"ALPHA", settings.alpha, kAlphaLow, kAlphaHigh, kStartAlpha},
  };
  std::vector<std::string> notes;
  for (const Stored& v : stored) {
    if (v.value >= v.low && v.value <= v.high) continue;  // a NaN is outside too
    notes.push_back(platform::Format("%s: %s %s is outside %s to %s: the start value %s is used", read.c_str(), v.key,
                                     platform::FormatDouble15(v.value).c_str(), platform::FormatDouble15(v.low).c_str(),
                                     platform::FormatDouble15(v.high).c_str(),
                                     platform::FormatDouble15(v.start).c_str()));
    v.value = v.start;
  }
  return notes;
}

std::string SettingsFileText(const SiteSettings& site, const AnalysisSettings& settings) {
  using platform::Format;
  std::string text;
  text += Format("\nSPACING\t%7.3f", settings.markerSpacing);
  text += Format("\nWIDTH\t%7.3f", settings.elementWidth);
  text += Format("\nGAMMA\t%6.3f", settings.gammaE);
  text += Format("\nNS \t%s  ", site.latHemisphere.c_str());
  text += Format("\nWE \t%s  ", site.longHemisphere.c_str());
  text += Format("\nREF_WE \t%s  ", site.refHemisphere.c_str());
  text += site.summerTime ? "\nSUMMER TRUE" : "\nSUMMER FALSE";
  text += Format("\nLATLONG \t%7.4f\t%7.4f\t%7.4f\t%7.4f\t%7.4f\t%7.4f\t%7.4f\t%7.4f", site.latitudeDeg,
                 site.latitudeMin, site.latitudeSec, site.longitudeDeg, site.longitudeMin, site.longitudeSec,
                 site.refLongitudeDeg, site.refLongitudeMin);
  text += Format("\nALPHA\t%6.3f", settings.alpha);
  return text;
}

void WriteSettings(const std::vector<std::string>& candidates, const SiteSettings& site,
                   const AnalysisSettings& settings) {
  for (const std::string& path : candidates) {
    platform::PrepareSettingsFolder(path);
    platform::TextWriter out;
    // Every run writes the file, a series hundreds of times: rewritten in place, never emptied.
    if (!out.OpenInPlace(path)) continue;
    out.Write(SettingsFileText(site, settings));
    return;
  }
}

}  // namespace ombral
