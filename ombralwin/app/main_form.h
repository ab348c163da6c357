// The main dialog's controls as a form: its fields read and written with the toolkit's
// validation, the segment boxes, the result labels, and what a mode switch shows. Used by the
// main dialog on its window and by the command line on a form without a window, so that both
// read the same values through the same validation and show results in the same controls.
#pragma once
#include <array>

#include "ombralwin/app/control_ids.h"
#include "ombralwin/session/form_fields.h"
#include "ombralwin/session/transect_session.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/ui.h"

namespace ombral {

// Each field and its control, in the order the form reads them.
void ExchangeFields(platform::DataExchange& dx, FormFields& fields);
// Reads every field from its control into `fields`; false (after the toolkit's message, with
// the focus on the control) at the first field refused.
bool ReadFields(platform::Ui& ui, FormFields& fields);
// Shows every field in its control (reals as the toolkit writes them, "%.15g").
void WriteFields(platform::Ui& ui, const FormFields& fields);

// The control of each result text.
int ResultLabelId(ResultText which);
// Shows the texts an operation gave in their labels; a label without a text keeps its own.
void ShowResultTexts(platform::Ui& ui, const ResultTexts& texts);

// The boxes' checks, captions and enabled states for the page shown, and the MORE and BACK
// captions.
void RefreshSegmentBoxes(platform::Ui& ui, const TransectDataSet& data);
// The ticks of the boxes of the page shown.
PageTicks PageTicksShown(const platform::Ui& ui);
// The typed segment list's edit after a change of the choice.
void ShowTypedListEdit(platform::Ui& ui, TypedListEdit edit);

// The radio buttons of the site and the clock, each with its partner.
struct RadioPair {
  int id;
  int partner;
  SiteChoice choice;
};
inline constexpr RadioPair kRadioPairs[] = {
    {ids::kSummerTime, ids::kReferenceTime, SiteChoice::SummerTime},
    {ids::kReferenceTime, ids::kSummerTime, SiteChoice::ReferenceTime},
    {ids::kNorth, ids::kSouth, SiteChoice::North},
    {ids::kSouth, ids::kNorth, SiteChoice::South},
    {ids::kLonEast, ids::kLonWest, SiteChoice::LonEast},
    {ids::kLonWest, ids::kLonEast, SiteChoice::LonWest},
    {ids::kRefEast, ids::kRefWest, SiteChoice::RefEast},
    {ids::kRefWest, ids::kRefEast, SiteChoice::RefWest},
};
const RadioPair* FindRadioPair(int id);
// Checks a radio button and clears its partner.
void CheckRadio(platform::Ui& ui, const RadioPair& pair);

// The site controls that a forced zenith angle makes pointless: enabled only when it is not forced.
void EnableSiteControls(platform::Ui& ui, bool enabled);

// What switching Zenora mode shows: the switches, the DN range in kZenoraPpfdFormat (which the
// next read takes back in that rounding), the captions, and the controls that the mode disables.
void ShowZenoraMode(platform::Ui& ui, const ZenoraModeChange& change);

}  // namespace ombral
