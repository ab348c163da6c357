/*
 * Turns a finished CanopyReport into text in three shapes: labelled lines, one compact list line,
 * and a CSV header with its rows. No estimate is computed here; an undefined one becomes "n/a" in
 * the readable shapes and an empty field in the table. CanopyCsvHeader and CanopyCsvRow agree on
 * their columns by position alone, so a column added to one has to go in the same place in the
 * other.
 */
#include "zenora/analysis/canopy_report.h"

#include "platform/core/cformat.h"
#include "zenora/image/ring_list.h"

namespace zenora {

namespace {

// The format must consume exactly one double; "n/a" is not padded to its width.
std::string Value(const std::optional<double>& value, const char* format) {
  return value ? platform::Format(format, *value) : std::string("n/a");
}

std::string ThresholdText(const CanopyThreshold& threshold) {
  // A missing value alone marks the per-ring case. Otherwise a given level of 128 prints as "128",
  // and the same level found by Otsu as "128 (otsu)".
  if (!threshold.value) return "per-ring thresholds";
  if (threshold.method == "value") return platform::Format("%d", *threshold.value);
  return platform::Format("%d (%s)", *threshold.value, threshold.method.c_str());
}

std::string CsvValue(const std::optional<double>& value) {
  return value ? platform::Format("%.6f", *value) : std::string();
}

// A field of the table, quoted when it holds a separator, a quote or a line end.
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    // A quote inside the field is doubled: a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::vector<std::string> CanopyTextLines(const CanopyReport& r) {
  const CanopySummary& s = r.summary;
  std::vector<std::string> lines;
  lines.push_back(platform::Format("Canopy rings: %d from %.1f to %.1f deg., %d sectors, %s lens", r.layout.rings,
                                   r.layout.zenithFrom, r.layout.zenithTo, r.layout.sectors, r.lens.c_str()));
  lines.push_back("Threshold: " + ThresholdText(r.threshold));
  lines.push_back("Le: " + Value(s.le, "%7.3f"));
  lines.push_back("L: " + Value(s.l, "%7.3f"));
  lines.push_back("LX: " + Value(s.lx, "%7.3f"));
  lines.push_back("LXG1: " + Value(s.lxg1, "%7.3f"));
  lines.push_back("LXG2: " + Value(s.lxg2, "%7.3f"));
  // The percent sign depends on the value too, so an undefined DIFN reads "n/a" and not "n/a %".
  lines.push_back("DIFN: " + Value(s.difn, "%7.2f") + (s.difn ? " %" : ""));
  lines.push_back("MTA: " + (s.mta ? platform::Format("%4d deg.", *s.mta) : std::string("n/a")));
  lines.push_back("x: " + Value(s.ellipsoidalX, "%7.2f"));
  const std::vector<int> empty = CanopyRingsWithoutPixels(s);
  if (r.fullFrame && !empty.empty()) lines.push_back("Rings without pixels: " + RingNumbersText(empty) + " (left out)");
  for (std::size_t i = 0; i < s.rings.size(); ++i) {
    const CanopyRingSummary& ring = s.rings[i];
    // Without pixels no mean gap fraction was computed for the ring, so none is printed.
    if (ring.pixelCount == 0) {
      lines.push_back(platform::Format("Ring %d (%.1f-%.1f): no pixels", static_cast<int>(i) + 1, ring.zenithFrom,
                                       ring.zenithTo));
    } else {
      lines.push_back(platform::Format("Ring %d (%.1f-%.1f): P = %6.4f  pixels %lld", static_cast<int>(i) + 1,
                                       ring.zenithFrom, ring.zenithTo, ring.gapFraction,
                                       static_cast<long long>(ring.pixelCount)));
    }
  }
  return lines;
}

std::vector<int> CanopyRingsWithoutPixels(const CanopySummary& summary) {
  std::vector<int> rings;
  for (std::size_t i = 0; i < summary.rings.size(); ++i)
    if (summary.rings[i].pixelCount == 0) rings.push_back(static_cast<int>(i) + 1);
  return rings;
}

std::string CanopyListLine(const CanopyReport& r) {
  const CanopySummary& s = r.summary;
  // The strings made by Value and Format live until this whole statement ends, so their c_str()
  // pointers stay valid during the outer call.
  return platform::Format("Canopy %.0f-%.0f: Le %s  L %s  LX %s  LXG1 %s  DIFN %s  MTA %s", r.layout.zenithFrom,
                          r.layout.zenithTo, Value(s.le, "%.3f").c_str(), Value(s.l, "%.3f").c_str(),
                          Value(s.lx, "%.3f").c_str(), Value(s.lxg1, "%.3f").c_str(), Value(s.difn, "%.1f").c_str(),
                          s.mta ? platform::Format("%d", *s.mta).c_str() : "n/a");
}

std::string CanopyCsvHeader(bool intervals) {
  std::string header =
      "file,zenith_from,zenith_to,rings,sectors,lens,threshold_method,le,l,lx,lxg1,lxg2,difn,mta,ellipsoidal_x,"
      "threshold";
  // Six more columns after the sixteen above. The row adds its six by r.bootstrap, not by this
  // flag, so the caller must keep the two in step.
  if (intervals) header += ",le_lo,le_hi,l_lo,l_hi,lx_lo,lx_hi";
  return header;
}

std::string CanopyCsvRow(const std::string& file, const CanopyReport& r) {
  const CanopySummary& s = r.summary;
  std::vector<std::string> fields;
  fields.push_back(CsvField(file));
  fields.push_back(platform::Format("%g", r.layout.zenithFrom));
  fields.push_back(platform::Format("%g", r.layout.zenithTo));
  fields.push_back(platform::Format("%d", r.layout.rings));
  fields.push_back(platform::Format("%d", r.layout.sectors));
  fields.push_back(CsvField(r.lens));
  fields.push_back(r.threshold.method);
  // The order here is the header's: le, l, lx, lxg1, lxg2, difn.
  for (const auto& value : {s.le, s.l, s.lx, s.lxg1, s.lxg2, s.difn}) fields.push_back(CsvValue(value));
  fields.push_back(s.mta ? platform::Format("%d", *s.mta) : std::string());
  fields.push_back(CsvValue(s.ellipsoidalX));
  fields.push_back(r.threshold.value ? platform::Format("%d", *r.threshold.value) : std::string());
  if (r.bootstrap) {
    for (const EstimateInterval* i : {&r.bootstrap->le, &r.bootstrap->l, &r.bootstrap->lx}) {
      // An undefined interval still adds two empty fields, which keeps the later columns in place.
      const bool defined = r.bootstrap->sectors && i->defined;
      fields.push_back(CsvValue(defined ? std::optional(i->low) : std::nullopt));
      fields.push_back(CsvValue(defined ? std::optional(i->high) : std::nullopt));
    }
  }
  std::string row;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // The comma depends on position, not content, so "a", "" and "c" join to a,,c.
    if (i > 0) row.push_back(',');
    row.append(fields[i]);
  }
  return row;
}

}  // namespace zenora
