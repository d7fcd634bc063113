// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// One animation tick against its floor: the least work any program must do to put the
// same frame on the screen (fill the block black, copy the picture in, copy the block
// to the surface). Runs on Qt's offscreen platform with a 3840 x 2160 screen; the
// 1920 x 1080 case is a client of that size.
#include "Earth01.h"
#include "app/program_info.h"
#include "platform/qt/qt_handles.h"
#include "platform/test_hooks.h"
#include "platform/windows_services.h"
#include "saver/animation_tick.h"
#include "saver/random.h"
#include "saver/saver_start.h"
#include "saver/starfield.h"
#include "setup/picture_set.h"

#include <benchmark/benchmark.h>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kPictureWidth = 325;  // the largest built-in picture
constexpr int kPictureHeight = 185;
// A tick's frame for that picture moving one pixel on each axis.
constexpr int kFrameWidth = kPictureWidth + 19;
constexpr int kFrameHeight = kPictureHeight + 19;

TBitmap SyntheticPicture() {
  TBitmap picture;
  picture.SetWidth(kPictureWidth);
  picture.SetHeight(kPictureHeight);
  TCanvas& canvas = picture.Canvas();
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      canvas.Brush.Color = TColor(x & 0xFF) | TColor(y & 0xFF) << 8 | TColor(0x80) << 16;
      canvas.FillRect(Rect(x, y, x + 1, y + 1));
    }
  }
  return picture;
}

// The saver at a given client size, every option that costs on: 500 stars, in colour,
// shown behind the picture, cycling through seven pictures of the largest size.
class SaverScene {
 public:
  SaverScene(int width, int height) {
    qputenv("XDG_CONFIG_HOME", dir_.path().toUtf8());
    SetStart(StartFor("/s", std::nullopt));
    form_ = std::make_unique<Tf_ScreenSaver>();
    for (int n = 1; n <= 7; ++n) form_->PictureHolder(n).SetBitmap(SyntheticPicture());
    SetEarthPicture(*form_, 1);
    // Hidden, a repaint request costs nothing; the tick's own work is what is timed.
    form_->SetVisible(false);
    form_->SetClientWidth(width);
    form_->SetClientHeight(height);
    Settings.ShowSky = 1;
    Settings.UseColors = 1;
    Settings.UseMoreStars = 1;
    Settings.Transparent = 0;
    Settings.Cycle = 1;
    form_->StartSaver();
    form_->TimerEarth.SetEnabled(false);
    StarCount = 500;
    form_->TimerEarthTimer(nullptr);  // the first tick's scene change makes the stars
    PosX = static_cast<std::int16_t>((width - kPictureWidth) / 2);
    PosY = static_cast<std::int16_t>((height - kPictureHeight) / 2);
  }
  Tf_ScreenSaver& Form() { return *form_; }

 private:
  QTemporaryDir dir_;
  std::unique_ptr<Tf_ScreenSaver> form_;
};

void BM_Tick(benchmark::State& state) {
  SaverScene scene(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) {
    BounceCountdown = 2;  // keeps the rare scene change out of the per-tick figure
    scene.Form().TimerEarthTimer(nullptr);
  }
  benchmark::DoNotOptimize(scene.Form().Surface().Rows().Bits());
}
BENCHMARK(BM_Tick)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

void BM_SceneChange(benchmark::State& state) {
  SaverScene scene(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) scene.Form().ChangeScene();
}
BENCHMARK(BM_SceneChange)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

void BM_DrawFrameStars(benchmark::State& state) {
  SaverScene scene(1920, 1080);
  const TFrameRect frame =
      FrameRectFor(PosX, PosY, PosX + 1, PosY + 1, kPictureWidth, kPictureHeight);
  TBitmap frameBitmap;
  MakeBlackFrame(frameBitmap, frame);
  const TPictureCircle circle = PictureCircle(PosX + 1, PosY + 1, kPictureWidth, kPictureHeight);
  for (auto _ : state) DrawFrameStars(Stars, StarCount, frameBitmap, frame, circle, false);
}
BENCHMARK(BM_DrawFrameStars)->Unit(benchmark::kMicrosecond);

// The floor: the same rectangle of the same surface, by plain fills and row copies.
void BM_Floor(benchmark::State& state) {
  const int width = int(state.range(0));
  const int height = int(state.range(1));
  QImage surface(width, height, QImage::Format_RGB32);
  surface.fill(Qt::black);
  QImage block(kFrameWidth, kFrameHeight, QImage::Format_RGB32);
  const QImage picture = ToQImage(SyntheticPicture());
  const int left = (width - kFrameWidth) / 2;
  const int top = (height - kFrameHeight) / 2;
  for (auto _ : state) {
    block.fill(Qt::black);
    for (int y = 0; y < kPictureHeight; ++y) {
      std::memcpy(block.scanLine(y + 9) + 9 * 4, picture.constScanLine(y), kPictureWidth * 4);
    }
    for (int y = 0; y < kFrameHeight; ++y) {
      std::memcpy(surface.scanLine(top + y) + left * 4, block.constScanLine(y), kFrameWidth * 4);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Floor)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

// Prints every figure once more beside its ratio to the floor of the same surface width.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration)
        times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
  }
  void Summarize() const {
    std::printf("\n%-32s %12s %10s\n", "figure", "time (us)", "x floor");
    for (const auto& [name, time] : times_) {
      const bool wide = name.find("/3840") != std::string::npos;
      const auto floor = times_.find(wide ? "BM_Floor/3840/2160" : "BM_Floor/1920/1080");
      const double ratio = floor == times_.end() ? 0 : time / floor->second;
      std::printf("%-32s %12.2f %10.2f\n", name.c_str(), time, ratio);
    }
  }

 private:
  std::map<std::string, double> times_;
};

// A 3840 x 2160 offscreen screen, so that both clients fit on it.
void UseLargeOffscreenScreen(QTemporaryDir& dir) {
  const QString path = dir.filePath("screen.json");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 3840, "height": 2160,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  file.close();
  setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path.toStdString()).c_str(), 1);
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir configDir;
  UseLargeOffscreenScreen(configDir);
  benchmark::Initialize(&argc, argv);
  SetProgramIdentity(ThisProgram());
  Application.Initialize(argc, argv);
  ReplaceExceptionBox([](const std::string&) {});
  TUniformRandom replay(1);
  SetRandomSource(&replay);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.Summarize();
  benchmark::Shutdown();
  SetRandomSource(nullptr);
  return 0;
}
