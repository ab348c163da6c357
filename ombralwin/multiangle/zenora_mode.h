// The captions that the Zenora-mode check box (1191) switches: in Zenora mode the transects are
// photo circles, so the readings are grey levels (DN), the marker spacing an angular spacing, the
// element width a share of a pixel, and the zenith angle the view angle of the circle.
#pragma once
#include "ombralwin/app/control_ids.h"

namespace ombral {

inline constexpr const char* kZenoraInputFilter =
    "Zenora Input Files (*.zen)|*.zen|Ombral Files (*.omb)|*.omb| Text File (*.txt)|*.txt|All Files (*.*)|*.*||";

// Maximum DN: the largest value a photo transect holds with "Gamma GAP" on.
inline constexpr double kZenoraPpfdAbove = 1000.0;
inline constexpr const char* kZenoraPpfdFormat = "%6.0f ";

struct ModeCaption {
  int id;
  const char* zenora;
  const char* transect;
};

// In Zenora mode the element width is in tenths of a per cent of a pixel (label 1119).
inline constexpr ModeCaption kZenoraModeCaptions[] = {
    {ids::kMarkerSpacingLabel, "Angular Spacing (N/100)", "Spacing Between Markers (m)"},
    {ids::kPpfdMinimumLabel, "Minimum DN", "PPFD Minimum"},
    {ids::kPpfdAboveLabel, "Maximum DN", "PPFD Above"},
    {ids::kElementWidthLabel, "Mean Element Width (% Pixel x10)", "Mean Element Width (mm)"},
    {ids::kZenithLabel, "VZA:", "SZA:"},
};

}  // namespace ombral
