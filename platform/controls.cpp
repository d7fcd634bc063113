#include "platform/controls.h"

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

namespace {

// The classic fonts' stand-ins: "System" was a narrow bold face, "MS Sans Serif" a
// small sans; both are looked up by pixel height, never scaled to the screen.
QFont QtFont(const TFont& font) {
  QFont f(font.Name == "System" ? "Liberation Sans Narrow" : "Liberation Sans");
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
  bool alignClient = false;

 protected:
  void keyPressEvent(QKeyEvent* e) override { e->accept(); }
  void keyReleaseEvent(QKeyEvent* e) override { e->accept(); }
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
    if (!e->isAutoRepeat()) click();
  }
};

}  // namespace

// TControl

TControl::TControl(TWinControl* parent) : parent_(parent) {
  if (parent_) parent_->Adopt(this);
}

// A child's widget belongs to its parent's; only a window deletes its own, and with it
// every child's.
TControl::~TControl() {
  if (!parent_) delete widget_;
}

QWidget* TControl::Handle() const {
  Realize();
  return widget_;
}

void TControl::Realize() const {
  if (widget_) return;
  auto* self = const_cast<TControl*>(this);
  widget_ = self->CreateWidget(parent_->Handle());
  widget_->setGeometry(left_, top_, std::max(width_, 0), std::max(height_, 0));
  ApplyFont();
  self->ApplyState();
  widget_->setVisible(visible_);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (widget_) widget_->setGeometry(left, top, std::max(width, 0), std::max(height, 0));
}

void TControl::SetVisible(bool visible) {
  visible_ = visible;
  if (widget_) widget_->setVisible(visible);
}

void TControl::SetTabOrder(int order) {
  tabOrder_ = order;
}

void TControl::SetFont(const TFont& font) {
  font_ = font;
  ApplyFont();
}

void TControl::ApplyFont() const {
  if (!widget_ || !font_) return;
  widget_->setFont(QtFont(*font_));
  QPalette palette = widget_->palette();
  palette.setColor(QPalette::WindowText, ToQRgb(font_->Color));
  palette.setColor(QPalette::ButtonText, ToQRgb(font_->Color));
  palette.setColor(QPalette::Text, ToQRgb(font_->Color));
  widget_->setPalette(palette);
}

// TWinControl

void TWinControl::ApplyTabOrder() {
  std::vector<TControl*> stops;
  std::copy_if(children_.begin(), children_.end(), std::back_inserter(stops),
               [](TControl* c) { return c->TabOrder() >= 0 && c->widget_; });
  std::stable_sort(stops.begin(), stops.end(),
                   [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
  for (std::size_t i = 1; i < stops.size(); ++i) {
    QWidget::setTabOrder(stops[i - 1]->widget_, stops[i]->widget_);
  }
  for (TControl* child : children_) {
    if (auto* container = dynamic_cast<TWinControl*>(child)) container->ApplyTabOrder();
  }
}

// Inside a visible child every control gets its widget, hidden or not, so that showing
// one later needs nothing more.
void TWinControl::RealizeVisibleControls() {
  for (TControl* child : children_) {
    if (!child->Visible()) continue;
    child->Realize();
    if (auto* container = dynamic_cast<TWinControl*>(child)) container->RealizeAllControls();
  }
}

void TWinControl::RealizeAllControls() {
  for (TControl* child : children_) {
    child->Realize();
    if (auto* container = dynamic_cast<TWinControl*>(child)) container->RealizeAllControls();
  }
}

// TPanel

QWidget* TPanel::CreateWidget(QWidget* parent) {
  auto* panel = new PanelWidget(parent);
  panel->setAutoFillBackground(true);
  return panel;
}

void TPanel::ApplyState() {
  auto* panel = static_cast<PanelWidget*>(widget_);
  panel->alignClient = align_ == alClient;
  if (panel->alignClient) {
    panel->parentWidget()->installEventFilter(panel);
    panel->setGeometry(panel->parentWidget()->rect());
  }
  panel->setFrameStyle(bevel_ == bvRaised ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame);
  panel->setLineWidth(bevelWidth_);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, ToQRgb(color_));
  palette.setColor(QPalette::Button, ToQRgb(color_));
  panel->setPalette(palette);
}

void TPanel::SetAlign(TAlign align) {
  align_ = align;
  if (widget_) ApplyState();
}

void TPanel::SetBevel(TBevelCut outer, int width) {
  bevel_ = outer;
  bevelWidth_ = width;
  if (widget_) ApplyState();
}

void TPanel::SetColor(TColor color) {
  color_ = color;
  if (widget_) ApplyState();
}

// TButton

QWidget* TButton::CreateWidget(QWidget* parent) {
  auto* button = new PushButtonWidget(caption_, parent);
  QObject::connect(button, &QPushButton::clicked, [this] { RaiseEvent(OnClick, this); });
  return button;
}

void TButton::SetCaption(const QString& caption) {
  caption_ = caption;
  if (widget_) static_cast<QPushButton*>(widget_)->setText(caption);
}

void TButton::Click() {
  static_cast<QPushButton*>(Handle())->click();
}

// TCheckBox

QWidget* TCheckBox::CreateWidget(QWidget* parent) {
  auto* box = new QCheckBox(caption_, parent);
  box->setChecked(checked_);
  QObject::connect(box, &QCheckBox::toggled, [this](bool checked) {
    checked_ = checked;
    Clicked();
  });
  return box;
}

void TCheckBox::SetCaption(const QString& caption) {
  caption_ = caption;
  if (widget_) static_cast<QCheckBox*>(widget_)->setText(caption);
}

void TCheckBox::SetChecked(bool checked) {
  if (checked == checked_) return;
  if (widget_) return static_cast<QCheckBox*>(widget_)->setChecked(checked);
  checked_ = checked;
  Clicked();
}

void TCheckBox::Clicked() {
  RaiseEvent(OnClick, this);
}

// TComboBox

QWidget* TComboBox::CreateWidget(QWidget* parent) {
  combo_ = new QComboBox(parent);
  combo_->setEditable(true);
  combo_->setInsertPolicy(QComboBox::NoInsert);
  combo_->addItems(items_);
  combo_->setMaxVisibleItems(std::max(int(items_.size()), 1));
  combo_->setCurrentIndex(itemIndex_);
  const auto changed = [this] { RaiseEvent(OnChange, this); };
  QObject::connect(combo_, &QComboBox::activated, changed);
  QObject::connect(combo_->lineEdit(), &QLineEdit::textEdited, [this, changed] {
    ClearSelectionKeepingText();
    changed();
  });
  return combo_;
}

// An edit of the text leaves no entry selected, as on the old platform; Qt keeps the
// entry, and would empty the field on dropping it, so the field is put back as it was.
void TComboBox::ClearSelectionKeepingText() {
  if (combo_->currentIndex() < 0) return;
  QLineEdit* edit = combo_->lineEdit();
  const QString text = edit->text();
  const int cursor = edit->cursorPosition();
  const int selectionStart = edit->selectionStart();
  const int selectionLength = edit->selectedText().size();
  {
    const QSignalBlocker quiet(combo_);
    combo_->setCurrentIndex(-1);
  }
  edit->setText(text);
  if (selectionStart >= 0) {
    edit->setSelection(selectionStart, selectionLength);
  } else {
    edit->setCursorPosition(cursor);
  }
}

void TComboBox::SetItems(const QStringList& items) {
  items_ = items;
  itemIndex_ = -1;
  if (!combo_) return;
  const QSignalBlocker quiet(combo_);
  combo_->clear();
  combo_->addItems(items);
  combo_->setMaxVisibleItems(std::max(int(items.size()), 1));
  combo_->setCurrentIndex(-1);
}

int TComboBox::ItemIndex() const {
  return combo_ ? combo_->currentIndex() : itemIndex_;
}

void TComboBox::SetItemIndex(int index) {
  itemIndex_ = index >= 0 && index < items_.size() ? index : -1;
  if (!combo_) return;
  const QSignalBlocker quiet(combo_);
  combo_->setCurrentIndex(itemIndex_);
}

// TLabel

QWidget* TLabel::CreateWidget(QWidget* parent) {
  return new QLabel(caption_, parent);
}

void TLabel::SetCaption(const QString& caption) {
  caption_ = caption;
  if (widget_) static_cast<QLabel*>(widget_)->setText(caption);
  FitText();
}

void TLabel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  FitText();
}

// Measuring the text loads the font, so it waits for the widget.
void TLabel::FitText() {
  if (!widget_) return;
  auto* label = static_cast<QLabel*>(widget_);
  const QSize text = label->sizeHint();
  const int middle = Left() + Width() / 2;
  const int left = alignment_ == taCenter ? middle - text.width() / 2 : Left();
  label->setGeometry(left, Top(), text.width(), std::max(Height(), text.height()));
}

// TIcon, TImage

TIcon TIcon::FromFile(const QString& path) {
  TIcon icon;
  icon.image_ = QImage(path).convertToFormat(QImage::Format_ARGB32);
  return icon;
}

TImage::TImage(int left, int top, int width, int height)
    : left_(left), top_(top), width_(width), height_(height) {}

void TImage::SetBitmap(const TBitmap& bitmap) {
  picture_.Bitmap = bitmap;
  picture_.Icon = TIcon();
  Fit(bitmap.Width(), bitmap.Height());
}

void TImage::SetIcon(const TIcon& icon) {
  picture_.Icon = icon;
  picture_.Bitmap = TBitmap();
  Fit(icon.Image().width(), icon.Image().height());
}

void TImage::Fit(int width, int height) {
  if (!AutoSize || width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
}

// TTimer

TTimer::TTimer() : timer_(std::make_unique<QTimer>()) {
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { RaiseEvent(OnTimer, this); });
  Restart();
}

TTimer::~TTimer() = default;

void TTimer::SetInterval(int milliseconds) {
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  Restart();
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Restart();
}

// A change of interval or a fresh enable starts a whole period anew.
void TTimer::Restart() {
  timer_->stop();
  if (enabled_ && interval_ > 0) timer_->start(interval_);
}
