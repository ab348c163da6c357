// Dialog templates: numbered controls with a kind, a caption and a rectangle in dialog units
// (x units are a quarter of the font's average character width, y units an eighth of its height).
#pragma once
#include <string>
#include <vector>

namespace platform {

enum class ControlKind {
  PushButton,
  DefPushButton,
  CheckBox,      // toggles its own check state when clicked
  RadioButton,   // checks itself when clicked; the handler sets its partners
  Edit,          // left-aligned single-line edit
  EditRight,     // right-aligned single-line edit
  EditMultiLine, // read-only multi-line text (e.g. a list of problems)
  Label,         // static text; "\n" breaks lines
  GroupBox,
  Frame,         // framed static area that the dialog paints (OnPaint with its id)
  VerticalLine,
  HorizontalLine,
  ListBox,
  ComboBox,      // combo box with an edit field
  ProgressBar,
  HorizontalSlider,
  VerticalSlider,
  HorizontalScrollBar,  // a scroll bar whose handle shows the visible part (ScrollBarSet)
  VerticalScrollBar,
};

// Control id for controls that no handler names (group boxes, fixed labels).
inline constexpr int kStaticId = -1;

struct ControlTemplate {
  int id;
  ControlKind kind;
  std::string caption;  // Latin-1
  int x, y, width, height;  // dialog units
  bool hidden = false;
  // The control holds a file path: the system's own bytes (UTF-8 on Linux and macOS), not Latin-1
  // like every other text, so that a folder named in any script is shown, typed and opened.
  bool path = false;
};

struct DialogTemplate {
  int id;
  std::string caption;  // Latin-1
  int width, height;     // dialog units
  std::vector<ControlTemplate> controls;
  bool minimizeBox = false;
  int fontPointSize = 8;

  const ControlTemplate* Find(int controlId) const {
    for (const auto& c : controls)
      if (c.id == controlId) return &c;
    return nullptr;
  }
};

}  // namespace platform
