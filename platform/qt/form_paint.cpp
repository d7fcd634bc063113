// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The form's painting: OnPaint on the surface, and the surface shown by Qt or put to the
// window past it.
#include "platform/backend.h"
#include "platform/first_paint.h"
#include "platform/qt/form_window.h"
#include "platform/qt/window_gone.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <chrono>

namespace {

// Longer than a compositor takes to answer a window's first frame.
constexpr std::chrono::milliseconds kSizeSettles{1000};

// The surface's rows as an image, without a copy; it lives no longer than the rows.
QImage ImageOf(const TPixelRows& rows) {
  return QImage(reinterpret_cast<const uchar*>(rows.Bits()), rows.Width(), rows.Height(),
                qsizetype(rows.Width()) * qsizetype(sizeof(TPixel)), QImage::Format_RGB32);
}

}  // namespace

// The surface at the client's size, made only when needed: what it showed stays, the
// new parts are black. Where the presenter can, the server reads it without a copy.
void TFormWindow::EnsureSurface() {
  if (surfaceSize_ == clientSize_) return;
  const int width = clientSize_.width();
  const int height = clientSize_.height();
  TBitmap made = presenter_ ? presenter_->NewSurface(width, height) : PlainSurface(width, height);
  const TRect kept = Rect(0, 0, keptSize_.width(), keptSize_.height());
  if (!kept.Empty()) made.Canvas().CopyRect(kept, form_->surface_, kept);
  form_->surface_ = made;
  surfaceSize_ = keptSize_ = clientSize_;
}

void TFormWindow::BeforeDrawing() {
  if (presenting_) Presenter()->BeforeDrawing();
}

void TFormWindow::AttachCanvas() {
  TWindowEvents::AttachSurface(*form_, [this](const TRect& r) { SurfaceChanged(r); });
}

void TFormWindow::SurfaceChanged(const TRect& r) {
  if (presenting_) return Presenter()->Changed(r);
  if (!TWindowEvents::Painting(*form_)) update(r.Left, r.Top, r.Width(), r.Height());
}

void TFormWindow::PaintExposed() {
  const TBitmap& surface = form_->surface_;
  const QRegion exposed = exposed_ & QRect(0, 0, surface.Width(), surface.Height());
  exposed_ = QRegion();
  std::vector<TRect> parts;
  for (const QRect& r : exposed) {
    parts.push_back(Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()));
  }
  TWindowEvents::PaintExposed(*form_, parts);
}

// The paint a show, a resize or an exposure asks for: OnPaint over all the client
// area after a show or resize, else over the exposed part only.
void TFormWindow::PaintDue() {
  EnsureSurface();
  BeforeDrawing();
  if (paintPending_) {
    paintPending_ = false;
    exposed_ = QRegion();
    TWindowEvents::Paint(*form_);
  } else if (!exposed_.isEmpty()) {
    PaintExposed();
  }
}

// Presenting: the surface goes to the window without Qt, which never paints the
// window and so never makes its own copy of it. Only for a form that shows no
// controls (the animation), whose window's pixels the presenter can write.
void TFormWindow::StartPresenting() {
  StopPresenting();
  own_.reset();
  const auto window = std::uint32_t(winId());
  // Qt takes a map for an exposure of its own. Installed first, the filter comes after
  // any the presenter installs, which so sees the exposure Qt does not.
  windowHandle()->installEventFilter(this);
  if (!presenter_ || form_->ShowsControls()) return;
  presenting_ = presenter_->Start(window, &form_->surface_, devicePixelRatioF(),
                                  [this](const std::vector<TRect>& parts) { Present(parts); });
}

void TFormWindow::StopPresenting() {
  if (presenting_) Presenter()->Stop();
  presenting_ = false;
}

// Where the window this one would be can be a window of the presenter's own, that one
// shows instead, with this one's title, on its screen, and its events are this one's.
bool TFormWindow::ShowOwnWindow() {
  if (!presenting_) return false;
  TOwnWindow window;
  window.title = windowTitle().toStdString();
  if (screen()) window.output = screen()->name().toStdString();
  window.events.resized = [this](int width, int height) {
    resize(width, height);
    Application.Dispatch([this] {
      SyncClientSize();
      if (!paintPending_) return;
      PaintDue();
      PresentWhole();
    });
  };
  window.events.activated = [this] { TWindowEvents::Activated(*form_); };
  window.events.closeAsked = [this] {
    if (TWindowEvents::CloseAsked(*form_)) StopPresenting();
  };
  window.events.key = [this](std::u32string_view text, bool isDelete) {
    TWindowEvents::KeyDown(*form_, text, isDelete);
  };
  window.events.moved = [this](int x, int y) { TWindowEvents::PointerMoved(*form_, x, y); };
  window.events.leftButton = [this](bool down, int x, int y) {
    if (down) return TWindowEvents::LeftButtonDown(*form_);
    TWindowEvents::LeftButtonUp(*form_, x, y, TSize{width(), height()});
  };
  window.events.pointerHidden = [this] { return form_->Cursor() == crNone; };
  window.events.gone = [] { CloseAsTheCompositorWent(); };
  std::unique_ptr<TPresenter> own = CreateOwnWaylandWindow(std::move(window));
  if (!own) return false;
  StopPresenting();
  paintPending_ = true;
  own_ = std::move(own);
  presenting_ = own_->Start(0, &form_->surface_, devicePixelRatioF(),
                            [this](const std::vector<TRect>& parts) { Present(parts); });
  if (presenting_) return true;
  StartPresenting();
  return false;
}

// One series of exposures: the paint that is due, then the exposed parts put (all of
// the surface after a show), in one flush.
void TFormWindow::Present(const std::vector<TRect>& parts) {
  Application.Dispatch([&] {
    const bool whole = paintPending_;
    for (const TRect& r : parts) exposed_ += QRect(r.Left, r.Top, r.Width(), r.Height());
    PaintDue();
    if (whole) return PresentWhole();
    for (const TRect& r : parts) Presenter()->Changed(r);
  });
  NoteFirstPaint();
}

void TFormWindow::PresentWhole() {
  Presenter()->Changed(Rect(0, 0, surfaceSize_.width(), surfaceSize_.height()));
}

// Qt repaints a window all over after a resize; a presented one gets the same at once,
// with the new size's OnResize, in one flush.
void TFormWindow::resizeEvent(QResizeEvent*) {
  NoteExposedSize();
  if (!presenting_) return SyncClientSize();
  Application.Dispatch([this] {
    SyncClientSize();
    if (!paintPending_) return;
    PaintDue();
    PresentWhole();
  });
}

void TFormWindow::showEvent(QShowEvent*) {
  paintPending_ = true;
}

// Nothing of Qt's painting runs while presenting.
bool TFormWindow::event(QEvent* e) {
  const bool painting = e->type() == QEvent::UpdateRequest || e->type() == QEvent::UpdateLater;
  return presenting_ && painting ? true : QWidget::event(e);
}

bool TFormWindow::eventFilter(QObject* watched, QEvent* e) {
  if (watched != windowHandle() || e->type() != QEvent::Expose) return false;
  NoteExposedSize();
  return presenting_;
}

// A compositor that tiles a window shows it first at the size it asked for, and gives it
// the tiled size in its answer to that first frame: the size the window still has a
// moment after it was shown at its own tells which. A tiled window made floating is
// shown at its own size again.
void TFormWindow::NoteExposedSize() {
  if (!windowHandle() || !windowHandle()->isExposed() || sizeShown_ || size() != sizeGiven_) {
    return;
  }
  QTimer::singleShot(kSizeSettles, this, [this] {
    if (isVisible() && size() == sizeGiven_) sizeShown_ = true;
  });
}

void TFormWindow::paintEvent(QPaintEvent* e) {
  PaintDue();
  const TPixelRows rows = form_->surface_.Rows();
  const QImage surface = ImageOf(rows);
  if (!CopyToBackingImage(e->region(), rows)) {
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
// painter to set up, and no clip to consult. On a scaled desktop each surface pixel
// becomes its ratio's square of the image's pixels, as the presenter puts them.
bool TFormWindow::CopyToBackingImage(const QRegion& region, const TPixelRows& rows) {
  QPoint offset;
  QPaintDevice* device = redirected(&offset);
  if (!device || device->devType() != QInternal::Image || !offset.isNull()) return false;
  if (sharedPainter()) return false;
  auto* image = static_cast<QImage*>(device);
  // The surface's pixels are opaque, so they are the same words in either format.
  const bool sameWords = image->format() == QImage::Format_RGB32 ||
                         image->format() == QImage::Format_ARGB32_Premultiplied;
  if (!sameWords) return false;
  const double ratio = image->devicePixelRatio();
  if (ratio != backingScale_.Ratio() || rows.Width() != backingScale_.SurfaceWidth() ||
      rows.Height() != backingScale_.SurfaceHeight()) {
    backingScale_ = TPixelScale(ratio, rows.Width(), rows.Height());
  }
  auto* to = reinterpret_cast<TPixel*>(image->bits());
  const auto stride = std::size_t(image->bytesPerLine()) / sizeof(TPixel);
  for (const QRect& area : region) {
    const TRect r =
        Rect(area.left(), area.top(), area.left() + area.width(), area.top() + area.height());
    backingScale_.Copy(rows, r, to, stride, image->width(), image->height());
  }
  return true;
}
