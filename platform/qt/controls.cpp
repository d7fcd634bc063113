// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "platform/controls.h"

#include "platform/backend.h"
#include "platform/qt/qt_handles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

struct TNativeTimer {
  QTimer Timer;
};

namespace {

// The cast is unchecked: Widget must be the class CreateWidget made for this control, or a base of
// it.
template <typename Widget>
Widget* As(const TNativeControl* native) {
  return static_cast<Widget*>(native->Widget);
}

// Texts at the interface are UTF-8.
QString QtText(const std::string& text) {
  return QString::fromStdString(text);
}

QStringList QtTexts(const std::vector<std::string>& texts) {
  QStringList list;
  for (const std::string& text : texts) list << QtText(text);
  return list;
}

// The classic fonts' stand-ins: "System" was a narrow bold face, "MS Sans Serif" a
// small sans; both are looked up by pixel height, never scaled to the screen.
QFont QtFont(const TFont& font) {
  QFont f(font.Name == "System" ? "Liberation Sans Narrow" : "Liberation Sans");
  // The sign of Height is dropped: -11 and 11 both give 11 pixels.
  f.setPixelSize(std::abs(font.Height));
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

// Keeps the mouse and keys its children leave from reaching the window behind.
class PanelWidget : public QFrame {
 public:
  explicit PanelWidget(QWidget* parent) : QFrame(parent) {
    setAttribute(Qt::WA_NoMousePropagation);
  }
  // Set by ApplyState; while true, the panel fills its parent and follows each resize.
  bool alignClient = false;

 protected:
  void keyPressEvent(QKeyEvent* e) override { e->accept(); }
  void keyReleaseEvent(QKeyEvent* e) override { e->accept(); }
  // Sees the parent's events once ApplyState has installed it there. Returning false lets the
  // parent handle its own resize too.
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (alignClient && watched == parentWidget() && e->type() == QEvent::Resize) {
      setGeometry(parentWidget()->rect());
    }
    return false;
  }
};

// Return and Enter click a button that holds the focus, as Space does: so did the old
// platform's push buttons, where Qt's do it only in a dialog.
class PushButtonWidget : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) {
      return QPushButton::keyPressEvent(e);
    }
    // Holding the key down clicks once; the repeats are swallowed here.
    if (!e->isAutoRepeat()) click();
  }
};

// An edit of the text leaves no entry selected, as on the old platform; Qt keeps the
// entry, and would empty the field on dropping it, so the field is put back as it was.
void ClearSelectionKeepingText(QComboBox* combo) {
  if (combo->currentIndex() < 0) return;
  QLineEdit* edit = combo->lineEdit();
  // Text, cursor and selection are read first, because setting the index to -1 empties the field.
  const QString text = edit->text();
  const int cursor = edit->cursorPosition();
  const int selectionStart = edit->selectionStart();
  const int selectionLength = edit->selectedText().size();
  {
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(-1);
  }
  // setText emits textChanged but not textEdited, so the handler that called this function isn't
  // entered again.
  edit->setText(text);
  // selectionStart is -1 when nothing is selected. Restoring a selection places the cursor too, so
  // the saved position is needed just in the other case.
  if (selectionStart >= 0) {
    edit->setSelection(selectionStart, selectionLength);
  } else {
    edit->setCursorPosition(cursor);
  }
}

}  // namespace

// TControl

TControl::TControl(TWinControl* parent) : parent_(parent) {
  if (parent_) parent_->Adopt(this);
}

// A child's widget belongs to its parent's; only a window deletes its own, and with it
// every child's.
TControl::~TControl() {
  if (!parent_ && native_) delete native_->Widget;
  delete native_;
}

void TControl::Realize() const {
  TControl* self = MakeWidget();
  if (!self) return;
  // A negative width or height counts as 0.
  native_->Widget->setGeometry(left_, top_, std::max(width_, 0), std::max(height_, 0));
  // The font comes before the state: TPanel::ApplyState starts from the palette coloured here and
  // changes just the background roles, so the text colours stay.
  ApplyFont();
  self->ApplyState();
  native_->Widget->setVisible(visible_);
}

void PlaceNative(TNativeControl* control, int left, int top, int width, int height) {
  control->Widget->setGeometry(left, top, width, height);
}

void TControl::SetVisible(bool visible) {
  visible_ = visible;
  if (native_) native_->Widget->setVisible(visible);
}

void TControl::ApplyFont() const {
  if (!native_ || !font_) return;
  QWidget* widget = native_->Widget;
  widget->setFont(QtFont(*font_));
  QPalette palette = widget->palette();
  // Qt draws labels and check boxes with WindowText, push buttons with ButtonText and edit fields
  // with Text, so one font colour goes to all three.
  palette.setColor(QPalette::WindowText, QColor::fromRgb(PixelOf(ColorToRGB(font_->Color))));
  palette.setColor(QPalette::ButtonText, QColor::fromRgb(PixelOf(ColorToRGB(font_->Color))));
  palette.setColor(QPalette::Text, QColor::fromRgb(PixelOf(ColorToRGB(font_->Color))));
  widget->setPalette(palette);
}

// TWinControl

void FocusNative(TNativeControl* control) {
  control->Widget->setFocus(Qt::OtherFocusReason);
}

// Links neighbours in order: stops a, b, c give a to b, then b to c. An empty list or a single
// stop changes nothing. The widgets must share one window.
void TWinControl::ChainTabStops(const std::vector<TNativeControl*>& stops) {
  for (std::size_t i = 1; i < stops.size(); ++i) {
    QWidget::setTabOrder(stops[i - 1]->Widget, stops[i]->Widget);
  }
}

// TPanel

TNativeControl* TPanel::CreateWidget(TNativeControl* parent) {
  auto* panel = new PanelWidget(parent->Widget);
  // Without this a child widget lets its parent's background through, and the panel's colour would
  // not show.
  panel->setAutoFillBackground(true);
  return new TNativeControl{panel};
}

void TPanel::ApplyState() {
  auto* panel = As<PanelWidget>(native_);
  panel->alignClient = align_ == alClient;
  if (panel->alignClient) {
    // Qt moves a filter installed twice instead of doubling it, so repeated calls are harmless. If
    // the alignment changes later, the filter stays but does nothing.
    panel->parentWidget()->installEventFilter(panel);
    panel->setGeometry(panel->parentWidget()->rect());
  }
  panel->setFrameStyle(bevel_ == bvRaised ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame);
  panel->setLineWidth(bevelWidth_);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, QColor::fromRgb(PixelOf(ColorToRGB(color_))));
  palette.setColor(QPalette::Button, QColor::fromRgb(PixelOf(ColorToRGB(color_))));
  panel->setPalette(palette);
}

// TButton

TNativeControl* TButton::CreateWidget(TNativeControl* parent) {
  auto* button = new PushButtonWidget(QtText(caption_), parent->Widget);
  // The connection lasts as long as the button, so the TButton must still exist whenever its
  // widget can be clicked.
  QObject::connect(button, &QPushButton::clicked, [this] { RaiseEvent(OnClick, this); });
  return new TNativeControl{button};
}

void TButton::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (native_) As<QPushButton>(native_)->setText(QtText(caption));
}

void TButton::Click() {
  As<QPushButton>(Handle())->click();
}

// TCheckBox

TNativeControl* TCheckBox::CreateWidget(TNativeControl* parent) {
  auto* box = new QCheckBox(QtText(caption_), parent->Widget);
  // Set before connecting, so the initial state raises no click.
  box->setChecked(checked_);
  QObject::connect(box, &QCheckBox::toggled, [this](bool checked) {
    checked_ = checked;
    Clicked();
  });
  return new TNativeControl{box};
}

void TCheckBox::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (native_) As<QCheckBox>(native_)->setText(QtText(caption));
}

// Each real change calls Clicked once: with a widget, the toggled handler stores the value and
// calls it; without one, the lines below do.
void TCheckBox::SetChecked(bool checked) {
  if (checked == checked_) return;
  if (native_) return As<QCheckBox>(native_)->setChecked(checked);
  checked_ = checked;
  Clicked();
}

// TComboBox

TNativeControl* TComboBox::CreateWidget(TNativeControl* parent) {
  auto* combo = new QComboBox(parent->Widget);
  combo->setEditable(true);
  // Otherwise Return in the field would add the typed text to the list.
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->addItems(QtTexts(items_));
  combo->setMaxVisibleItems(std::max(int(items_.size()), 1));
  combo->setCurrentIndex(itemIndex_);
  const auto changed = [this] { RaiseEvent(OnChange, this); };
  // Qt emits activated and textEdited for the user's actions, not for setCurrentIndex or setText,
  // so changes made by the program raise no OnChange.
  QObject::connect(combo, &QComboBox::activated, changed);
  QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, [combo, changed] {
    // The selection goes first, so an OnChange handler already finds ItemIndex at -1.
    ClearSelectionKeepingText(combo);
    changed();
  });
  return new TNativeControl{combo};
}

void FillNativeItems(TNativeControl* control, const std::vector<std::string>& items) {
  auto* combo = As<QComboBox>(control);
  const QSignalBlocker quiet(combo);
  combo->clear();
  combo->addItems(QtTexts(items));
  combo->setMaxVisibleItems(std::max(int(items.size()), 1));
  // Qt selects the first entry when an empty list is filled; this takes that back and leaves the
  // field empty.
  combo->setCurrentIndex(-1);
}

int TComboBox::ItemIndex() const {
  // The widget's index counts once it exists, since the user's choices move it without writing
  // itemIndex_.
  return native_ ? As<QComboBox>(native_)->currentIndex() : itemIndex_;
}

void SelectNativeItem(TNativeControl* control, int index) {
  auto* combo = As<QComboBox>(control);
  const QSignalBlocker quiet(combo);
  combo->setCurrentIndex(index);
}

// TLabel

TNativeControl* TLabel::CreateWidget(TNativeControl* parent) {
  return new TNativeControl{new QLabel(QtText(caption_), parent->Widget)};
}

void TLabel::SetCaption(const std::string& caption) {
  caption_ = caption;
  // The widget gets the text before the fitting, as NativeTextSize measures what the label holds.
  if (native_) As<QLabel>(native_)->setText(QtText(caption));
  FitText();
}

// The string is ignored: the size is the widget's own hint, for its present text and font.
TSize NativeTextSize(TNativeControl* control, const std::string&) {
  const QSize text = control->Widget->sizeHint();
  return TSize{text.width(), text.height()};
}

// TTimer

TTimer::TTimer() : timer_(std::make_unique<TNativeTimer>()) {
  // Qt's default coarse timers may be off by five percent of the interval.
  timer_->Timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_->Timer, &QTimer::timeout, [this] { RaiseEvent(OnTimer, this); });
  Restart();
}

// Defined where TNativeTimer is complete, which the unique_ptr needs to delete it.
TTimer::~TTimer() = default;

// A change of interval or a fresh enable starts a whole period anew.
void TTimer::Restart() {
  timer_->Timer.stop();
  // An interval of 0 means stopped here; a QTimer given 0 would fire on every pass of the event
  // loop.
  if (enabled_ && interval_ > 0) timer_->Timer.start(interval_);
}
