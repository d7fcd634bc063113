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

}  // namespace

// TControl

TControl::TControl(TWinControl* parent, QWidget* widget) : widget_(widget), parent_(parent) {
  if (parent_) parent_->Adopt(this);
}

// A child's widget belongs to its parent's; only a window deletes its own, and with it
// every child's.
TControl::~TControl() {
  if (!parent_) delete widget_;
}

void TControl::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  widget_->setGeometry(left, top, std::max(width, 0), std::max(height, 0));
}

void TControl::SetVisible(bool visible) {
  visible_ = visible;
  widget_->setVisible(visible);
}

void TControl::SetTabOrder(int order) {
  tabOrder_ = order;
}

void TControl::SetFont(const TFont& font) {
  widget_->setFont(QtFont(font));
  QPalette palette = widget_->palette();
  palette.setColor(QPalette::WindowText, ToQRgb(font.Color));
  palette.setColor(QPalette::ButtonText, ToQRgb(font.Color));
  palette.setColor(QPalette::Text, ToQRgb(font.Color));
  widget_->setPalette(palette);
}

void TWinControl::ApplyTabOrder() {
  std::vector<TControl*> stops;
  std::copy_if(children_.begin(), children_.end(), std::back_inserter(stops),
               [](TControl* c) { return c->TabOrder() >= 0; });
  std::stable_sort(stops.begin(), stops.end(),
                   [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
  for (std::size_t i = 1; i < stops.size(); ++i) {
    QWidget::setTabOrder(stops[i - 1]->Handle(), stops[i]->Handle());
  }
  for (TControl* child : children_) {
    if (auto* container = dynamic_cast<TWinControl*>(child)) container->ApplyTabOrder();
  }
}

// TPanel

TPanel::TPanel(TWinControl* parent) : TWinControl(parent, new PanelWidget(parent->Handle())) {
  widget_->setAutoFillBackground(true);
}

void TPanel::SetAlign(TAlign align) {
  auto* panel = static_cast<PanelWidget*>(widget_);
  panel->alignClient = align == alClient;
  if (panel->alignClient) {
    panel->parentWidget()->installEventFilter(panel);
    panel->setGeometry(panel->parentWidget()->rect());
  }
}

void TPanel::SetBevel(TBevelCut outer, int width) {
  auto* frame = static_cast<QFrame*>(widget_);
  frame->setFrameStyle(outer == bvRaised ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame);
  frame->setLineWidth(width);
}

void TPanel::SetColor(TColor color) {
  QPalette palette = widget_->palette();
  palette.setColor(QPalette::Window, ToQRgb(color));
  palette.setColor(QPalette::Button, ToQRgb(color));
  widget_->setPalette(palette);
}

// TButton

TButton::TButton(TWinControl* parent) : TControl(parent, new QPushButton(parent->Handle())) {
  QObject::connect(static_cast<QPushButton*>(widget_), &QPushButton::clicked, [this] {
    Application.Dispatch([this] {
      if (OnClick) OnClick(this);
    });
  });
}

// "&&" shows one ampersand and makes no accelerator, as on the old platform.
void TButton::SetCaption(const QString& caption) {
  static_cast<QPushButton*>(widget_)->setText(caption);
}

QString TButton::Caption() const {
  return static_cast<QPushButton*>(widget_)->text();
}

void TButton::Click() {
  static_cast<QPushButton*>(widget_)->click();
}

// TCheckBox

TCheckBox::TCheckBox(TWinControl* parent) : TControl(parent, new QCheckBox(parent->Handle())) {
  QObject::connect(static_cast<QCheckBox*>(widget_), &QCheckBox::toggled, [this] {
    Application.Dispatch([this] {
      if (OnClick) OnClick(this);
    });
  });
}

void TCheckBox::SetCaption(const QString& caption) {
  static_cast<QCheckBox*>(widget_)->setText(caption);
}

QString TCheckBox::Caption() const {
  return static_cast<QCheckBox*>(widget_)->text();
}

bool TCheckBox::Checked() const {
  return static_cast<QCheckBox*>(widget_)->isChecked();
}

void TCheckBox::SetChecked(bool checked) {
  static_cast<QCheckBox*>(widget_)->setChecked(checked);
}

// TComboBox

TComboBox::TComboBox(TWinControl* parent)
    : TControl(parent, new QComboBox(parent->Handle())), combo_(static_cast<QComboBox*>(widget_)) {
  combo_->setEditable(true);
  combo_->setInsertPolicy(QComboBox::NoInsert);
  const auto changed = [this] {
    Application.Dispatch([this] {
      if (OnChange) OnChange(this);
    });
  };
  QObject::connect(combo_, &QComboBox::activated, changed);
  QObject::connect(combo_->lineEdit(), &QLineEdit::textEdited, changed);
}

void TComboBox::SetItems(const QStringList& items) {
  const QSignalBlocker quiet(combo_);
  combo_->clear();
  combo_->addItems(items);
  combo_->setMaxVisibleItems(std::max(int(items.size()), 1));
  combo_->setCurrentIndex(-1);
}

QStringList TComboBox::Items() const {
  QStringList items;
  for (int i = 0; i < combo_->count(); ++i) items << combo_->itemText(i);
  return items;
}

int TComboBox::ItemIndex() const {
  return combo_->currentIndex();
}

void TComboBox::SetItemIndex(int index) {
  const QSignalBlocker quiet(combo_);
  combo_->setCurrentIndex(index >= 0 && index < combo_->count() ? index : -1);
}

QString TComboBox::Text() const {
  return combo_->currentText();
}

// TLabel

TLabel::TLabel(TWinControl* parent) : TControl(parent, new QLabel(parent->Handle())) {}

void TLabel::SetCaption(const QString& caption) {
  static_cast<QLabel*>(widget_)->setText(caption);
  FitText();
}

QString TLabel::Caption() const {
  return static_cast<QLabel*>(widget_)->text();
}

void TLabel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  FitText();
}

void TLabel::FitText() {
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
  QObject::connect(timer_.get(), &QTimer::timeout, [this] {
    Application.Dispatch([this] {
      if (OnTimer) OnTimer(this);
    });
  });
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
