#include "platform/ui/ui.h"

#include <algorithm>

namespace platform {

void Ui::FrameSize(int controlId, int& width, int& height) const {
  (void)controlId;
  width = 0;
  height = 0;
}

void Ui::InitialiseControls(const DialogTemplate& dialogTemplate) {
  for (const auto& c : dialogTemplate.controls) {
    if (c.id == kStaticId) continue;
    ControlState& s = controls_[c.id];
    s.text = c.caption;
    s.visible = !c.hidden;
    if (c.kind == ControlKind::HorizontalSlider || c.kind == ControlKind::VerticalSlider ||
        c.kind == ControlKind::HorizontalScrollBar || c.kind == ControlKind::VerticalScrollBar) {
      s.rangeLow = 0;
      s.rangeHigh = 100;
    }
  }
}

void Ui::SetText(int id, const std::string& text) {
  Mutable(id).text = text;
  ControlChanged(id);
}

std::string Ui::GetText(int id) const { return State(id).text; }

void Ui::SetCheck(int id, bool checked) {
  Mutable(id).checked = checked;
  ControlChanged(id);
}

bool Ui::GetCheck(int id) const { return State(id).checked; }

void Ui::Enable(int id, bool enabled) {
  Mutable(id).enabled = enabled;
  ControlChanged(id);
}

bool Ui::IsEnabled(int id) const { return State(id).enabled; }

void Ui::SetVisible(int id, bool visible) {
  Mutable(id).visible = visible;
  ControlChanged(id);
}

void Ui::SetFocus(int id) {
  focus_ = id;
  FocusChanged(id);
}

void Ui::ProgressSetRange(int id, int low, int high) {
  ControlState& s = Mutable(id);
  s.rangeLow = low;
  s.rangeHigh = high;
  s.position = std::clamp(s.position, std::min(low, high), std::max(low, high));
  ControlChanged(id);
}

void Ui::ProgressSetStep(int id, int step) {
  Mutable(id).step = step;
  ControlChanged(id);
}

void Ui::ProgressSetPos(int id, int position) {
  ControlState& s = Mutable(id);
  s.position = std::clamp(position, std::min(s.rangeLow, s.rangeHigh), std::max(s.rangeLow, s.rangeHigh));
  ControlChanged(id);
}

void Ui::ProgressStepIt(int id) {
  // A progress control wraps to its lower bound when a step passes the upper one.
  ControlState& s = Mutable(id);
  long long next = static_cast<long long>(s.position) + s.step;
  s.position = next > s.rangeHigh ? s.rangeLow : static_cast<int>(next);
  ControlChanged(id);
}

int Ui::ProgressPos(int id) const { return State(id).position; }

void Ui::SliderSetRange(int id, int low, int high) {
  ControlState& s = Mutable(id);
  s.rangeLow = low;
  s.rangeHigh = high;
  s.position = std::clamp(s.position, low, std::max(low, high));
  ControlChanged(id);
}

void Ui::SliderSetPos(int id, int position) {
  ControlState& s = Mutable(id);
  s.position = std::clamp(position, s.rangeLow, std::max(s.rangeLow, s.rangeHigh));
  ControlChanged(id);
}

void Ui::UserSetSliderPos(int id, int position) {
  ControlState& s = Mutable(id);
  s.position = std::clamp(position, s.rangeLow, std::max(s.rangeLow, s.rangeHigh));
}

int Ui::SliderPos(int id) const { return State(id).position; }

void Ui::ScrollBarSet(int id, int maximum, int page, int position) {
  ControlState& s = Mutable(id);
  s.rangeLow = 0;
  s.rangeHigh = std::max(0, maximum);
  s.page = std::max(1, page);
  s.position = std::clamp(position, 0, s.rangeHigh);
  ControlChanged(id);
}

void Ui::ListInsert(int id, int position, const std::string& text) {
  ControlState& s = Mutable(id);
  if (position < 0 || position > static_cast<int>(s.items.size())) position = static_cast<int>(s.items.size());
  s.items.insert(s.items.begin() + position, text);
  if (s.selection >= position) ++s.selection;  // the selected item stays selected
  ControlChanged(id);
}

void Ui::ListDelete(int id, int position) {
  ControlState& s = Mutable(id);
  if (position < 0 || position >= static_cast<int>(s.items.size())) return;
  s.items.erase(s.items.begin() + position);
  if (s.selection == position) s.selection = -1;
  else if (s.selection > position) --s.selection;
  ControlChanged(id);
}

int Ui::ListCount(int id) const { return static_cast<int>(State(id).items.size()); }

std::string Ui::ListItem(int id, int position) const {
  const ControlState& s = State(id);
  if (position < 0 || position >= static_cast<int>(s.items.size())) return std::string();
  return s.items[static_cast<size_t>(position)];
}

void Ui::ListClear(int id) {
  ControlState& s = Mutable(id);
  s.items.clear();
  s.selection = -1;
  ControlChanged(id);
}

void Ui::ComboAdd(int id, const std::string& text) {
  Mutable(id).items.push_back(text);
  ControlChanged(id);
}

int Ui::ComboSelection(int id) const { return State(id).selection; }

void Ui::ComboSetSelection(int id, int index) {
  // As a combo box does: the edit field shows the selected item; an index out of range clears
  // both the selection and the text.
  ControlState& s = Mutable(id);
  const bool valid = index >= 0 && index < static_cast<int>(s.items.size());
  s.selection = valid ? index : -1;
  s.text = valid ? s.items[static_cast<size_t>(index)] : std::string();
  ControlChanged(id);
}

const ControlState& Ui::State(int id) const {
  static const ControlState kEmpty{};  // immutable default for unknown ids
  auto it = controls_.find(id);
  return it == controls_.end() ? kEmpty : it->second;
}

}  // namespace platform
