// The one form of the program: the setup dialog and the saver's surface, as RunMode has
// it, with the program's module-level state.
//
// Everything happens in the handlers below, called one at a time from the message loop:
// the form's own events, the dialog's controls, and two timers, TimerEarth (the
// animation, every 80 or 40 ms) and TimerIcon (the minimized icon, every second). No
// handler gives control back to the loop before it ends, so nothing needs a lock.
//   FormCreate: first mode from the command line, then EnterMode.
//   FormClick / SaveButtonClick: window mode <-> dialog, saving first.
//   FormKeyPress / FormMouseMove: end the saver.
//   FormCloseQuery, then FormClose: both save; the close ends the program.
//   FormResize / FormPaint / TimerEarthTimer: the animation.
#pragma once

#include "app/run_mode.h"
#include "app/settings_file.h"
#include "platform/form.h"
#include "saver/starfield.h"

#include <array>
#include <cstdint>

struct TPoint16 {
  std::int16_t X;
  std::int16_t Y;
};

class Tf_ScreenSaver : public TForm {
 public:
  Tf_ScreenSaver();
  ~Tf_ScreenSaver() override;

  // The form resource's components.
  TPanel BackPanel;
  TButton ExitButton;
  TButton SaveButton;
  TCheckBox FastCheckbox;
  TCheckBox ShowSkyCheckBox;
  TCheckBox UseColorsCheckBox;
  TCheckBox UseMoreStarsCheckBox;
  TCheckBox TransparentCheckBox;
  TCheckBox CycleCheckBox;
  TComboBox PictureBox;
  TLabel PR2;
  TLabel PR1;
  TImage Earth;
  TImage Image1, Image2, Image3, Image4, Image5, Image6, Image7;
  TImage Icon1, Icon2, Icon3, Icon4;
  TTimer TimerEarth;
  TTimer TimerIcon;

  // Picture n's holder, n in 1..7.
  TImage& PictureHolder(int n);
  // Icon i's holder, i in 1..4.
  TImage& IconHolder(int i);
  // The six option boxes in the record's order.
  std::array<TCheckBox*, 6> OptionCheckBoxes();

  // Handlers, as the form resource wires them.
  void FormCreate(TObject* Sender);
  void FormClick(TObject* Sender);
  void FormKeyPress(TObject* Sender, char& Key);
  void FormMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormActivate(TObject* Sender);
  void SaveButtonClick(TObject* Sender);
  void ExitButtonClick(TObject* Sender);
  void FormPaint(TObject* Sender);
  void FormResize(TObject* Sender);
  void TimerEarthTimer(TObject* Sender);
  void TimerIconTimer(TObject* Sender);
  void ShowSkyCheckBoxClick(TObject* Sender);
  void PictureBoxChange(TObject* Sender);
  void StartSaver();

 private:
  void LoadFormResource();
};

extern Tf_ScreenSaver* f_ScreenSaver;

// Module-level state; it lives as long as the program.
extern TRunMode RunMode;
extern TSaverSettings Settings;
extern TPoint16 MouseOrigin;  // (-1, -1): none since the animation started
extern std::int16_t DesignWidth;
extern std::int16_t DesignHeight;
extern std::array<const TIcon*, 4> MinimizedIcons;  // MinimizedIcons[i - 1] is icon i
extern std::int16_t IconIndex;
extern std::int16_t CycleIndex;
extern std::int16_t PosX, PosY, DeltaX, DeltaY, BounceCountdown, StarCount;
extern TStars Stars;  // Stars[i - 1] is star i
