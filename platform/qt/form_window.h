// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The Qt widget behind a form, shared by the backend's form files: painting and
// presenting (form_paint.cpp), placement and geometry (form_placement.cpp), the events
// (form_events.cpp), and the form's own members (form.cpp).
#pragma once

#include "platform/form.h"
#include "platform/qt/monitor_covers.h"
#include "platform/qt/pixel_scale.h"
#include "platform/qt/presenter.h"
#include "platform/qt/window_gone.h"

#include <QRegion>
#include <QSize>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class TFormWindow : public QWidget {
 public:
  explicit TFormWindow(TForm* form);
  ~TFormWindow() override;

  QSize clientSize_{-1, -1};  // the bounded size OnResize last heard of
  QSize surfaceSize_{0, 0};   // the size the surface has
  QSize keptSize_{0, 0};      // the part of the surface every size since it was made holds
  bool paintPending_ = true;
  QRegion exposed_;                        // shown again by the window system since the last paint
  std::unique_ptr<TPresenter> presenter_;  // none where Qt does not run on X11
  bool presenting_ = false;                // the surface goes to the window past Qt
  // On Wayland, the full-screen window of the presenter's own that shows the form in the
  // place of this one, which then stays hidden; kept once taken away until the next show,
  // since its own events may be what takes it away.
  std::unique_ptr<TPresenter> own_;
  TPresenter* Presenter() const { return own_ ? own_.get() : presenter_.get(); }

  void SyncClientSize();

  // Painting and presenting.
  void EnsureSurface();
  void BeforeDrawing();
  void AttachCanvas();
  void SurfaceChanged(const TRect& r);
  void PaintExposed();
  void PaintDue();

  void StartPresenting();
  void StopPresenting();
  bool ShowOwnWindow();
  void Present(const std::vector<TRect>& parts);
  void PresentWhole();

  // The form's styles and place, given to the window system when the form is shown.
  void ResizeClient(const QSize& size);
  void ApplyWindowFlags();
  void RememberFrame();
  void PlaceOnShow();
  void BringOntoScreen();
  bool CoversScreen() const;

  std::array<QSize, 3> frameExtra_{};  // by TFormBorderStyle
  // The frame's corner as the form placed it before the show, judged again once the
  // window has its real frame unless the window manager told it before.
  QPoint storedPlace_;
  bool placedByFrame_ = false;
  // Where the window system reports no place: the place the program last set.
  static bool PlaceReported();
  std::optional<int> leftSet_, topSet_;
  QSize sizeGiven_;         // the client size the program last gave the window
  bool sizeShown_ = false;  // and the window has been exposed at it since
  void NoteExposedSize();
  bool coversWanted_ = false;
  TMonitorCovers covers_;
  TWindowGoneWatch goneWatch_;

 protected:
  void resizeEvent(QResizeEvent*) override;
  void showEvent(QShowEvent*) override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  bool CopyToBackingImage(const QRegion& region, const TPixelRows& rows);
  TPixelScale backingScale_;  // the surface to the backing image, by its device pixel ratio
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent*) override {}
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  TForm* form_;
};

// The client area's bounded size (platform/backend.h) for a window of this size.
QSize BoundedClient(const QSize& size);
QSize BoundedClient(int width, int height);
QSize ScreenSize();
