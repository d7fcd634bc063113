#include "platform/form.h"

#include "platform/first_paint.h"
#include "platform/window_exposures.h"
#include "platform/window_frame.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstring>

namespace {

QSize ScreenSize() {
  return QSize(Screen.Width(), Screen.Height());
}

// No side of the client area the program sees and draws on grows past twice the
// screen's, whatever asks for more (a settings file, the window manager, the user): the
// surface behind it would otherwise take gigabytes, and the animation's 16-bit
// coordinates would overflow.
QSize BoundedClientSize(int width, int height) {
  const QSize screen = ScreenSize();
  return QSize(std::clamp(width, 1, std::max(2 * screen.width(), 1)),
               std::clamp(height, 1, std::max(2 * screen.height(), 1)));
}

QSize BoundedClientSize(const QSize& size) {
  return BoundedClientSize(size.width(), size.height());
}

bool OnAnyScreen(const QRect& frame) {
  const std::vector<TRect> monitors = Screen.Monitors();
  return std::any_of(monitors.begin(), monitors.end(), [&](const TRect& m) {
    return QRect(QPoint(m.Left, m.Top), QPoint(m.Right - 1, m.Bottom - 1)).intersects(frame);
  });
}

}  // namespace

class FormWidget : public QWidget {
 public:
  explicit FormWidget(TForm* form) : form_(form) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    surface_ = QImage(1, 1, QImage::Format_RGB32);
    surface_.fill(Qt::black);
    WatchExposures(this, [this](const QRect& r) {
      exposed_ += r;
      update(r);
    });
  }
  ~FormWidget() override { StopWatchingExposures(this); }

  QImage surface_;
  QSize clientSize_{-1, -1};  // the bounded size OnResize last heard of
  bool paintPending_ = true;
  QRegion exposed_;  // shown again by the window system since the last paint
  bool painting_ = false;
  bool leftPressed_ = false;

  // Keeps the surface the client's bounded size, content kept, new parts black, and
  // raises OnResize once for each change, whichever way it came. A window larger than
  // the bound shows the surface in its top left corner.
  void SyncClientSize() {
    const QSize bounded = BoundedClientSize(size());
    if (bounded == clientSize_) return;
    clientSize_ = bounded;
    QImage grown(bounded, QImage::Format_RGB32);
    grown.fill(Qt::black);
    {
      QPainter p(&grown);
      p.drawImage(0, 0, surface_);
    }
    surface_ = grown;
    AttachCanvas();
    paintPending_ = true;
    RaiseEvent(form_->OnResize, form_);
  }

  void AttachCanvas() {
    form_->canvas_.Attach(&surface_, [this](const QRect& r) { SurfaceChanged(r); });
  }

  void SurfaceChanged(const QRect& r) {
    if (!painting_) update(r);
  }

  void RunOnPaint() {
    painting_ = true;
    RaiseEvent(form_->OnPaint, form_);
    painting_ = false;
  }

  // As the old platform's paint message clipped all drawing to the part it repainted,
  // OnPaint draws on a copy of the surface, and only the exposed part of it is kept.
  void PaintExposed() {
    const QRegion exposed = exposed_ & QRegion(surface_.rect());
    exposed_ = QRegion();
    QImage drawn = surface_;
    form_->canvas_.Attach(&drawn);
    RunOnPaint();
    AttachCanvas();
    uchar* to = surface_.bits();
    const uchar* from = drawn.constBits();
    const qsizetype stride = surface_.bytesPerLine();
    for (const QRect& r : exposed) {
      const std::size_t rowBytes = std::size_t(r.width()) * sizeof(QRgb);
      for (int y = r.top(); y <= r.bottom(); ++y) {
        const qsizetype at = y * stride + r.left() * qsizetype(sizeof(QRgb));
        std::memcpy(to + at, from + at, rowBytes);
      }
    }
  }

 protected:
  void resizeEvent(QResizeEvent*) override { SyncClientSize(); }

  void showEvent(QShowEvent*) override { paintPending_ = true; }

  void paintEvent(QPaintEvent* e) override {
    if (paintPending_) {
      paintPending_ = false;
      exposed_ = QRegion();
      RunOnPaint();
    } else if (!exposed_.isEmpty()) {
      PaintExposed();
    }
    if (!CopyToBackingImage(e->region())) {
      // A clip of several rectangles (the frame and the twinkled stars) takes the painter
      // off its plain-copy path onto a multi-threaded blend; one rectangle at a time
      // keeps each copy a blit.
      QPainter p(this);
      for (const QRect& r : e->region()) {
        p.setClipRect(r);
        p.drawImage(r, surface_, r);
      }
    }
    NoteFirstPaint();
  }

  // When the paint goes to the window's own image, its rows are copied straight in: no
  // painter to set up, and no clip to consult.
  bool CopyToBackingImage(const QRegion& region) {
    QPoint offset;
    QPaintDevice* device = redirected(&offset);
    if (!device || device->devType() != QInternal::Image || !offset.isNull()) return false;
    if (sharedPainter()) return false;
    auto* image = static_cast<QImage*>(device);
    // The surface's pixels are opaque, so they are the same words in either format.
    const bool sameWords = image->format() == QImage::Format_RGB32 ||
                           image->format() == QImage::Format_ARGB32_Premultiplied;
    if (!sameWords || image->devicePixelRatio() != 1) return false;
    const QRect bounds = image->rect() & surface_.rect();
    uchar* to = image->bits();
    const qsizetype toStride = image->bytesPerLine();
    const uchar* from = surface_.constBits();
    const qsizetype fromStride = surface_.bytesPerLine();
    for (const QRect& area : region) {
      const QRect r = area & bounds;
      if (r.isEmpty()) continue;
      const qsizetype left = r.left() * qsizetype(sizeof(QRgb));
      const std::size_t rowBytes = std::size_t(r.width()) * sizeof(QRgb);
      for (int y = r.top(); y <= r.bottom(); ++y) {
        std::memcpy(to + y * toStride + left, from + y * fromStride + left, rowBytes);
      }
    }
    return true;
  }

  void mouseMoveEvent(QMouseEvent* e) override {
    const QPoint at = e->position().toPoint();
    RaiseEvent(form_->OnMouseMove, form_, ssNone, at.x(), at.y());
  }

  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) leftPressed_ = true;
  }

  // A click is a press and a release of the left button on the client area.
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton || !leftPressed_) return;
    leftPressed_ = false;
    if (!rect().contains(e->position().toPoint())) return;
    RaiseEvent(form_->OnClick, form_);
  }

  // Only keys that type a character reach OnKeyPress. Qt gives Delete the text "\x7f";
  // on the old platform it typed nothing, like the arrow keys.
  void keyPressEvent(QKeyEvent* e) override {
    const QString text = e->text();
    if (text.isEmpty() || e->key() == Qt::Key_Delete) return;
    const char latin = text.at(0).toLatin1();
    char key = latin ? latin : '?';
    RaiseEvent(form_->OnKeyPress, form_, key);
  }

  void focusInEvent(QFocusEvent*) override {}

  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
      RaiseEvent(form_->OnActivate, form_);
    }
    QWidget::changeEvent(e);
  }

  void closeEvent(QCloseEvent* e) override {
    if (form_->closing_) return e->accept();
    bool canClose = true;
    bool reported = false;
    // Each handler runs on its own; one box at the most, whatever fails.
    const auto run = [&](const std::function<void()>& handler) {
      try {
        handler();
      } catch (const Exception& failure) {
        if (!reported) Application.ShowException(failure);
        reported = true;
      }
    };
    run([&] {
      if (form_->OnCloseQuery) form_->OnCloseQuery(form_, canClose);
    });
    if (!canClose) return e->ignore();
    TCloseAction action = caFree;
    run([&] {
      if (form_->OnClose) form_->OnClose(form_, action);
    });
    if (action == caNone) return e->ignore();
    form_->closing_ = true;
    e->accept();
    if (Application.MainForm == form_) Application.Terminate();
  }

 private:
  TForm* form_;
};

TForm::TForm() : TWinControl(nullptr) {
  window_ = new FormWidget(this);
  widget_ = window_;
  window_->SyncClientSize();
}

TForm::~TForm() = default;

void TForm::DoCreate() {
  RaiseEvent(OnCreate, this);
}

const QImage& TForm::Surface() const {
  return window_->surface_;
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  borderStyle_ = style;
}
void TForm::SetFormStyle(TFormStyle style) {
  formStyle_ = style;
}
void TForm::SetPosition(TPosition position) {
  position_ = position;
}

int TForm::Left() const {
  return CurrentFramePosition(window_).value_or(window_->pos()).x();
}
int TForm::Top() const {
  return CurrentFramePosition(window_).value_or(window_->pos()).y();
}
void TForm::SetLeft(int left) {
  window_->move(left, window_->pos().y());
}
void TForm::SetTop(int top) {
  window_->move(window_->pos().x(), top);
}

int TForm::Width() const {
  return visible_ ? window_->frameGeometry().width() : window_->width();
}

int TForm::Height() const {
  return visible_ ? window_->frameGeometry().height() : window_->height();
}

// The frame is what the outer size has beyond the window's real client area.
void TForm::SetWidth(int width) {
  SetClientWidth(width - (Width() - window_->width()));
}
void TForm::SetHeight(int height) {
  SetClientHeight(height - (Height() - window_->height()));
}

int TForm::ClientWidth() const {
  return BoundedClientSize(window_->size()).width();
}
int TForm::ClientHeight() const {
  return BoundedClientSize(window_->size()).height();
}

void TForm::SetClientWidth(int width) {
  ResizeClient(BoundedClientSize(width, ClientHeight()));
}

void TForm::SetClientHeight(int height) {
  ResizeClient(BoundedClientSize(ClientWidth(), height));
}

// A dialog frame is fixed at its size; the others leave sizing to the user.
void TForm::ResizeClient(const QSize& size) {
  window_->setMinimumSize(0, 0);
  window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  window_->resize(size);
  if (borderStyle_ == bsDialog) window_->setFixedSize(size);
  window_->SyncClientSize();
}

QString TForm::Caption() const {
  return window_->windowTitle();
}
void TForm::SetCaption(const QString& caption) {
  window_->setWindowTitle(caption);
}

void TForm::SetCursor(TCursor cursor) {
  cursor_ = cursor;
  if (cursor == crNone) {
    window_->setCursor(Qt::BlankCursor);
  } else {
    window_->unsetCursor();
  }
}

bool TForm::Minimized() const {
  return window_->isMinimized();
}

void TForm::Close() {
  window_->close();
}

void TForm::SetVisible(bool visible) {
  if (visible == visible_) return;
  if (!visible) {
    RememberFrame();
    visible_ = false;
    return window_->hide();
  }
  visible_ = true;
  ApplyWindowFlags();
  PlaceOnShow();
  RealizeVisibleControls();
  ApplyTabOrder();
  if (CoversScreen()) {
    // The window manager's full-screen state keeps panels and docks below it.
    window_->showFullScreen();
  } else {
    window_->setWindowState(Qt::WindowNoState);
    window_->show();
  }
  window_->raise();
  window_->activateWindow();
}

// Frames and stacking reach the window system only when the form is shown, so a
// reshape made while hidden recreates the window once.
void TForm::ApplyWindowFlags() {
  Qt::WindowFlags flags = Qt::CustomizeWindowHint;
  // A dialog's window type is what tells the window manager to offer no minimize box.
  flags |= borderStyle_ == bsDialog ? Qt::Dialog : Qt::Window;
  switch (borderStyle_) {
    case bsNone:
      flags |= Qt::FramelessWindowHint;
      break;
    case bsSizeable:
      flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
               Qt::WindowCloseButtonHint;
      break;
    case bsDialog:
      flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      break;
  }
  if (formStyle_ == fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
  if (window_->windowFlags() != flags) window_->setWindowFlags(flags);
  ResizeClient(window_->size());
}

// The frame a style had when last seen, so that a hidden form can be centred with it.
void TForm::RememberFrame() {
  const QRect frame = window_->frameGeometry();
  const QRect client = window_->geometry();
  frameExtra_[borderStyle_] =
      QSize(frame.width() - client.width(), frame.height() - client.height());
}

// Centred by the frame the window manager will draw. Where it tells that frame, the
// client is placed inside it; elsewhere the frame's place is asked for directly, with the
// frame this style last had.
void TForm::PlaceOnShow() {
  if (position_ == poDesigned) return BringOntoScreen();
  if (position_ != poScreenCenter) return;
  // A frameless window has nothing to ask about.
  const auto frame =
      borderStyle_ == bsNone ? std::optional<QMargins>(QMargins()) : RequestFrameExtents(window_);
  if (frame) {
    frameExtra_[borderStyle_] =
        QSize(frame->left() + frame->right(), frame->top() + frame->bottom());
  }
  const QSize screen = ScreenSize();
  const QSize outer = window_->size() + frameExtra_[borderStyle_];
  const QPoint place(std::max((screen.width() - outer.width()) / 2, 0),
                     std::max((screen.height() - outer.height()) / 2, 0));
  if (frame) {
    window_->setGeometry(QRect(place + QPoint(frame->left(), frame->top()), window_->size()));
  } else {
    window_->move(place);
  }
}

// A place that would leave no part of the window on any screen (one stored on a larger
// desktop, say) brings the window onto the screen, as near to that place as it fits.
void TForm::BringOntoScreen() {
  if (OnAnyScreen(QRect(window_->pos(), window_->size() + frameExtra_[borderStyle_]))) return;
  if (const auto extents = RequestFrameExtents(window_)) {
    frameExtra_[borderStyle_] =
        QSize(extents->left() + extents->right(), extents->top() + extents->bottom());
  }
  const QRect frame(window_->pos(), window_->size() + frameExtra_[borderStyle_]);
  const QSize screen = ScreenSize();
  window_->move(std::clamp(frame.x(), 0, std::max(screen.width() - frame.width(), 0)),
                std::clamp(frame.y(), 0, std::max(screen.height() - frame.height(), 0)));
}

bool TForm::CoversScreen() const {
  const QSize screen = ScreenSize();
  return borderStyle_ == bsNone && Left() == 0 && Top() == 0 && window_->size() == screen;
}
