// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The animation's surface on a real X server, where it goes to the window past Qt: what
// the screen shows is the surface, word for word, however it got there (drawn in a
// handler or outside one, a part uncovered, a new size), and Qt keeps no copy of the
// window. The same holds for a window of another client, or a child of ours. On a scaled
// desktop the screen is the surface scaled, nearest neighbour. Run by
// test_presented_surface.sh on a server with shared memory and on one without it, at
// several scales.
#include "app/program_info.h"
#include "platform/form.h"
#include "platform/qt/presenter.h"
#include "platform/qt/qt_handles.h"
#include "platform/test_hooks.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <xcb/record.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <QApplication>
#include <QBackingStore>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 240;

// A second client of the same server: it looks at what the screen holds and makes
// windows of its own.
class OtherClient {
 public:
  OtherClient() : c_(xcb_connect(nullptr, nullptr)) {}
  ~OtherClient() { xcb_disconnect(c_); }

  // The window's size in its own pixels.
  std::pair<int, int> Size(std::uint32_t window) {
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr);
    const std::pair<int, int> size{geometry ? geometry->width : 0, geometry ? geometry->height : 0};
    std::free(geometry);
    return size;
  }

  // The window's pixels as the server holds them, colour bits only.
  std::vector<TPixel> Pixels(std::uint32_t window, int width, int height) {
    xcb_get_image_reply_t* image =
        xcb_get_image_reply(c_,
                            xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                          std::uint16_t(width), std::uint16_t(height), ~0u),
                            nullptr);
    std::vector<TPixel> pixels;
    if (!image) return pixels;
    const auto* words = reinterpret_cast<const TPixel*>(xcb_get_image_data(image));
    for (int i = 0; i < width * height; ++i) pixels.push_back(words[i] & 0xFFFFFF);
    std::free(image);
    return pixels;
  }

  // A window over everything at the place, or inside a parent, mapped at once.
  std::uint32_t Window(std::uint32_t parent, int x, int y, int width, int height) {
    const std::uint32_t window = xcb_generate_id(c_);
    const std::uint32_t values[] = {0x00FF00FF, 1};
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, window, parent ? parent : Root(), std::int16_t(x),
                      std::int16_t(y), std::uint16_t(width), std::uint16_t(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(c_, window);
    Sync();
    return window;
  }

  bool SharesMemory() {
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c_, &xcb_shm_id);
    return shm && shm->present;
  }

  void Destroy(std::uint32_t window) {
    xcb_destroy_window(c_, window);
    Sync();
  }

  // Where the window's top left corner is on the screen.
  std::pair<int, int> Place(std::uint32_t window) {
    xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
        c_, xcb_translate_coordinates(c_, window, Root(), 0, 0), nullptr);
    const std::pair<int, int> place{at ? at->dst_x : 0, at ? at->dst_y : 0};
    std::free(at);
    return place;
  }

 private:
  xcb_connection_t* c_;
  std::uint32_t Root() { return xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root; }
  void Sync() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }
};

// The puts into windows, from any client, as the server's RECORD extension sees them:
// the requests that write pixels into a drawable, the shared-memory put and the plain
// one, from the recorder's making until Into is asked.
class PutRecorder {
 public:
  PutRecorder() : control_(xcb_connect(nullptr, nullptr)), data_(xcb_connect(nullptr, nullptr)) {
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(control_, &xcb_shm_id);
    shmOpcode_ = shm && shm->present ? shm->major_opcode : 0;
    xcb_record_range_t ranges[2] = {};
    ranges[0].core_requests = {XCB_PUT_IMAGE, XCB_PUT_IMAGE};
    ranges[1].ext_requests.major = {shmOpcode_, shmOpcode_};
    ranges[1].ext_requests.minor = {XCB_SHM_PUT_IMAGE, XCB_SHM_PUT_IMAGE};
    const xcb_record_client_spec_t clients = XCB_RECORD_CS_ALL_CLIENTS;
    context_ = xcb_generate_id(control_);
    xcb_generic_error_t* error = xcb_request_check(
        control_, xcb_record_create_context_checked(control_, context_, 0, 1, shmOpcode_ ? 2 : 1,
                                                    &clients, ranges));
    ok_ = !error;
    std::free(error);
    if (!ok_) return;
    enabled_ = xcb_record_enable_context(data_, context_);
    xcb_flush(data_);
    // The recording has begun once its first reply, the start of the data, is there.
    Read(kStartOfData);
  }
  ~PutRecorder() {
    xcb_disconnect(data_);
    xcb_disconnect(control_);
  }
  bool Recording() const { return ok_; }

  // How many puts went into the window; the recording ends.
  int Into(std::uint32_t window) {
    if (!ok_) return -1;
    ok_ = false;
    xcb_record_disable_context(control_, context_);
    xcb_flush(control_);
    Read(kEndOfData);
    xcb_record_free_context(control_, context_);
    xcb_flush(control_);
    int n = 0;
    for (const std::uint32_t drawable : drawables_) n += drawable == window;
    return n;
  }

 private:
  static constexpr std::uint8_t kFromClient = 1;
  static constexpr std::uint8_t kStartOfData = 4;
  static constexpr std::uint8_t kEndOfData = 5;

  xcb_connection_t* control_;
  xcb_connection_t* data_;
  std::uint8_t shmOpcode_ = 0;
  std::uint32_t context_ = 0;
  bool ok_ = false;
  xcb_record_enable_context_cookie_t enabled_{};
  std::vector<std::uint32_t> drawables_;

  // Takes in the recorded requests up to a reply of the category.
  void Read(std::uint8_t until) {
    while (xcb_record_enable_context_reply_t* reply =
               xcb_record_enable_context_reply(data_, enabled_, nullptr)) {
      const std::uint8_t category = reply->category;
      if (category == kFromClient) {
        Requests(xcb_record_enable_context_data(reply),
                 std::size_t(xcb_record_enable_context_data_length(reply)));
      }
      std::free(reply);
      if (category == until) return;
    }
  }

  // Requests one after the other, each with its length in words (a big request's in the
  // word after); both puts name their drawable first.
  void Requests(const std::uint8_t* data, std::size_t length) {
    std::size_t at = 0;
    while (at + 8 <= length) {
      std::uint32_t words = data[at + 2] | data[at + 3] << 8;
      std::size_t drawable = at + 4;
      if (words == 0) {
        std::memcpy(&words, data + at + 4, 4);
        drawable += 4;
      }
      if (words == 0 || drawable + 4 > length) break;
      std::uint32_t id;
      std::memcpy(&id, data + drawable, 4);
      drawables_.push_back(id);
      at += std::size_t(words) * 4;
    }
  }
};

// What a window of width x height pixels shows of the bitmap at the ratio: window pixel
// (x, y) is the bitmap's (floor(x / ratio), floor(y / ratio)), and black (the window's
// background) past the bitmap.
std::vector<TPixel> Scaled(const TBitmap& bitmap, double ratio, int width, int height) {
  const TPixelRows rows = bitmap.Rows();
  std::vector<TPixel> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int sx = int(std::floor(x / ratio));
      const int sy = int(std::floor(y / ratio));
      const bool inside = sx < rows.Width() && sy < rows.Height();
      pixels.push_back(inside ? rows.Row(sy)[sx] & 0xFFFFFF : 0);
    }
  }
  return pixels;
}

std::size_t Differing(const std::vector<TPixel>& a, const std::vector<TPixel>& b) {
  if (a.size() != b.size()) return std::max(a.size(), b.size());
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

// Runs the event loop until the window shows the bitmap at the ratio, for five seconds at
// the most; the pixels that still differ then.
std::size_t SettleOn(OtherClient& client, std::uint32_t window, const TBitmap& bitmap,
                     double ratio = 1) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  std::size_t differing = 0;
  do {
    QApplication::processEvents();
    QThread::msleep(10);
    QApplication::processEvents();
    const auto [width, height] = client.Size(window);
    differing =
        Differing(client.Pixels(window, width, height), Scaled(bitmap, ratio, width, height));
  } while (differing && std::chrono::steady_clock::now() < deadline);
  return differing;
}

// The X server's process, as our connection's peer.
pid_t ServerPid() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  ucred peer{};
  socklen_t length = sizeof peer;
  if (!x11 || getsockopt(xcb_get_file_descriptor(x11->connection()), SOL_SOCKET, SO_PEERCRED, &peer,
                         &length) != 0) {
    return 0;
  }
  return peer.pid;
}

// Waits until the process is stopped, for five seconds at the most: a signal only asks.
bool Stopped(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  const std::string stat = "/proc/" + std::to_string(pid) + "/stat";
  do {
    std::ifstream in(stat);
    std::string line;
    std::getline(in, line);
    const std::size_t end = line.rfind(')');
    if (end != std::string::npos && end + 2 < line.size() && line[end + 2] == 'T') return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

// Drawings with something in every corner: bands, discs, a copied bitmap.
void DrawPattern(TCanvas& canvas, int shift) {
  for (int i = 0; i < 12; ++i) {
    canvas.Brush.Color = TColor(0x102030 * (i + 1 + shift));
    canvas.FillRect(Rect(i * 31, i * 7, i * 31 + 40, kHeight - i * 5));
    canvas.Pen.Color = clYellow;
    canvas.Ellipse(i * 29 + shift, 200 - i * 13, i * 29 + 9 + shift, 209 - i * 13);
  }
  TBitmap block;
  block.SetWidth(30);
  block.SetHeight(20);
  block.Canvas().Brush.Color = clTeal;
  block.Canvas().FillRect(Rect(5, 5, 25, 15));
  canvas.Draw(kWidth - 30, kHeight - 20, block);
}

class PresentedFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<TForm>();
    form_->SetBorderStyle(bsNone);
    form_->SetLeft(40);
    form_->SetTop(30);
    form_->SetClientWidth(kWidth);
    form_->SetClientHeight(kHeight);
    form_->OnPaint = [this](TObject*) {
      ++paints_;
      form_->Canvas().Brush.Color = paintColour_;
      form_->Canvas().FillRect(Rect(0, 0, form_->ClientWidth(), form_->ClientHeight()));
    };
    form_->SetVisible(true);
    ASSERT_EQ(Settled(), 0u) << "after the show, at " << Ratio() << " in a window of "
                             << client_.Size(Window()).first << " x "
                             << client_.Size(Window()).second;
  }

  std::uint32_t Window() const { return std::uint32_t(WidgetOf(*form_)->winId()); }
  double Ratio() const { return WidgetOf(*form_)->devicePixelRatioF(); }
  std::size_t Settled() { return SettleOn(client_, Window(), form_->Surface(), Ratio()); }

  void Fill(TColor colour) {
    form_->Canvas().Brush.Color = colour;
    form_->Canvas().FillRect(Rect(0, 0, form_->ClientWidth(), form_->ClientHeight()));
  }

  void ExpectNoCopyOfQts() const {
    const QBackingStore* store = WidgetOf(*form_)->backingStore();
    EXPECT_TRUE(!store || store->size().isEmpty()) << "Qt made its own copy of the window";
  }

  OtherClient client_;
  std::unique_ptr<TForm> form_;
  int paints_ = 0;
  TColor paintColour_ = clBlack;
};

TEST_F(PresentedFormTest, ShowsEveryDrawingInAHandlerOrOutsideOne) {
  EXPECT_EQ(form_->Surface().Pixel(5, 5), clBlack);
  EXPECT_GE(paints_, 1);
  Application.Dispatch([&] { DrawPattern(form_->Canvas(), 0); });
  EXPECT_EQ(Settled(), 0u) << "drawn in a handler";
  DrawPattern(form_->Canvas(), 3);
  EXPECT_EQ(Settled(), 0u) << "drawn outside a handler";
  ExpectNoCopyOfQts();
}

// A put from shared memory is read by the server when it gets to it: a drawing made
// before the server has finished it must wait, or the screen shows part of the next
// drawing in this one's place. The server is stopped over a put and the next drawing;
// the window is read once the drawing has begun, so after its wait: the put is there,
// whole, and nothing of the drawing. (On a scaled desktop the server reads a scaled copy,
// written only at a flush, after the same wait.)
TEST_F(PresentedFormTest, DrawsNothingOverAPutTheServerHasNotRead) {
  if (Ratio() != 1) GTEST_SKIP() << "the server reads a scaled copy";
  // Without shared memory the pixels travel in the requests, and a second client's read
  // is not ordered after them.
  if (!client_.SharesMemory()) GTEST_SKIP() << "no memory shared with the server";
  const pid_t server = ServerPid();
  ASSERT_GT(server, 0);
  const auto [width, height] = client_.Size(Window());
  kill(server, SIGSTOP);
  const bool stopped = Stopped(server);
  std::thread resume([server] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(server, SIGCONT);
  });
  if (!stopped) {
    resume.join();
    FAIL() << "the X server did not stop";
  }
  Application.Dispatch([&] { Fill(clRed); });
  std::vector<TPixel> shown;
  Application.Dispatch([&] {
    Fill(clLime);
    shown = client_.Pixels(Window(), width, height);
  });
  resume.join();
  EXPECT_EQ(Differing(shown, std::vector<TPixel>(shown.size(), TPixel(0xFF0000))), 0u)
      << "the put of the red surface showed something else";
  EXPECT_EQ(Settled(), 0u) << "the green surface";
}

// Nothing is put while the window cannot be seen (wholly covered by another client's
// window), drawn in a handler or outside one; a part of it in sight is put as ever; and
// once uncovered the window shows the surface again.
TEST_F(PresentedFormTest, PutsNothingWhileWhollyCovered) {
  const auto [x, y] = client_.Place(Window());
  const auto [width, height] = client_.Size(Window());
  struct TCover {
    const char* what;
    int left;  // of the window
    int puts;  // at least so many of the drawings are put; none when 0
  };
  const TCover covers[] = {{"wholly covered", -5, 0}, {"covered but a strip", 20, 3}};
  for (const TCover& c : covers) {
    SCOPED_TRACE(c.what);
    PutRecorder puts;
    ASSERT_TRUE(puts.Recording()) << "the server records no requests";
    const std::uint32_t cover = client_.Window(0, x + c.left, y - 5, width + 10, height + 10);
    for (int shift = 0; shift < 3; ++shift) {
      Application.Dispatch([&] { DrawPattern(form_->Canvas(), shift); });
      QApplication::processEvents();
    }
    DrawPattern(form_->Canvas(), 5);
    QApplication::processEvents();
    const int put = puts.Into(Window());
    if (c.puts == 0) {
      EXPECT_EQ(put, 0) << "puts into a window nobody sees";
    } else {
      EXPECT_GE(put, c.puts) << "drawings in sight not put";
    }
    client_.Destroy(cover);
    EXPECT_EQ(Settled(), 0u) << "the surface once uncovered";
  }
  ExpectNoCopyOfQts();
}

// What covered a part and went away leaves OnPaint's drawing there only.
TEST_F(PresentedFormTest, PaintsAnUncoveredPartOnly) {
  Application.Dispatch([&] { DrawPattern(form_->Canvas(), 1); });
  ASSERT_EQ(Settled(), 0u);
  const TBitmap before = form_->Surface();
  paintColour_ = clRed;
  // Over the window pixels that show the surface's (100, 50)-(220, 130).
  const auto [x, y] = client_.Place(Window());
  const auto at = [&](int v) { return int(std::ceil(v * Ratio())); };
  const std::uint32_t cover =
      client_.Window(0, x + at(100), y + at(50), at(220) - at(100), at(130) - at(50));
  QApplication::processEvents();
  client_.Destroy(cover);
  ASSERT_EQ(Settled(), 0u);
  for (int py = 0; py < kHeight; ++py) {
    for (int px = 0; px < kWidth; ++px) {
      const bool uncovered = px >= 100 && px < 220 && py >= 50 && py < 130;
      ASSERT_EQ(form_->Surface().Pixel(px, py), uncovered ? clRed : before.Pixel(px, py))
          << px << "," << py;
    }
  }
  ExpectNoCopyOfQts();
}

TEST_F(PresentedFormTest, ShowsTheSurfaceAtANewSize) {
  int resizes = 0;
  form_->OnResize = [&](TObject*) { ++resizes; };
  paintColour_ = clSilver;
  form_->SetClientWidth(kWidth + 100);
  form_->SetClientHeight(kHeight + 60);
  EXPECT_EQ(resizes, 2);
  ASSERT_EQ(Settled(), 0u);
  EXPECT_EQ(form_->Surface().Width(), kWidth + 100);
  EXPECT_EQ(form_->Surface().Pixel(kWidth + 99, kHeight + 59), clSilver);
  Application.Dispatch([&] { DrawPattern(form_->Canvas(), 2); });
  EXPECT_EQ(Settled(), 0u);
  ExpectNoCopyOfQts();
}

// Hidden and shown again, the form is presented again, and a form that shows a control
// is painted by Qt, as ever.
TEST_F(PresentedFormTest, PresentsAgainAfterAHideAndNotWithAControl) {
  form_->SetVisible(false);
  paintColour_ = clLime;
  const int paintsBefore = paints_;
  form_->SetVisible(true);
  // The paint comes with the server's exposure of the mapped window; until then the
  // screen and the surface agree on black.
  const auto exposed = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (paints_ == paintsBefore && std::chrono::steady_clock::now() < exposed) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  EXPECT_EQ(Settled(), 0u);
  EXPECT_EQ(form_->Surface().Pixel(0, 0), clLime);
  ExpectNoCopyOfQts();
  TPanel panel(form_.get());
  panel.SetBounds(0, 0, 50, 50);
  form_->SetVisible(false);
  form_->SetVisible(true);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  const QBackingStore* store = nullptr;
  while ((!store || store->size().isEmpty()) && std::chrono::steady_clock::now() < deadline) {
    QApplication::processEvents();
    QThread::msleep(10);
    store = WidgetOf(*form_)->backingStore();
  }
  EXPECT_TRUE(store && !store->size().isEmpty()) << "Qt did not paint the form with a control";
  panel.SetVisible(false);
}

// Any window takes the surface: another client's at the top level, or a child window of
// ours, where a host may want it; at a ratio, the window is the surface scaled and its
// exposures come as parts of the surface.
struct TForeignCase {
  const char* name;
  bool childOfOurs;
  double ratio;
};

class ForeignWindowTest : public ::testing::TestWithParam<TForeignCase> {};

TEST_P(ForeignWindowTest, TakesTheSurfaceAndItsExposures) {
  OtherClient client;
  const TForeignCase& c = GetParam();
  const int width = int(std::ceil(kWidth * c.ratio));
  const int height = int(std::ceil(kHeight * c.ratio));
  std::unique_ptr<TForm> host;
  std::uint32_t parent = 0;
  if (c.childOfOurs) {
    host = std::make_unique<TForm>();
    host->SetBorderStyle(bsNone);
    host->SetClientWidth(kWidth + 40);
    host->SetClientHeight(kHeight + 40);
    host->SetVisible(true);
    parent = std::uint32_t(WidgetOf(*host)->winId());
  }
  const std::uint32_t window = client.Window(parent, 20, 20, width, height);
  const std::unique_ptr<TPresenter> presenter = CreatePresenter();
  ASSERT_TRUE(presenter);
  TBitmap surface = presenter->NewSurface(kWidth, kHeight);
  std::vector<TRect> exposed;
  ASSERT_TRUE(presenter->Start(window, &surface, c.ratio, [&](const std::vector<TRect>& parts) {
    exposed.insert(exposed.end(), parts.begin(), parts.end());
    for (const TRect& r : parts) presenter->Changed(r);
  }));
  DrawPattern(surface.Canvas(), 4);
  Application.Dispatch([&] { presenter->Changed(Rect(0, 0, kWidth, kHeight)); });
  EXPECT_EQ(SettleOn(client, window, surface, c.ratio), 0u);

  const auto [x, y] = client.Place(window);
  QApplication::processEvents();
  exposed.clear();
  client.Destroy(client.Window(0, x + 10, y + 10, 60, 40));
  EXPECT_EQ(SettleOn(client, window, surface, c.ratio), 0u) << "the uncovered part is put again";
  // The surface pixels the window's (10, 10)-(70, 50) shows.
  const auto shown = [&](int x) { return int(std::floor(x / c.ratio)); };
  const TRect part = Rect(shown(10), shown(10), shown(69) + 1, shown(49) + 1);
  EXPECT_TRUE(std::find(exposed.begin(), exposed.end(), part) != exposed.end())
      << exposed.size() << " parts exposed";
  presenter->Stop();
}

INSTANTIATE_TEST_SUITE_P(Windows, ForeignWindowTest,
                         ::testing::Values(TForeignCase{"AnotherClients", false, 1},
                                           TForeignCase{"ChildOfOurs", true, 1},
                                           TForeignCase{"AnotherClientsAtTwice", false, 2},
                                           TForeignCase{"AnotherClientsAtOneAndAHalf", false, 1.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Black is not put where the window is known to show the server's black already (a
// window first mapped after the start); one that was showing before shows its own
// colour until the surface's black is put over it.
TEST(BlackSurfaceTest, CoversAWindowShowingBeforeTheStart) {
  OtherClient client;
  const std::uint32_t window = client.Window(0, 20, 20, kWidth, kHeight);
  const std::unique_ptr<TPresenter> presenter = CreatePresenter();
  ASSERT_TRUE(presenter);
  TBitmap surface = presenter->NewSurface(kWidth, kHeight);
  ASSERT_TRUE(presenter->Start(window, &surface, 1, [&](const std::vector<TRect>& parts) {
    for (const TRect& r : parts) presenter->Changed(r);
  }));
  surface.Canvas().Brush.Color = clBlack;
  surface.Canvas().FillRect(Rect(0, 0, kWidth, kHeight));
  Application.Dispatch([&] { presenter->Changed(Rect(0, 0, kWidth, kHeight)); });
  EXPECT_EQ(SettleOn(client, window, surface), 0u) << "the window's own colour stayed";
  presenter->Stop();
}

// The memory the server shares came as zeros, and the surface's black is never written
// there: a zero word is black to a window of depth 24. Only the rows a drawing meets are
// written, and the window shows the surface as any bitmap would.
TEST(BlackSurfaceTest, PutsBlackItNeverWrote) {
  OtherClient client;
  if (!client.SharesMemory()) GTEST_SKIP() << "no memory shared with the server";
  const std::uint32_t window = client.Window(0, 20, 20, kWidth, kHeight);
  const std::unique_ptr<TPresenter> presenter = CreatePresenter();
  ASSERT_TRUE(presenter);
  TBitmap surface = presenter->NewSurface(kWidth, kHeight);
  ASSERT_TRUE(presenter->Start(window, &surface, 1, [&](const std::vector<TRect>& parts) {
    for (const TRect& r : parts) presenter->Changed(r);
  }));
  TBitmap frame;
  frame.SetWidth(40);
  frame.SetHeight(30);
  frame.Canvas().Brush.Color = clTeal;
  frame.Canvas().FillRect(Rect(8, 8, 32, 22));
  TCanvas& canvas = surface.Canvas();
  canvas.Brush.Color = clBlack;
  canvas.FillRect(Rect(0, 0, kWidth, kHeight));
  canvas.Draw(150, 100, frame);
  canvas.Brush.Color = clWhite;
  canvas.Pen.Color = clWhite;
  canvas.Ellipse(300, 200, 305, 205);
  Application.Dispatch([&] { presenter->Changed(Rect(0, 0, kWidth, kHeight)); });
  const TPixelRows asTheyAre = surface.RowsAsTheyAre();
  for (int y = 0; y < kHeight; ++y) {
    const bool drawn = (y >= 100 && y < 130) || (y >= 200 && y < 205);
    if (drawn) continue;
    ASSERT_EQ(std::count(asTheyAre.Row(y), asTheyAre.Row(y) + kWidth, TPixel(0)), kWidth)
        << "row " << y << " was written";
  }
  EXPECT_EQ(SettleOn(client, window, surface), 0u);
  presenter->Stop();
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  SetProgramIdentity(ThisProgram());
  Application.Initialize(argc, argv);
  ReplaceExceptionBox([](const std::string&) {});
  if (QGuiApplication::platformName() != "xcb") {
    std::fprintf(stderr, "needs an X server (QT_QPA_PLATFORM=xcb)\n");
    return 1;
  }
  return RUN_ALL_TESTS();
}
