#include "Earth01.h"

#include "app/enter_mode.h"
#include "app/settings.h"
#include "platform/windows_services.h"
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
TPoint16 MouseOrigin{-1, -1};
std::int16_t DesignWidth = 0;
std::int16_t DesignHeight = 0;
std::array<const TIcon*, 4> MinimizedIcons{};
std::int16_t IconIndex = 1;
std::int16_t CycleIndex = 1;
std::int16_t PosX = 0, PosY = 0, DeltaX = 0, DeltaY = 0, BounceCountdown = 0, StarCount = 0;
TStars Stars{};

namespace {

constexpr int kDesignClientWidth = 326;
constexpr int kDesignClientHeight = 369;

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
  LoadPictures(*this);
  for (TImage* icon : {&Icon1, &Icon2, &Icon3, &Icon4}) icon->AutoSize = true;
  LoadIcons(*this);

  TimerEarth.SetEnabled(false);
  TimerEarth.SetInterval(100);
  TimerEarth.OnTimer = Handler(this, &Tf_ScreenSaver::TimerEarthTimer);
  TimerIcon.OnTimer = Handler(this, &Tf_ScreenSaver::TimerIconTimer);

  OnCreate = Handler(this, &Tf_ScreenSaver::FormCreate);
  OnClick = Handler(this, &Tf_ScreenSaver::FormClick);
  OnKeyPress = [this](TObject* s, char& key) { FormKeyPress(s, key); };
  OnMouseMove = [this](TObject* s, TShiftState shift, int x, int y) {
    FormMouseMove(s, shift, x, y);
  };
  OnCloseQuery = [this](TObject* s, bool& canClose) { FormCloseQuery(s, canClose); };
  OnClose = [this](TObject* s, TCloseAction& action) { FormClose(s, action); };
  OnActivate = Handler(this, &Tf_ScreenSaver::FormActivate);
  OnPaint = Handler(this, &Tf_ScreenSaver::FormPaint);
  OnResize = Handler(this, &Tf_ScreenSaver::FormResize);
  SaveButton.OnClick = Handler(this, &Tf_ScreenSaver::SaveButtonClick);
  ExitButton.OnClick = Handler(this, &Tf_ScreenSaver::ExitButtonClick);
  ShowSkyCheckBox.OnClick = Handler(this, &Tf_ScreenSaver::ShowSkyCheckBoxClick);
  CycleCheckBox.OnClick = Handler(this, &Tf_ScreenSaver::ShowSkyCheckBoxClick);
  PictureBox.OnChange = Handler(this, &Tf_ScreenSaver::PictureBoxChange);
}

TImage& Tf_ScreenSaver::PictureHolder(int n) {
  TImage* holders[] = {&Image1, &Image2, &Image3, &Image4, &Image5, &Image6, &Image7};
  return *holders[n - 1];
}

TImage& Tf_ScreenSaver::IconHolder(int i) {
  TImage* holders[] = {&Icon1, &Icon2, &Icon3, &Icon4};
  return *holders[i - 1];
}

std::array<TCheckBox*, 6> Tf_ScreenSaver::OptionCheckBoxes() {
  return {&FastCheckbox,         &ShowSkyCheckBox,     &UseColorsCheckBox,
          &UseMoreStarsCheckBox, &TransparentCheckBox, &CycleCheckBox};
}

void Tf_ScreenSaver::FormCreate(TObject*) {
  CycleIndex = 1;
  IconIndex = 1;
  for (int i = 1; i <= 4; ++i) MinimizedIcons[i - 1] = &IconHolder(i).Picture().Icon;
  for (int i = 1; i <= 4; ++i) IconHolder(i).Visible = false;
  DesignWidth = static_cast<std::int16_t>(Width());
  DesignHeight = static_cast<std::int16_t>(Height());
  RunMode = RunModeForArgument(FirstArgument(CmdLine()));
  EnterMode(*this);
}

void Tf_ScreenSaver::FormClick(TObject*) {
  if (RunMode != rmWindow) return;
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
  if (RunMode != rmWindow) Close();
}

// No tolerance: the first report since the start only takes the place, and any later
// one elsewhere ends the saver.
void Tf_ScreenSaver::FormMouseMove(TObject*, TShiftState, int X, int Y) {
  if (RunMode == rmWindow) return;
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
  if (RunMode != rmWindow) return;
  if (ClientTooSmallFor(ClientWidth(), Earth.Width())) {
    SetClientWidth(MinimumClientSide(Earth.Width()));
  }
  if (ClientTooSmallFor(ClientHeight(), Earth.Height())) {
    SetClientHeight(MinimumClientSide(Earth.Height()));
  }
  FormPaint(nullptr);
  StartSaver();
}

// Draws nothing: the first tick is a scene change, which clears and makes the stars.
void Tf_ScreenSaver::StartSaver() {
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
  if (CountDownToSceneChange(BounceCountdown, bouncedY || bouncedX)) ChangeScene(*this);
  if (Settings.ShowSky) TwinkleStars(Stars, StarCount, frame, Canvas(), Settings.UseColors);
  frameBitmap.Canvas().Draw(PosX - frame.Left, PosY - frame.Top, Earth.PictureBitmap());
  if (Settings.ShowSky) {
    DrawFrameStars(Stars, StarCount, frameBitmap, frame,
                   PictureCircle(PosX, PosY, Earth.Width(), Earth.Height()), Settings.Transparent);
  }
  Canvas().Draw(frame.Left, frame.Top, frameBitmap);
}

void Tf_ScreenSaver::TimerIconTimer(TObject*) {
  ShowNextMinimizedIcon();
}
