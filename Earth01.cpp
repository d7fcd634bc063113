// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "Earth01.h"

#include "app/enter_mode.h"
#include "app/settings.h"
#include "saver/animation_tick.h"
#include "saver/random.h"
#include "saver/saver_start.h"
#include "saver/starfield.h"
#include "setup/minimized_icon.h"
#include "setup/picture_set.h"
#include "setup/setup_dialog.h"

Tf_ScreenSaver* f_ScreenSaver = nullptr;

TRunMode RunMode = rmWindow;
TSaverSettings Settings{};
TSaverSettings SettingsBaseline{};
TPoint16 MouseOrigin{-1, -1};
std::int16_t DesignWidth = 0;
std::int16_t DesignHeight = 0;
std::array<const TIcon*, kMinimizedIconCount> MinimizedIcons{};
std::int16_t IconIndex = 1;
std::int16_t CycleIndex = 1;
std::int16_t PosX = 0, PosY = 0, DeltaX = 0, DeltaY = 0, BounceCountdown = 0, StarCount = 0;
TStars Stars{};

namespace {

constexpr int kDesignClientWidth = 326;
constexpr int kDesignClientHeight = 369;
// TimerEarth's interval in the form resource; StartSaver sets the tick before it runs.
constexpr int kDesignEarthInterval = 100;

// The holders of picture n and icon i, in number order.
constexpr TImage Tf_ScreenSaver::*kPictureHolders[] = {
    &Tf_ScreenSaver::Image1, &Tf_ScreenSaver::Image2, &Tf_ScreenSaver::Image3,
    &Tf_ScreenSaver::Image4, &Tf_ScreenSaver::Image5, &Tf_ScreenSaver::Image6,
    &Tf_ScreenSaver::Image7,
};
static_assert(std::size(kPictureHolders) == kPictureCount, "a holder for every picture");
constexpr TImage Tf_ScreenSaver::*kIconHolders[] = {
    &Tf_ScreenSaver::Icon1,
    &Tf_ScreenSaver::Icon2,
    &Tf_ScreenSaver::Icon3,
    &Tf_ScreenSaver::Icon4,
};
static_assert(std::size(kIconHolders) == kMinimizedIconCount, "a holder for every icon");

// The window keeps its room around the picture while it is dragged too, so a drag never
// meets a resize that takes it back.
void KeepRoomWhileDragged(Tf_ScreenSaver& form) {
  const bool keeps = ModeTraits(RunMode).KeepsRoomAroundPicture;
  form.SetMinimumClientSize(keeps ? MinimumClientSide(form.Earth.Width()) : 0,
                            keeps ? MinimumClientSide(form.Earth.Height()) : 0);
}

}  // namespace

Tf_ScreenSaver::Tf_ScreenSaver()
    : BackPanel(this),
      ExitButton(&BackPanel),
      SaveButton(&BackPanel),
      FastCheckbox(&BackPanel),
      ShowSkyCheckBox(&BackPanel),
      UseColorsCheckBox(&BackPanel),
      UseMoreStarsCheckBox(&BackPanel),
      TransparentCheckBox(&BackPanel),
      CycleCheckBox(&BackPanel),
      PictureBox(&BackPanel),
      PR2(&BackPanel),
      PR1(&BackPanel),
      Earth(148, 99, 48, 75),
      Image1(276, 115, 48, 75),
      Image2(214, 171, 48, 75),
      Image3(238, 170, 48, 75),
      Image4(254, 170, 48, 75),
      Image5(222, 122, 48, 75),
      Image6(262, 138, 48, 75),
      Image7(102, 146, 48, 75),
      Icon1(172, -2, 32, 32),
      Icon2(207, -2, 32, 32),
      Icon3(243, -2, 32, 32),
      Icon4(278, -2, 32, 32) {
  LoadFormResource();
  DoCreate();
}

Tf_ScreenSaver::~Tf_ScreenSaver() {
  TimerEarth.SetEnabled(false);
  TimerIcon.SetEnabled(false);
  Application.OnDeactivate = nullptr;
}

// What the form resource holds: the form's own properties, the controls, the pictures
// and icons, and the wiring of every event.
void Tf_ScreenSaver::LoadFormResource() {
  SetBorderStyle(bsDialog);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  SetClientWidth(kDesignClientWidth);
  SetClientHeight(kDesignClientHeight);
  SetCaption("Kestrava Screen Saver");
  LayOutDialog(*this);
  for (int i = 1; i <= kMinimizedIconCount; ++i) IconHolder(i).AutoSize = true;
  LoadIcons(*this);

  TimerEarth.SetEnabled(false);
  TimerEarth.SetInterval(kDesignEarthInterval);
  TimerEarth.OnTimer = Handler(this, &Tf_ScreenSaver::TimerEarthTimer);
  TimerIcon.SetInterval(kMinimizedIconStepMilliseconds);
  TimerIcon.OnTimer = Handler(this, &Tf_ScreenSaver::TimerIconTimer);

  OnCreate = Handler(this, &Tf_ScreenSaver::FormCreate);
  OnClick = Handler(this, &Tf_ScreenSaver::FormClick);
  OnKeyPress = Handler(this, &Tf_ScreenSaver::FormKeyPress);
  OnMouseMove = Handler(this, &Tf_ScreenSaver::FormMouseMove);
  OnCloseQuery = Handler(this, &Tf_ScreenSaver::FormCloseQuery);
  OnClose = Handler(this, &Tf_ScreenSaver::FormClose);
  OnActivate = Handler(this, &Tf_ScreenSaver::FormActivate);
  Application.OnDeactivate = Handler(this, &Tf_ScreenSaver::ApplicationDeactivate);
  OnPaint = Handler(this, &Tf_ScreenSaver::FormPaint);
  OnResize = Handler(this, &Tf_ScreenSaver::FormResize);
  SaveButton.OnClick = Handler(this, &Tf_ScreenSaver::SaveButtonClick);
  ExitButton.OnClick = Handler(this, &Tf_ScreenSaver::ExitButtonClick);
  ShowSkyCheckBox.OnClick = Handler(this, &Tf_ScreenSaver::ShowSkyCheckBoxClick);
  CycleCheckBox.OnClick = Handler(this, &Tf_ScreenSaver::ShowSkyCheckBoxClick);
  PictureBox.OnChange = Handler(this, &Tf_ScreenSaver::PictureBoxChange);
}

// The form resource holds every picture; each is read when first asked for.
TImage& Tf_ScreenSaver::PictureHolder(int n) {
  if (!pictureRead_[n - 1]) {
    pictureRead_[n - 1] = true;
    LoadPicture(*this, n);
  }
  return this->*kPictureHolders[n - 1];
}

TImage& Tf_ScreenSaver::IconHolder(int i) {
  return this->*kIconHolders[i - 1];
}

void Tf_ScreenSaver::FormCreate(TObject*) {
  CycleIndex = 1;
  IconIndex = 1;
  for (int i = 1; i <= kMinimizedIconCount; ++i) {
    MinimizedIcons[i - 1] = &IconHolder(i).Picture().Icon;
  }
  for (int i = 1; i <= kMinimizedIconCount; ++i) IconHolder(i).Visible = false;
  DesignWidth = static_cast<std::int16_t>(Width());
  DesignHeight = static_cast<std::int16_t>(Height());
  RunMode = Start().Mode;
  EnterMode(*this);
}

void Tf_ScreenSaver::FormClick(TObject*) {
  if (!ModeTraits(RunMode).OpensDialogOnClick) return;
  SaveSettings(*this);
  RunMode = rmSetupFromWindow;
  EnterMode(*this);
}

void Tf_ScreenSaver::SaveButtonClick(TObject*) {
  SaveSettings(*this);
  RunMode = rmWindow;
  EnterMode(*this);
}

void Tf_ScreenSaver::ExitButtonClick(TObject*) {
  Close();
}

void Tf_ScreenSaver::FormKeyPress(TObject*, char&) {
  if (ModeTraits(RunMode).EndsOnInput) Close();
}

// No tolerance: the first report since the start only takes the place, and any later
// one elsewhere ends the saver.
void Tf_ScreenSaver::FormMouseMove(TObject*, TShiftState, int X, int Y) {
  if (!ModeTraits(RunMode).EndsOnInput) return;
  const auto x = static_cast<std::int16_t>(X);
  const auto y = static_cast<std::int16_t>(Y);
  if (MouseOrigin.X == -1) {
    MouseOrigin = {x, y};
  } else if (x != MouseOrigin.X || y != MouseOrigin.Y) {
    Close();
  }
}

void Tf_ScreenSaver::FormCloseQuery(TObject*, bool& CanClose) {
  CanClose = true;
  SaveSettings(*this);
}

void Tf_ScreenSaver::FormClose(TObject*, TCloseAction&) {
  SaveSettings(*this);
}

void Tf_ScreenSaver::FormActivate(TObject*) {}

// A saver that another window has come in front of, unseen, would take the keys typed
// for that window: it ends, as a character key ends it.
void Tf_ScreenSaver::ApplicationDeactivate(TObject*) {
  if (ModeTraits(RunMode).EndsOnDeactivation) Close();
}

void Tf_ScreenSaver::ShowSkyCheckBoxClick(TObject*) {
  UpdateOptionControls(*this);
}

void Tf_ScreenSaver::PictureBoxChange(TObject*) {
  const int n = PictureForSelection(PictureBox.ItemIndex());
  Settings.Picture = static_cast<std::uint16_t>(n);
  SetEarthPicture(*this, static_cast<std::uint16_t>(n));
}

void Tf_ScreenSaver::FormPaint(TObject*) {
  Canvas().Brush.Color = clBlack;
  Canvas().Brush.Style = bsSolid;
  Canvas().FillRect(Rect(0, 0, ClientWidth(), ClientHeight()));
}

// Growing the client raises a nested resize that runs all of this first; the outer run's
// StartSaver then has the last word.
void Tf_ScreenSaver::FormResize(TObject*) {
  const TModeTraits mode = ModeTraits(RunMode);
  if (!mode.RestartsOnResize) return;
  if (mode.KeepsRoomAroundPicture && ClientTooSmallFor(ClientWidth(), Earth.Width())) {
    SetClientWidth(MinimumClientSide(Earth.Width()));
  }
  if (mode.KeepsRoomAroundPicture && ClientTooSmallFor(ClientHeight(), Earth.Height())) {
    SetClientHeight(MinimumClientSide(Earth.Height()));
  }
  FormPaint(nullptr);
  StartSaver();
}

// Draws nothing: the first tick is a scene change, which clears and makes the stars.
void Tf_ScreenSaver::StartSaver() {
  KeepRoomWhileDragged(*this);
  CutPictureToCircle(Earth);
  MouseOrigin = {-1, -1};
  Randomize();
  PosX = RandomStart(ClientWidth(), Earth.Width());
  PosY = RandomStart(ClientHeight(), Earth.Height());
  DeltaY = RandomSpeed();
  DeltaX = RandomSpeed();
  DeltaY = RandomDirection(DeltaY);
  DeltaX = RandomDirection(DeltaX);
  TimerEarth.SetInterval(TimerInterval(Settings.Fast));
  TimerEarth.SetEnabled(true);
  StarCount = ScaledStarCount(Settings.UseMoreStars, ClientWidth(), ClientHeight(), Screen.Width(),
                              Screen.Height());
  BounceCountdown = 0;
}

// Everything inside the frame is composed off screen and reaches the surface in one
// copy, so the picture never flickers. The frame is sized for the picture as it was
// before a scene change could switch it.
void Tf_ScreenSaver::TimerEarthTimer(TObject*) {
  if (Application.IsIconic()) return;
  const TPoint16 from{PosX, PosY};
  PosY += DeltaY;
  PosX += DeltaX;
  const bool bouncedY = BounceOffEdges(PosY, DeltaY, Earth.Height(), ClientHeight());
  const bool bouncedX = BounceOffEdges(PosX, DeltaX, Earth.Width(), ClientWidth());
  const TFrameRect frame = FrameRectFor(from.X, from.Y, PosX, PosY, Earth.Width(), Earth.Height());
  TBitmap frameBitmap;
  MakeBlackFrame(frameBitmap, frame);
  if (CountDownToSceneChange(BounceCountdown, bouncedY || bouncedX)) ChangeScene();
  if (Settings.ShowSky) TwinkleStars(Stars, StarCount, frame, Canvas(), Settings.UseColors);
  frameBitmap.Canvas().Draw(PosX - frame.Left, PosY - frame.Top, Earth.PictureBitmap());
  if (Settings.ShowSky) {
    DrawFrameStars(Stars, StarCount, frameBitmap, frame,
                   PictureCircle(PosX, PosY, Earth.Width(), Earth.Height()), Settings.Transparent);
  }
  Canvas().Draw(frame.Left, frame.Top, frameBitmap);
}

// The built-in picture stays whole: Earth cuts its own copy.
void Tf_ScreenSaver::ChangeScene() {
  if (Settings.ShowSky) {
    GenerateStars(Stars, StarCount, ClientWidth(), ClientHeight(), Settings.UseColors);
  }
  if (Settings.Cycle) {
    CycleIndex = NextCycleIndex(CycleIndex, kPictureCount);
    SetEarthPicture(*this, static_cast<std::uint16_t>(CycleIndex));
    CutPictureToCircle(Earth);
    KeepRoomWhileDragged(*this);
  }
  FormPaint(nullptr);
  BounceCountdown = kBouncesPerScene;
}

void Tf_ScreenSaver::TimerIconTimer(TObject*) {
  ShowNextMinimizedIcon();
}
