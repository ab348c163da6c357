// The field options of the commands: each option's flag, value, help and range, the control it
// is typed into, and the typing itself. A value is judged at parse time by the same field
// exchange the form reads it with, so a refused value stops the command before anything runs.
#pragma once
#include <optional>
#include <string>

#include "ombralwin/app/command_options.h"
#include "platform/cli/command_line.h"
#include "platform/ui/ui.h"

namespace ombral {

// The fields a command takes: every one (process, process-segments), or the canopy fields of a
// photo series, whose edits carry the series' units.
enum class FieldSet { Transect, Series };

void DeclareFieldOptions(platform::cli::CSubcommand& command, FieldOptions& fields, FieldSet set);

// Two radio buttons of one pair given together ("--north and --south"): the window cannot show
// both, so the command refuses them. nullopt when there is none.
std::optional<std::string> ConflictingChoices(const FieldOptions& fields);

// Shows the options on the form: the texts typed into their edits, the boxes ticked, then the
// radio buttons checked (one that Forced Zenith Angle disabled stays as it was, as in the window).
void TypeFieldOptions(platform::Ui& form, const FieldOptions& fields);

}  // namespace ombral
