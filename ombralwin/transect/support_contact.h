// Who users are sent to when the program meets something it was not built for. One setting for
// the whole program: every message that names the support desk takes its text from here.
#pragma once

namespace ombral {

inline constexpr const char* kSupportContact =
    "the OmbralWin support desk, +1 514 000 0000, support@ombralwin.example";

}  // namespace ombral
