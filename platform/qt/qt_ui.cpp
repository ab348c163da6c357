/*
 * Builds a dialog's widgets from its template and then carries changes both ways between them and
 * the stored control state. Build creates and connects the widgets and copies the first state in;
 * from then on ControlChanged pushes a control's state out through SyncWidget. In the other
 * direction, signal handlers store the user's new value with a UserSet call and then notify the
 * dialog object, unless the dialog has ended. SyncWidget blocks signals where a program change
 * could pass for user input. Paint events reach the dialog object through an image canvas, and
 * message, file and colour boxes open on top of the dialog's window.
 */
#include "platform/qt/qt_ui.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <filesystem>

#include "platform/core/filesystem.h"
#include "platform/qt/dialog_units.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/image_canvas.h"
#include "platform/qt/qt_file_filter.h"
#include "platform/qt/qt_text.h"

namespace platform::qt {
namespace {

// Alpha is dropped; the remaining channels lie in 0..255, so the narrowing casts lose nothing.
Rgb ToRgb(const QColor& c) {
  return Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
             static_cast<std::uint8_t>(c.blue())};
}

// These kinds are created as QAbstractButton subclasses, which SyncWidget relies on for its
// static_cast. A new button kind must be added here as well as in CreateWidget.
bool IsButton(ControlKind kind) {
  return kind == ControlKind::PushButton || kind == ControlKind::DefPushButton || kind == ControlKind::CheckBox ||
         kind == ControlKind::RadioButton;
}

// Gives -1 when no row is selected, the same value SyncWidget uses for "no selection", so the two
// can be compared directly.
int SelectedRow(const QListWidget* list) {
  const QList<QListWidgetItem*> selected = list->selectedItems();
  return selected.isEmpty() ? -1 : list->row(selected.constFirst());
}

// QPlainTextEdit hands its text back with plain "\n" line ends. Without this conversion a stored
// "a\r\nb" would differ from the shown text at each sync, and the text would be set again every
// time.
QString MultiLineText(const std::string& latin1) {
  QString text = ToQString(latin1);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

}  // namespace

// OnInitDialog runs last because it may already change controls or append menu items, which needs
// the window, the widgets and connections_. It may also end the dialog at once; Exec and Show test
// for that.
QtUi::QtUi(platform::DialogObject& dialog, const Options& options, QWidget* parent)
    : object_(dialog), options_(options), connections_(std::make_unique<QObject>()) {
  Build(parent);
  object_.OnInitDialog(*this);
}

// Resetting connections_ cuts the signal lambdas, but the window's onCancel, onPaint and
// onContextMenu are plain callbacks that also hold this, so they are cleared separately while the
// window still exists.
QtUi::~QtUi() {
  connections_.reset();
  window_->ClearHooks();
}

QDialog* QtUi::dialog() const { return window_.get(); }

// Controls with kStaticId are never entered in controls_, so they cannot be reached through here.
QWidget* QtUi::Widget(int id) const {
  auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second.widget;
}

QMenu* QtUi::SystemMenu() const { return systemMenu_; }

std::string QtUi::Caption() const { return object_.Caption(); }

// ---- building ---------------------------------------------------------------------------------

void QtUi::Build(QWidget* parent) {
  const DialogTemplate& t = object_.Template();
  window_ = std::make_unique<DialogWindow>(parent);
  Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint;
  if (t.minimizeBox) flags |= Qt::WindowMinimizeButtonHint;
  // Done before the window is shown: setWindowFlags hides a window that is already visible.
  window_->setWindowFlags(flags);
  window_->setWindowTitle(ToQString(object_.Caption()));
  const QFont font = DialogFont(t.fontPointSize);
  // Set before any control exists: the controls inherit this font, and CreateWidget measures a
  // combo box's line height with it. The dialog units below are taken from the same font, so
  // rectangles and texts scale together.
  window_->setFont(font);
  const DialogUnits units(font);
  window_->setFixedSize(units.Size(t.width, t.height));

  window_->onCancel = [this] { Cancel(); };
  window_->onPaint = [this](QWidget* widget, int id, QPaintEvent* event) { Paint(widget, id, event); };
  window_->onContextMenu = [this](QContextMenuEvent* event) {
    // systemMenu_ stays null until the first AppendSystemMenuItem, so a dialog without such items
    // shows no menu.
    if (systemMenu_ && !systemMenu_->isEmpty()) systemMenu_->exec(event->globalPos());
  };

  InitialiseControls(t);
  std::vector<QWidget*> groups;
  QPushButton* defaultButton = nullptr;
  QPushButton* okButton = nullptr;
  for (const ControlTemplate& c : t.controls) {
    const QRect rect = units.Rect(c.x, c.y, c.width, c.height);
    QWidget* widget = CreateWidget(c, rect);
    if (c.kind == ControlKind::GroupBox) groups.push_back(widget);
    // Only the first DefPushButton counts; later ones are ordinary buttons as far as Enter is
    // concerned.
    if (c.kind == ControlKind::DefPushButton && !defaultButton) defaultButton = static_cast<QPushButton*>(widget);
    if (c.kind == ControlKind::PushButton && c.id == kIdOk) okButton = static_cast<QPushButton*>(widget);
    // Static controls share one id, so they cannot be keyed in the map. They are neither connected
    // nor synchronised; CreateWidget gives them their final text and visibility.
    if (c.id == kStaticId) continue;
    // If an id occurs twice, the map keeps the later widget, and program changes go to that one.
    controls_[c.id] = Control{c.kind, widget, {}, c.path};
    Connect(c, widget);
  }
  // Group boxes frame other controls: keep them underneath so they never take their clicks.
  for (QWidget* group : groups) group->lower();
  // Enter presses the default push button; without one it means OK, as in a Windows dialog.
  if (!defaultButton) defaultButton = okButton;
  if (defaultButton) defaultButton->setDefault(true);
  // Runs after the whole loop, when each entry has its widget. shownItems is still empty here, so
  // the first SyncItems inserts the complete list.
  for (auto& [id, control] : controls_) SyncWidget(id, control);
}

// Creates the widget as a child of the window, which owns and deletes it; controls_ holds plain
// pointers only. Numbered controls get their state later from SyncWidget, static ones are finished
// here.
QWidget* QtUi::CreateWidget(const ControlTemplate& c, const QRect& rect) {
  QWidget* parent = window_.get();
  const QString caption = ToQString(c.caption);
  QWidget* widget = nullptr;
  switch (c.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
      auto* button = new QPushButton(caption, parent);
      button->setAutoDefault(true);
      button->setFlat(caption.trimmed().isEmpty());
      widget = button;
      break;
    }
    case ControlKind::CheckBox:
      widget = new QCheckBox(caption, parent);
      break;
    case ControlKind::RadioButton: {
      auto* radio = new RadioButton(caption, parent);
      radio->setAutoExclusive(false);  // the handlers set their partners
      widget = radio;
      break;
    }
    case ControlKind::Edit:
    case ControlKind::EditRight: {
      auto* edit = new QLineEdit(parent);
      if (c.kind == ControlKind::EditRight) edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      widget = edit;
      break;
    }
    case ControlKind::EditMultiLine: {
      auto* edit = new QPlainTextEdit(parent);
      // The text flows only from program to widget, which is why Connect has no case for this
      // kind.
      edit->setReadOnly(true);
      widget = edit;
      break;
    }
    case ControlKind::Label: {
      // Plain text always: a caption starting with '<' must not turn into rich text.
      auto* label = new QLabel(parent);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      label->setWordWrap(true);
      // Numbered labels are left empty here and filled from the store by SyncWidget.
      if (c.id == kStaticId) label->setText(StaticTextForDisplay(c.caption));
      widget = label;
      break;
    }
    case ControlKind::GroupBox:
      widget = new QGroupBox(caption, parent);
      break;
    case ControlKind::Frame:
      widget = new FrameWidget(c.id, window_.get());
      break;
    case ControlKind::VerticalLine:
    case ControlKind::HorizontalLine: {
      auto* line = new QFrame(parent);
      line->setFrameShape(c.kind == ControlKind::VerticalLine ? QFrame::VLine : QFrame::HLine);
      line->setFrameShadow(QFrame::Sunken);
      widget = line;
      break;
    }
    case ControlKind::ListBox: {
      auto* list = new QListWidget(parent);
      list->setSelectionMode(QAbstractItemView::SingleSelection);
      widget = list;
      break;
    }
    case ControlKind::ComboBox: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(true);
      combo->setInsertPolicy(QComboBox::NoInsert);  // Enter must not add the typed text as an item
      combo->setCompleter(nullptr);                 // nor may typing be completed behind the user's back
      widget = combo;
      break;
    }
    case ControlKind::ProgressBar: {
      auto* bar = new QProgressBar(parent);
      bar->setTextVisible(false);
      widget = bar;
      break;
    }
    case ControlKind::HorizontalSlider:
    case ControlKind::VerticalSlider: {
      const bool vertical = c.kind == ControlKind::VerticalSlider;
      auto* slider = new QSlider(vertical ? Qt::Vertical : Qt::Horizontal, parent);
      if (vertical) {
        // A Windows track bar has its minimum at the top.
        slider->setInvertedAppearance(true);
        // The keys must be turned round together with the drawing: Down then moves the handle down
        // and raises the value.
        slider->setInvertedControls(true);
      }
      widget = slider;
      break;
    }
  }
  QRect geometry = rect;
  if (c.kind == ControlKind::ComboBox) {
    // The template height includes the dropped-down list; the closed box is one line high.
    auto* combo = static_cast<QComboBox*>(widget);
    const int line = combo->sizeHint().height();
    // With a template height of 100 px, a 24 px line and a 15 px font this gives (100 - 24) / 15 =
    // 5 rows. A template no higher than the closed box gives zero or less, which the clamp below
    // lifts to 1.
    const int rows = (rect.height() - line) / std::max(1, combo->fontMetrics().height());
    combo->setMaxVisibleItems(std::clamp(rows, 1, 30));
    geometry.setHeight(line);
  }
  widget->setGeometry(geometry);
  // Only static controls are hidden here; for the others SyncWidget applies the stored visibility.
  if (c.id == kStaticId && c.hidden) widget->hide();
  return widget;
}

// Each lambda has connections_ as its context, so deleting that one object cuts them all. The id
// is copied because the lambdas outlive the template reference. Kinds without a case, such as
// labels and progress bars, send nothing.
void QtUi::Connect(const ControlTemplate& c, QWidget* widget) {
  const int id = c.id;
  QObject* context = connections_.get();
  switch (c.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
      QObject::connect(static_cast<QPushButton*>(widget), &QPushButton::clicked, context, [this, id] { Clicked(id); });
      break;
    case ControlKind::CheckBox:
      // clicked is not emitted by setChecked, so a program change cannot come back as a user
      // action. The new state is stored before Clicked runs the handler.
      QObject::connect(static_cast<QCheckBox*>(widget), &QCheckBox::clicked, context, [this, id](bool checked) {
        UserSetCheck(id, checked);
        Clicked(id);
      });
      break;
    case ControlKind::RadioButton:
      QObject::connect(static_cast<QRadioButton*>(widget), &QRadioButton::clicked, context, [this, id] {
        // A click stores true even if the button was already on. Auto-exclusion is off, so no
        // partner is cleared here; that is left to the handler.
        UserSetCheck(id, true);
        Clicked(id);
      });
      break;
    case ControlKind::Edit:
    case ControlKind::EditRight:
      // textEdited comes from the user only, never from setText.
      QObject::connect(static_cast<QLineEdit*>(widget), &QLineEdit::textEdited, context, [this, id, path = c.path](const QString& text) {
        if (Ended()) return;
        // A path keeps the file system's encoding, because FromQString would turn characters
        // outside Latin-1 into '?' and the file could no longer be found under that name.
        UserSetText(id, path ? PathFromQString(text) : FromQString(text));
        object_.OnNotify(id, Notify::EditChanged);
      });
      break;
    case ControlKind::ComboBox: {
      auto* combo = static_cast<QComboBox*>(widget);
      QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, context, [this, id](const QString& text) {
        if (Ended()) return;
        UserSetText(id, FromQString(text));
        object_.OnNotify(id, Notify::ComboTextChanged);
      });
      // activated comes from the user only (mouse or keys). The edit field shows the chosen item,
      // so the stored text is that item's by the time the handler runs.
      QObject::connect(combo, &QComboBox::activated, context, [this, id](int index) {
        if (Ended()) return;
        UserSetSelection(id, index);
        // The text must be stored along with the index. Otherwise the next SyncWidget would find
        // the old text differing from the edit field and put it back over the chosen item.
        UserSetText(id, ListItem(id, index));
        object_.OnNotify(id, Notify::SelectionChanged);
      });
      break;
    }
    case ControlKind::ListBox: {
      // The selection, not the current row: focus alone moves Qt's current row to the first line.
      // Program changes run with the list's signals blocked, so this is the user's choice.
      auto* list = static_cast<QListWidget*>(widget);
      QObject::connect(list, &QListWidget::itemSelectionChanged, context, [this, id, list] {
        if (Ended()) return;
        // Stores -1 when the user's action leaves no row selected.
        UserSetSelection(id, SelectedRow(list));
        object_.OnNotify(id, Notify::SelectionChanged);
      });
      break;
    }
    case ControlKind::HorizontalSlider:
    case ControlKind::VerticalSlider: {
      auto* slider = static_cast<QSlider*>(widget);
      // Dragging only moves the stored position; letting go notifies. A step by key, wheel or a
      // click on the channel is over at once and notifies straight away.
      QObject::connect(slider, &QSlider::valueChanged, context, [this, id, slider](int value) {
        if (Ended()) return;
        UserSetSliderPos(id, value);
        // Dragging from 10 to 40 stores the positions passed on the way without notifying; the
        // single notification comes from sliderReleased below. Program changes do not arrive here,
        // since SyncWidget blocks the slider's signals.
        if (!slider->isSliderDown()) object_.OnNotify(id, Notify::SliderReleased);
      });
      QObject::connect(slider, &QSlider::sliderReleased, context, [this, id, slider] {
        if (Ended()) return;
        UserSetSliderPos(id, slider->value());
        object_.OnNotify(id, Notify::SliderReleased);
      });
      break;
    }
    default:
      break;
  }
}

// ---- program -> widget --------------------------------------------------------------------------

void QtUi::ControlChanged(int id) {
  // An id that is not in the map is ignored.
  auto it = controls_.find(id);
  if (it != controls_.end()) SyncWidget(id, it->second);
}

// Compares the new items with shownItems, the record of what the widget holds. The caller must
// have blocked the widget's signals, because removing or inserting rows can change the selection.
void QtUi::SyncItems(Control& control, const std::vector<std::string>& items) {
  // Only the changed middle is replaced, so inserting or deleting one line stays cheap.
  std::vector<std::string>& shown = control.shownItems;
  size_t prefix = 0;
  while (prefix < shown.size() && prefix < items.size() && shown[prefix] == items[prefix]) ++prefix;
  // The suffix may use only what the prefix has left. Going from {A, A} to {A}, the prefix is 1
  // and the suffix 0, so one row is removed; counting the A twice would give an insertCount of -1.
  size_t suffix = 0;
  while (suffix < shown.size() - prefix && suffix < items.size() - prefix &&
         shown[shown.size() - 1 - suffix] == items[items.size() - 1 - suffix])
    ++suffix;
  // From {A, B, C, D} to {A, X, C, D} the prefix is 1 and the suffix 2: one row is removed at
  // index 1 and one inserted there.
  const int removeCount = static_cast<int>(shown.size() - prefix - suffix);
  const int insertCount = static_cast<int>(items.size() - prefix - suffix);
  const int at = static_cast<int>(prefix);
  if (auto* list = qobject_cast<QListWidget*>(control.widget)) {
    // takeItem passes ownership to the caller, hence the delete. The index stays the same because
    // the following rows move up.
    for (int i = 0; i < removeCount; ++i) delete list->takeItem(at);
    for (int i = 0; i < insertCount; ++i) list->insertItem(at + i, ToQString(items[prefix + static_cast<size_t>(i)]));
  } else if (auto* combo = qobject_cast<QComboBox*>(control.widget)) {
    for (int i = 0; i < removeCount; ++i) combo->removeItem(at);
    for (int i = 0; i < insertCount; ++i) combo->insertItem(at + i, ToQString(items[prefix + static_cast<size_t>(i)]));
  }
  // Must match the widget exactly after every sync, or the next comparison would edit the wrong
  // rows.
  shown = items;
}

// Copies the stored state of one control into its widget. Most setters run only on a difference,
// so syncing a field the user has just typed in does not move the cursor or redraw it needlessly.
void QtUi::SyncWidget(int id, Control& control) {
  const ControlState& s = State(id);
  QWidget* w = control.widget;
  if (w->isEnabled() != s.enabled) w->setEnabled(s.enabled);
  // isHidden is the control's own flag. isVisible would be false for every control while the
  // window itself is not yet shown, as it is during Build.
  if (w->isHidden() == s.visible) w->setVisible(s.visible);
  const QString text = control.path                        ? PathToQString(s.text)
                       : control.kind == ControlKind::Label ? DisplayToQString(s.text)
                                                            : ToQString(s.text);
  if (IsButton(control.kind)) {
    auto* button = static_cast<QAbstractButton*>(w);
    if (button->text() != text) button->setText(text);
    // A push button whose caption is blanks (a page button with no page to go to) keeps taking
    // clicks, but is drawn flat: an empty raised button reads as a broken control.
    if (auto* push = qobject_cast<QPushButton*>(button)) push->setFlat(text.trimmed().isEmpty());
    if (button->isCheckable() && button->isChecked() != s.checked) {
      const QSignalBlocker block(button);
      button->setChecked(s.checked);
    }
    return;
  }
  switch (control.kind) {
    case ControlKind::Edit:
    case ControlKind::EditRight: {
      auto* edit = static_cast<QLineEdit*>(w);
      if (edit->text() != text) {
        edit->setText(text);
        edit->setCursorPosition(0);  // a new text is shown from its start
      }
      break;
    }
    case ControlKind::EditMultiLine: {
      auto* edit = static_cast<QPlainTextEdit*>(w);
      const QString shown = MultiLineText(s.text);
      if (edit->toPlainText() != shown) edit->setPlainText(shown);
      break;
    }
    case ControlKind::Label: {
      auto* label = static_cast<QLabel*>(w);
      const QString shown = StaticTextForDisplay(s.text);
      if (label->text() != shown) label->setText(shown);
      break;
    }
    case ControlKind::GroupBox: {
      auto* group = static_cast<QGroupBox*>(w);
      if (group->title() != text) group->setTitle(text);
      break;
    }
    case ControlKind::ListBox: {
      auto* list = static_cast<QListWidget*>(w);
      // Set before SyncItems, since deleting the selected row would otherwise be reported as the
      // user's choice. The model's own signals still run, so the view is redrawn.
      const QSignalBlocker block(list);
      SyncItems(control, s.items);
      // A stored selection outside the list, such as 5 with three items, counts as none.
      const int row = s.selection >= 0 && s.selection < list->count() ? s.selection : -1;
      if (SelectedRow(list) != row) list->setCurrentRow(row);
      break;
    }
    case ControlKind::ComboBox: {
      auto* combo = static_cast<QComboBox*>(w);
      const QSignalBlocker block(combo);
      // The edit field is an object of its own, which the blocker on the combo box does not cover.
      const QSignalBlocker blockEdit(combo->lineEdit());
      SyncItems(control, s.items);
      const int index = s.selection >= 0 && s.selection < combo->count() ? s.selection : -1;
      // The index goes first because setCurrentIndex overwrites the edit field with the item's
      // text, or empties it for -1. The stored text is applied afterwards, so a typed value that
      // matches no item survives.
      if (combo->currentIndex() != index) combo->setCurrentIndex(index);
      if (combo->currentText() != text) combo->setEditText(text);
      break;
    }
    case ControlKind::ProgressBar: {
      auto* bar = static_cast<QProgressBar*>(w);
      // An empty range would turn the bar into a busy indicator.
      const int low = std::min(s.rangeLow, s.rangeHigh);
      // A reversed range of 100 and 0 becomes 0..100, and an empty one of 0 and 0 becomes 0..1.
      const int high = std::max({s.rangeLow, s.rangeHigh, low + 1});
      if (bar->minimum() != low || bar->maximum() != high) bar->setRange(low, high);
      // QProgressBar ignores a value outside its range, so 120 in 0..100 is clamped and shown as
      // 100 instead of leaving the old value.
      if (bar->value() != s.position) bar->setValue(std::clamp(s.position, low, high));
      break;
    }
    case ControlKind::HorizontalSlider:
    case ControlKind::VerticalSlider: {
      auto* slider = static_cast<QSlider*>(w);
      const QSignalBlocker block(slider);
      const int high = std::max(s.rangeLow, s.rangeHigh);
      // The range is set before the position: with an old range of 0..10, a new position of 50
      // would be cut to 10.
      if (slider->minimum() != s.rangeLow || slider->maximum() != high) {
        slider->setRange(s.rangeLow, high);
        // A fifth of the range per page: 20 for 0..100. A range of 0..3 would give 0, so the step
        // is at least 1.
        slider->setPageStep(std::max(1, (high - s.rangeLow) / 5));
      }
      if (slider->value() != s.position) slider->setValue(s.position);
      break;
    }
    case ControlKind::Frame:
      // A frame's picture is not in the store; the queued repaint fetches it again through Paint
      // and OnPaint.
      w->update();
      break;
    default:
      break;
  }
}

// Id 0 stands for the dialog itself. Outside a paint handler the repaint is immediate, so progress
// drawn by a long-running handler appears without a return to the event loop.
void QtUi::Repaint(int id) {
  QWidget* widget = id == 0 ? window_.get() : Widget(id);
  if (!widget) return;
  // Inside a paint handler Qt cannot paint again at once; the repaint follows right after.
  if (painting_ > 0) widget->update();
  else widget->repaint();
}

void QtUi::FocusChanged(int id) {
  QWidget* widget = Widget(id);
  if (!widget) return;
  widget->setFocus(Qt::OtherFocusReason);
  // The whole text is selected so that typing replaces it; setFocus with this reason does not
  // select it.
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
}

// Gives the size in pixels, the same as Paint uses for the canvas, or 0 by 0 for an unknown id.
void QtUi::FrameSize(int controlId, int& width, int& height) const {
  QWidget* widget = Widget(controlId);
  width = widget ? widget->width() : 0;
  height = widget ? widget->height() : 0;
}

// ---- user -> program ----------------------------------------------------------------------------

void QtUi::Clicked(int id) {
  if (Ended()) return;
  if (id == kIdOk) {
    // OnOK may end the dialog itself with another result; the second test keeps that result. When
    // it returns false the dialog stays open.
    if (object_.OnOK() && !Ended()) EndDialog(kIdOk);
    return;
  }
  if (id == kIdCancel) {
    Cancel();
    return;
  }
  object_.OnNotify(id, Notify::Clicked);
}

// OnCancel cannot refuse: the dialog closes after it in any case, with kIdCancel unless the
// handler has already ended it with a result of its own.
void QtUi::Cancel() {
  if (Ended()) return;
  object_.OnCancel();
  if (!Ended()) EndDialog(kIdCancel);
}

// Draws one paint event for a frame, or for the dialog itself when id is 0. The dialog object
// draws on the canvas, and the image is copied to the widget in one step at the end.
void QtUi::Paint(QWidget* widget, int id, QPaintEvent* event) {
  ImageCanvas canvas(widget->size(), event->rect(), widget->palette().color(QPalette::Window));
  if (id != 0) {
    // The frame first, so that the dialog object may paint over every pixel of its area.
    const int w = widget->width(), h = widget->height();
    canvas.SetPen(1, ToRgb(widget->palette().color(QPalette::Dark)));
    canvas.MoveTo(0, 0);
    // The last column and row are w - 1 and h - 1: a frame 200 px wide is outlined from 0 to 199.
    canvas.LineTo(w - 1, 0);
    canvas.LineTo(w - 1, h - 1);
    canvas.LineTo(0, h - 1);
    canvas.LineTo(0, 0);
    canvas.ResetState();
  }
  // Repaint reads this. A counter rather than a flag, so that a paint running inside another one
  // leaves the outer one still marked when it finishes.
  ++painting_;
  object_.OnPaint(id, canvas);
  --painting_;
  if (canvas.Painted()) {
    QPainter painter(widget);
    painter.drawImage(canvas.region().topLeft(), canvas.image());
  }
}

// ---- running ----------------------------------------------------------------------------------

int QtUi::Exec() {
  // OnInitDialog may have ended the dialog in the constructor; the window is then never opened and
  // that result is returned.
  if (!Ended()) window_->exec();
  if (!Ended()) {  // closed in a way that bypassed the handlers
    MarkEnded(kIdCancel);
  }
  return Result();
}

void QtUi::Show() {
  if (!Ended()) window_->show();
}

// done leaves the modal loop in Exec and hides the window; the widgets live on until this object
// is destroyed.
void QtUi::CloseWindow(int result) { window_->done(result); }

// ---- modal services ---------------------------------------------------------------------------

void QtUi::MessageBox(const std::string& text) {
  if (options_.messageBoxOverride) {
    options_.messageBoxOverride(text);
    return;
  }
  QMessageBox box(window_.get());
  box.setWindowTitle(ToQString(Caption()));
  box.setTextFormat(Qt::PlainText);  // texts such as "<none>" stay as they are
  box.setText(DisplayToQString(text));
  box.setStandardButtons(QMessageBox::Ok);
  box.setDefaultButton(QMessageBox::Ok);
  box.exec();
}

bool QtUi::YesNoBox(const std::string& text, const std::string& caption) {
  // The callback gets the question only, not the caption.
  if (options_.yesNoOverride) return options_.yesNoOverride(text);
  QMessageBox box(window_.get());
  box.setWindowTitle(ToQString(caption.empty() ? Caption() : caption));
  box.setTextFormat(Qt::PlainText);
  box.setText(DisplayToQString(text));
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  box.setDefaultButton(QMessageBox::Yes);
  // Closing the box in any other way than with Yes counts as No.
  return box.exec() == QMessageBox::Yes;
}

// Shared by opening and saving. The override replaces only the box: its path goes through the same
// steps below as one chosen by the user.
std::optional<FileChoice> QtUi::FileDialog(bool save, const std::string& filter, const std::string& proposedName) {
  std::optional<std::string> chosen;
  if (options_.fileDialogOverride) {
    chosen = options_.fileDialogOverride(filter);
  } else {
    QFileDialog box(window_.get(), save ? QStringLiteral("Save As") : QStringLiteral("Open"));
    box.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    box.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    box.setOption(QFileDialog::DontUseNativeDialog, !options_.nativeFileDialogs);
    QStringList filters;
    for (const std::string& f : QtNameFilters(filter)) filters << ToQString(f);
    if (!filters.isEmpty()) box.setNameFilters(filters);
    // Set before selectFile, so that a proposed name without a directory refers to the working
    // directory.
    box.setDirectory(QDir::currentPath());
    if (!proposedName.empty()) box.selectFile(PathToQString(proposedName));
    if (box.exec() == QDialog::Accepted && !box.selectedFiles().isEmpty())
      chosen = PathFromQString(box.selectedFiles().constFirst());
  }
  // An empty path is treated like Cancel, and the working directory stays as it was.
  if (!chosen || chosen->empty()) return std::nullopt;
  namespace fs = std::filesystem;
  std::error_code ec;
  // Made absolute before the directory changes, or a relative path would point elsewhere
  // afterwards. From /work, "out/a.txt" becomes /work/out/a.txt and the working directory
  // /work/out. The error_code overloads keep a failed directory change from throwing; the choice
  // is still returned.
  fs::path path = fs::absolute(fs::path(*chosen), ec);
  if (ec) path = fs::path(*chosen);
  // The working directory follows the chosen file, as the programs' relative outputs expect.
  fs::current_path(path.parent_path(), ec);
  const std::string full = path.string();
  return FileChoice{full, FileNamePart(full)};
}

std::optional<FileChoice> QtUi::OpenFileDialog(const std::string& filter, const std::string& proposedName) {
  return FileDialog(false, filter, proposedName);
}

std::optional<FileChoice> QtUi::SaveFileDialog(const std::string& filter, const std::string& proposedName) {
  return FileDialog(true, filter, proposedName);
}

std::optional<Rgb> QtUi::ColourDialog(Rgb initial) {
  QColorDialog::ColorDialogOptions flags;
  if (!options_.nativeFileDialogs) flags |= QColorDialog::DontUseNativeDialog;
  const QColor colour = QColorDialog::getColor(QColor(initial.r, initial.g, initial.b), window_.get(),
                                               QStringLiteral("Color"), flags);
  // getColor returns an invalid colour when the user cancels.
  if (!colour.isValid()) return std::nullopt;
  return ToRgb(colour);
}

// The child gets the same options, so overrides also answer boxes opened from a sub-dialog. It is
// a local object and its window goes away before this call returns, ahead of the owner's.
int QtUi::RunModal(DialogObject& dialog) {
  QtUi child(dialog, options_, window_.get());
  return child.Exec();
}

// An empty text adds a separator. The menu is created on first use and belongs to the window.
void QtUi::AppendSystemMenuItem(const std::string& text, int command) {
  if (!systemMenu_) systemMenu_ = new QMenu(window_.get());
  if (text.empty()) {
    systemMenu_->addSeparator();
    return;
  }
  QAction* action = systemMenu_->addAction(ToQString(text));
  QObject::connect(action, &QAction::triggered, connections_.get(), [this, command] {
    if (!Ended()) object_.OnSysCommand(command);
  });
}

}  // namespace platform::qt
