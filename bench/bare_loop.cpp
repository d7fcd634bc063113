// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The reference for the saver's load: the least a Qt program can do to show the same
// animation. A full-screen window over a surface of the screen's size (in logical
// pixels, as the saver's); every 40 ms it blacks out a 344 x 204 block, draws a
// 325 x 185 picture into it and asks for just that block to be repainted. With KESTRAVA_FIRST_PAINT
// set it prints the time its QApplication is made (with its display connection: no Qt
// program draws before it) and the time of its first paint.
#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

void Stamp(const char* what) {
  if (!std::getenv("KESTRAVA_FIRST_PAINT")) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::fprintf(stderr, "%s %lld\n", what, now.tv_sec * 1000000000LL + now.tv_nsec);
}

constexpr int kPictureWidth = 325;
constexpr int kPictureHeight = 185;
constexpr int kMargin = 9;
constexpr int kTickMilliseconds = 40;

class BareLoop : public QWidget {
 public:
  BareLoop()
      : surface_(QGuiApplication::primaryScreen()->size(), QImage::Format_RGB32),
        picture_(MakePicture()) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    surface_.fill(Qt::black);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Step(); });
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.start(kTickMilliseconds);
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    for (const QRect& r : e->region()) p.drawImage(r, surface_, r);
    if (!painted_) Stamp("first-paint");
    painted_ = true;
  }

 private:
  static QImage MakePicture() {
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    for (int y = 0; y < kPictureHeight; ++y) {
      for (int x = 0; x < kPictureWidth; ++x) image.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, 0x80));
    }
    return image;
  }

  // Moves one pixel on each axis, turning at the surface's edges.
  void Step() {
    x_ += dx_;
    y_ += dy_;
    if (x_ <= 0 || x_ + kPictureWidth >= surface_.width()) dx_ = -dx_;
    if (y_ <= 0 || y_ + kPictureHeight >= surface_.height()) dy_ = -dy_;
    const QRect block(x_ - kMargin, y_ - kMargin, kPictureWidth + 2 * kMargin,
                      kPictureHeight + 2 * kMargin);
    QPainter p(&surface_);
    p.fillRect(block, Qt::black);
    p.drawImage(x_, y_, picture_);
    p.end();
    update(block);
  }

  QImage surface_;
  QImage picture_;
  QTimer timer_;
  int x_ = 400, y_ = 300, dx_ = 1, dy_ = 1;
  bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Stamp("toolkit-started");
  BareLoop window;
  window.showFullScreen();
  return app.exec();
}
