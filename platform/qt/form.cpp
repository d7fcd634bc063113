#include "platform/form.h"

#include "platform/first_paint.h"
#include "platform/host_window.h"
#include "platform/qt/host.h"
#include "platform/qt/monitor_covers.h"
#include "platform/qt/presenter.h"
#include "platform/qt/qt_handles.h"
#include "platform/qt/window_exposures.h"
#include "platform/qt/window_frame.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <array>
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

// The surface's rows as an image, without a copy; it lives no longer than the rows.
QImage ImageOf(const TPixelRows& rows) {
  return QImage(reinterpret_cast<const uchar*>(rows.Bits()), rows.Width(), rows.Height(),
                qsizetype(rows.Width()) * qsizetype(sizeof(TPixel)), QImage::Format_RGB32);
}

}  // namespace

class TFormWindow : public QWidget {
 public:
  explicit TFormWindow(TForm* form) : presenter_(CreatePresenter()), covers_(this), form_(form) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    WatchExposures(this, [this](const QRect& r) {
      exposed_ += r;
      update(r);
    });
  }
  ~TFormWindow() override {
    StopPresenting();
    StopWatchingExposures(this);
  }

  QSize clientSize_{-1, -1};  // the bounded size OnResize last heard of
  QSize surfaceSize_{0, 0};   // the size the surface has
  QSize keptSize_{0, 0};      // the part of the surface every size since it was made holds
  bool paintPending_ = true;
  QRegion exposed_;  // shown again by the window system since the last paint
  bool painting_ = false;
  bool leftPressed_ = false;
  std::unique_ptr<TPresenter> presenter_;  // none where Qt does not run on X11
  bool presenting_ = false;                // the surface goes to the window past Qt

  // Raises OnResize once for each change of the client's bounded size, whichever way it
  // came. A window larger than the bound shows the surface in its top left corner.
  void SyncClientSize() {
    const QSize bounded = BoundedClientSize(size());
    if (bounded == clientSize_) return;
    clientSize_ = bounded;
    keptSize_ = keptSize_.boundedTo(bounded);
    paintPending_ = true;
    RaiseEvent(form_->OnResize, form_);
  }

  // The surface at the client's size, made only when needed: what it showed stays, the
  // new parts are black. Where the presenter can, the server reads it without a copy.
  void EnsureSurface() {
    if (surfaceSize_ == clientSize_) return;
    const int width = clientSize_.width();
    const int height = clientSize_.height();
    TBitmap made;
    if (presenter_) {
      made = presenter_->NewSurface(width, height);
    } else {
      made.SetWidth(width);
      made.SetHeight(height);
    }
    const TRect kept = Rect(0, 0, keptSize_.width(), keptSize_.height());
    if (!kept.Empty()) made.Canvas().CopyRect(kept, form_->surface_, kept);
    form_->surface_ = made;
    surfaceSize_ = keptSize_ = clientSize_;
  }

  void AttachCanvas() {
    form_->canvas_.Attach(&form_->surface_, [this](const TRect& r) { SurfaceChanged(r); });
  }

  void SurfaceChanged(const TRect& r) {
    if (presenting_) return presenter_->Changed(r);
    if (!painting_) update(r.Left, r.Top, r.Width(), r.Height());
  }

  void RunOnPaint() {
    painting_ = true;
    RaiseEvent(form_->OnPaint, form_);
    painting_ = false;
  }

  // As the old platform's paint message clipped all drawing to the part it repainted,
  // OnPaint draws on a copy of the surface, and only the exposed part of it is kept.
  void PaintExposed() {
    TBitmap& surface = form_->surface_;
    const QRegion exposed = exposed_ & QRect(0, 0, surface.Width(), surface.Height());
    exposed_ = QRegion();
    TBitmap drawn = surface;
    form_->canvas_.Attach(&drawn);
    RunOnPaint();
    AttachCanvas();
    // Nothing drawn: copying the surface onto itself would only give it new pixels.
    if (drawn.Rows().Bits() == surface.Rows().Bits()) return;
    for (const QRect& r : exposed) {
      const TRect part = Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
      surface.Canvas().CopyRect(part, drawn, part);
    }
  }

  // The paint a show, a resize or an exposure asks for: OnPaint over all the client
  // area after a show or resize, else over the exposed part only.
  void PaintDue() {
    EnsureSurface();
    if (paintPending_) {
      paintPending_ = false;
      exposed_ = QRegion();
      RunOnPaint();
    } else if (!exposed_.isEmpty()) {
      PaintExposed();
    }
  }

  // Presenting: the surface goes to the window without Qt, which never paints the
  // window and so never makes its own copy of it. Only for a form that shows no
  // controls (the animation), whose window's pixels the presenter can write.
  void StartPresenting() {
    StopPresenting();
    if (!presenter_ || form_->ShowsControls()) return;
    const auto window = std::uint32_t(winId());
    presenting_ = presenter_->Start(window, &form_->surface_,
                                    [this](const std::vector<TRect>& parts) { Present(parts); });
    // Qt takes a map for an exposure of its own.
    windowHandle()->installEventFilter(this);
  }

  void StopPresenting() {
    if (presenting_) presenter_->Stop();
    presenting_ = false;
  }

  // One series of exposures: the paint that is due, then the exposed parts put (all of
  // the surface after a show), in one flush.
  void Present(const std::vector<TRect>& parts) {
    Application.Dispatch([&] {
      const bool whole = paintPending_;
      for (const TRect& r : parts) exposed_ += QRect(r.Left, r.Top, r.Width(), r.Height());
      PaintDue();
      if (whole) return PresentWhole();
      for (const TRect& r : parts) presenter_->Changed(r);
    });
    NoteFirstPaint();
  }

  void PresentWhole() {
    presenter_->Changed(Rect(0, 0, surfaceSize_.width(), surfaceSize_.height()));
  }

  // The form's styles and place, given to the window system when the form is shown.
  void ResizeClient(const QSize& size);
  void ApplyWindowFlags();
  void RememberFrame();
  void PlaceOnShow();
  void BringOntoScreen();
  bool CoversScreen() const;

  std::array<QSize, 3> frameExtra_{};  // by TFormBorderStyle
  bool coversWanted_ = false;
  TMonitorCovers covers_;

 protected:
  // Qt repaints a window all over after a resize; a presented one gets the same at once,
  // with the new size's OnResize, in one flush.
  void resizeEvent(QResizeEvent*) override {
    if (!presenting_) return SyncClientSize();
    Application.Dispatch([this] {
      SyncClientSize();
      if (!paintPending_) return;
      PaintDue();
      PresentWhole();
    });
  }

  void showEvent(QShowEvent*) override { paintPending_ = true; }

  // Nothing of Qt's painting runs while presenting.
  bool event(QEvent* e) override {
    const bool painting = e->type() == QEvent::UpdateRequest || e->type() == QEvent::UpdateLater;
    return presenting_ && painting ? true : QWidget::event(e);
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    return presenting_ && watched == windowHandle() && e->type() == QEvent::Expose;
  }

  void paintEvent(QPaintEvent* e) override {
    PaintDue();
    const TPixelRows rows = form_->surface_.Rows();
    const QImage surface = ImageOf(rows);
    if (!CopyToBackingImage(e->region(), surface)) {
      // A clip of several rectangles (the frame and the twinkled stars) takes the painter
      // off its plain-copy path onto a multi-threaded blend; one rectangle at a time
      // keeps each copy a blit.
      QPainter p(this);
      for (const QRect& r : e->region()) {
        p.setClipRect(r);
        p.drawImage(r, surface, r);
      }
    }
    NoteFirstPaint();
  }

  // When the paint goes to the window's own image, its rows are copied straight in: no
  // painter to set up, and no clip to consult.
  bool CopyToBackingImage(const QRegion& region, const QImage& surface) {
    QPoint offset;
    QPaintDevice* device = redirected(&offset);
    if (!device || device->devType() != QInternal::Image || !offset.isNull()) return false;
    if (sharedPainter()) return false;
    auto* image = static_cast<QImage*>(device);
    // The surface's pixels are opaque, so they are the same words in either format.
    const bool sameWords = image->format() == QImage::Format_RGB32 ||
                           image->format() == QImage::Format_ARGB32_Premultiplied;
    if (!sameWords || image->devicePixelRatio() != 1) return false;
    const QRect bounds = image->rect() & surface.rect();
    uchar* to = image->bits();
    const qsizetype toStride = image->bytesPerLine();
    const uchar* from = surface.constBits();
    const qsizetype fromStride = surface.bytesPerLine();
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
    if (!form_->RunCloseHandlers()) return e->ignore();
    e->accept();
    if (Application.MainForm == form_) Application.Terminate();
  }

 private:
  TForm* form_;
};

TForm::TForm() : TWinControl(nullptr) {
  window_ = new TFormWindow(this);
  native_ = new TNativeControl{window_};
  window_->AttachCanvas();
  window_->SyncClientSize();
}

TForm::~TForm() = default;

TCanvas& TForm::Canvas() {
  window_->EnsureSurface();
  return canvas_;
}

const TBitmap& TForm::Surface() const {
  window_->EnsureSurface();
  return surface_;
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  borderStyle_ = style;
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
  window_->ResizeClient(BoundedClientSize(width, ClientHeight()));
}

void TForm::SetClientHeight(int height) {
  window_->ResizeClient(BoundedClientSize(ClientWidth(), height));
}

// A dialog frame is fixed at its size; the others leave sizing to the user.
void TFormWindow::ResizeClient(const QSize& size) {
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  resize(size);
  if (form_->borderStyle_ == bsDialog) setFixedSize(size);
  SyncClientSize();
}

std::string TForm::Caption() const {
  return window_->windowTitle().toStdString();
}
void TForm::SetCaption(const std::string& caption) {
  window_->setWindowTitle(QString::fromStdString(caption));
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
    window_->covers_.SetShown(false);
    window_->RememberFrame();
    visible_ = false;
    window_->StopPresenting();
    return window_->hide();
  }
  visible_ = true;
  window_->ApplyWindowFlags();
  window_->PlaceOnShow();
  RealizeVisibleControls();
  ApplyTabOrder();
  window_->StartPresenting();
  // The host owns stacking, focus and input.
  if (Hosted()) return ShowInHost(window_, [this] { Close(); });
  if (window_->CoversScreen()) {
    // The window manager's full-screen state keeps panels and docks below it.
    window_->showFullScreen();
  } else {
    window_->setWindowState(Qt::WindowNoState);
    window_->show();
  }
  window_->raise();
  window_->activateWindow();
  window_->covers_.SetShown(window_->coversWanted_);
}

void TForm::SetCoversOtherMonitors(bool covers) {
  window_->coversWanted_ = covers;
  window_->covers_.SetShown(covers && visible_);
}

// Frames and stacking reach the window system only when the form is shown, so a
// reshape made while hidden recreates the window once.
void TFormWindow::ApplyWindowFlags() {
  if (Hosted()) {
    if (windowFlags() != HostedWindowFlags()) setWindowFlags(HostedWindowFlags());
    return ResizeClient(size());
  }
  Qt::WindowFlags flags = Qt::CustomizeWindowHint;
  // A dialog's window type is what tells the window manager to offer no minimize box.
  flags |= form_->borderStyle_ == bsDialog ? Qt::Dialog : Qt::Window;
  switch (form_->borderStyle_) {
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
  if (form_->formStyle_ == fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
  if (windowFlags() != flags) setWindowFlags(flags);
  ResizeClient(size());
}

// The frame a style had when last seen, so that a hidden form can be centred with it.
void TFormWindow::RememberFrame() {
  const QRect frame = frameGeometry();
  const QRect client = geometry();
  frameExtra_[form_->borderStyle_] =
      QSize(frame.width() - client.width(), frame.height() - client.height());
}

// Centred by the frame the window manager will draw. Where it tells that frame, the
// client is placed inside it; elsewhere the frame's place is asked for directly, with the
// frame this style last had.
void TFormWindow::PlaceOnShow() {
  if (form_->position_ == poDesigned) return BringOntoScreen();
  if (form_->position_ != poScreenCenter) return;
  // A frameless window has nothing to ask about.
  const auto frame = form_->borderStyle_ == bsNone ? std::optional<QMargins>(QMargins())
                                                   : RequestFrameExtents(this);
  if (frame) {
    frameExtra_[form_->borderStyle_] =
        QSize(frame->left() + frame->right(), frame->top() + frame->bottom());
  }
  const QSize screen = ScreenSize();
  const QSize outer = size() + frameExtra_[form_->borderStyle_];
  const QPoint place(std::max((screen.width() - outer.width()) / 2, 0),
                     std::max((screen.height() - outer.height()) / 2, 0));
  if (frame) {
    setGeometry(QRect(place + QPoint(frame->left(), frame->top()), size()));
  } else {
    move(place);
  }
}

// A place that would leave no part of the window on any screen (one stored on a larger
// desktop, say) brings the window onto the screen, as near to that place as it fits.
void TFormWindow::BringOntoScreen() {
  const TFormBorderStyle style = form_->borderStyle_;
  if (OnAnyScreen(QRect(pos(), size() + frameExtra_[style]))) return;
  if (const auto extents = RequestFrameExtents(this)) {
    frameExtra_[style] =
        QSize(extents->left() + extents->right(), extents->top() + extents->bottom());
  }
  const QRect frame(pos(), size() + frameExtra_[style]);
  const QSize screen = ScreenSize();
  move(std::clamp(frame.x(), 0, std::max(screen.width() - frame.width(), 0)),
       std::clamp(frame.y(), 0, std::max(screen.height() - frame.height(), 0)));
}

bool TFormWindow::CoversScreen() const {
  const QSize screen = ScreenSize();
  return form_->borderStyle_ == bsNone && form_->Left() == 0 && form_->Top() == 0 &&
         size() == screen;
}
