// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The one form of the program: the setup dialog and the saver's surface, as RunMode has
// it, with the program's module-level state.
//
// Everything happens in the handlers below, called one at a time from the message loop:
// the form's own events, the dialog's controls, and two timers, TimerEarth (the
// animation, every kTickMilliseconds, or half that with "Move Faster": TimerInterval) and
// TimerIcon (the minimized icon, every kMinimizedIconStepMilliseconds). No handler gives
// control back to the loop before it ends, so nothing needs a lock.
//   FormCreate: first mode from the command line, then EnterMode.
//   FormClick / SaveButtonClick: window mode <-> dialog, saving first.
//   FormKeyPress / FormMouseMove / ApplicationDeactivate: end the saver.
//   FormCloseQuery, then FormClose: both save; the close ends the program.
//   FormResize / FormPaint / TimerEarthTimer: the animation.
#pragma once

#include "app/run_mode.h"
#include "app/settings_file.h"
#include "platform/form.h"
#include "saver/starfield.h"
#include "setup/minimized_icon.h"
#include "setup/picture_set.h"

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

  // Picture n's holder, n in 1..kPictureCount, with its picture.
  TImage& PictureHolder(int n);
  // Icon i's holder, i in 1..kMinimizedIconCount.
  TImage& IconHolder(int i);

  // Handlers, as the form resource wires them, each with the module-level state it reads
  // and writes (besides the form and its controls).
  // Writes: CycleIndex, IconIndex, MinimizedIcons, DesignWidth, DesignHeight, RunMode.
  void FormCreate(TObject* Sender);
  // Reads and writes: RunMode (window mode to dialog); Settings through SaveSettings.
  void FormClick(TObject* Sender);
  // Reads: RunMode.
  void FormKeyPress(TObject* Sender, char& Key);
  // Reads: RunMode. Writes: MouseOrigin.
  void FormMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  // Both save. Reads: RunMode. Writes: Settings.
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormActivate(TObject* Sender);
  // The application's OnDeactivate: another program took the activation. Reads: RunMode.
  void ApplicationDeactivate(TObject* Sender);
  // Writes: Settings, RunMode (dialog to window mode).
  void SaveButtonClick(TObject* Sender);
  void ExitButtonClick(TObject* Sender);
  // Writes: the surface only.
  void FormPaint(TObject* Sender);
  // Reads: RunMode; restarts the animation as StartSaver does.
  void FormResize(TObject* Sender);
  // Reads: Settings, StarCount. Writes: PosX, PosY, DeltaX, DeltaY, BounceCountdown, Stars,
  // and at a scene change what ChangeScene writes.
  void TimerEarthTimer(TObject* Sender);
  // Reads: MinimizedIcons. Writes: IconIndex.
  void TimerIconTimer(TObject* Sender);
  void ShowSkyCheckBoxClick(TObject* Sender);
  // Writes: Settings.Picture, Earth.
  void PictureBoxChange(TObject* Sender);

  // Cuts Earth's picture to its disc and starts the animation afresh.
  // Reads: Settings. Writes: MouseOrigin, PosX, PosY, DeltaX, DeltaY, StarCount,
  // BounceCountdown, the random seed.
  void StartSaver();
  // New stars, the next picture when cycling, and a black client area; two more bounces
  // until the next one. Reads: Settings, StarCount. Writes: Stars, CycleIndex, Earth,
  // BounceCountdown, the surface.
  void ChangeScene();

 private:
  void LoadFormResource();
  std::array<bool, kPictureCount> pictureRead_{};
};

extern Tf_ScreenSaver* f_ScreenSaver;

// Module-level state; it lives as long as the program.
extern TRunMode RunMode;
extern TSaverSettings Settings;
extern TSaverSettings SettingsBaseline;  // the record as this run last read or wrote the file
extern TPoint16 MouseOrigin;             // (-1, -1): none since the animation started
extern std::int16_t DesignWidth;
extern std::int16_t DesignHeight;
extern std::array<const TIcon*, kMinimizedIconCount> MinimizedIcons;  // [i - 1] is icon i
extern std::int16_t IconIndex;
extern std::int16_t CycleIndex;
extern std::int16_t PosX, PosY, DeltaX, DeltaY, BounceCountdown, StarCount;
extern TStars Stars;  // Stars[i - 1] is star i
