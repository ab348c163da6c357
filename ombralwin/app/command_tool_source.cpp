// The source of the tool commands: the files loaded and the segments chosen as the tools see
// them.
#include "ombralwin/app/command_tools.h"
#include "ombralwin/app/main_form.h"

namespace ombral {

ProcessOptions SourceOptions(const ToolSource& source) {
  ProcessOptions o;
  o.file = source.file;
  o.appends = source.appends;
  o.segments = source.segments;
  return o;
}

// Copy, Mean, the histogram and the PPFD plot read the chosen flags, not the typed list: a list
// is ticked as boxes would be.
Prepared PrepareTool(CommandSession& cs, const ProcessOptions& o, FormFields& fields, std::ostream& err) {
  if (const Prepared p = PrepareProcess(cs, o, fields, err); p != Prepared::Ready) return p;
  if (!o.segments) return Prepared::Ready;
  ShowTypedListEdit(cs.form(), cs.session().ChooseListedSegments(fields, *o.segments));
  RefreshSegmentBoxes(cs.form(), cs.session().data());
  cs.WriteForm();
  return cs.ReadForm(fields) ? Prepared::Ready : Prepared::Refused;
}

}  // namespace ombral
