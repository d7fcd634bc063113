// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The contract of platform/backend.h with no-ops: no window system, no windows, no
// input; the program links and starts, and its forms keep only their properties.
#include "platform/backend.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/host_window.h"
#include "platform/window_system.h"

// Lets the shared form and control code run with nothing behind it. Setters either store their
// value in the object or drop it, and queries answer from those fields or with fixed values. A
// form owns an empty native object, while the controls' widget factories return null, so the
// functions taking a native control ignore the pointer. No events are raised here.
struct TNativeControl {};
struct TNativeTimer {};
struct TBackendState {};

TApplication Application;
TScreen Screen;

// The application and the screen.
void TApplication::Initialize(int&, char**) {}
// Returns at once, whether or not Terminate was called, so the caller goes straight on to what
// follows the loop.
void TApplication::Run() {}
void TApplication::Terminate() {
  terminated_ = true;
}
void TApplication::SetIcon(const TIcon&) {}
void FlushDrawn() {}
std::shared_ptr<TBackendState> NewBackendState() {
  return std::make_shared<TBackendState>();
}
void TApplication::ShowExceptionBox(const std::string&) {}
int TScreen::Width() const {
  return 640;
}
int TScreen::Height() const {
  return 480;
}
std::vector<TRect> TScreen::Monitors() const {
  // One monitor, (0, 0, 640, 480), the same rectangle as Desktop().
  return {Rect(0, 0, Width(), Height())};
}
TRect TScreen::Desktop() const {
  return Rect(0, 0, Width(), Height());
}

// The form's window.
TForm::TForm() : TWinControl(nullptr) {
  // Gives the form a native object that is not null, unlike its controls; TControl's destructor
  // frees it.
  native_ = new TNativeControl;
}
TForm::~TForm() = default;
TCanvas& TForm::Canvas() {
  return canvas_;
}
const TBitmap& TForm::Surface() const {
  return surface_;
}
void TForm::SetBorderStyle(TFormBorderStyle style) {
  borderStyle_ = style;
}
int TForm::Left() const {
  return 0;
}
int TForm::Top() const {
  return 0;
}
void TForm::SetLeft(int) {}
void TForm::SetTop(int) {}
int TForm::Width() const {
  // One pixel, not zero, and in agreement with WindowClientSize().
  return 1;
}
int TForm::Height() const {
  return 1;
}
// The size is not kept: after SetWidth(300), Width() is still 1.
void TForm::SetWidth(int) {}
void TForm::SetHeight(int) {}
TSize TForm::WindowClientSize() const {
  return TSize{1, 1};
}
void TForm::ResizeWindowClient(TSize) {}
std::string TForm::Caption() const {
  // Empty even after SetCaption, which for a form stores nothing.
  return {};
}
void TForm::SetCaption(const std::string&) {}
void TForm::SetCursor(TCursor cursor) {
  cursor_ = cursor;
}
void TForm::SetVisible(bool visible) {
  visible_ = visible;
}
void TForm::SetCoversOtherMonitors(bool) {}
// Runs no close handler and leaves visible_ as it was.
void TForm::Close() {}
bool TForm::SizeImposed() const {
  return false;
}
bool TForm::Minimized() const {
  return false;
}

// The controls.
TControl::TControl(TWinControl* parent) : parent_(parent) {
  // Runs while only the TControl part of the object is built, so Adopt must not rely on the
  // derived class yet.
  if (parent) parent->Adopt(this);
}
TControl::~TControl() {
  // Null for a control that never got a native object, which delete accepts.
  delete native_;
}
void TControl::SetVisible(bool visible) {
  visible_ = visible;
}
void TControl::Realize() const {}
void TControl::ApplyFont() const {}
void TWinControl::ChainTabStops(const std::vector<TNativeControl*>&) {}
TNativeControl* TPanel::CreateWidget(TNativeControl*) {
  return nullptr;
}
void TPanel::ApplyState() {}
TNativeControl* TButton::CreateWidget(TNativeControl*) {
  return nullptr;
}
void TButton::SetCaption(const std::string& caption) {
  caption_ = caption;
}
TNativeControl* TCheckBox::CreateWidget(TNativeControl*) {
  return nullptr;
}
void TCheckBox::SetCaption(const std::string& caption) {
  caption_ = caption;
}
void TCheckBox::SetChecked(bool checked) {
  // Stores the state without raising a click, so no handler runs from here.
  checked_ = checked;
}
TNativeControl* TComboBox::CreateWidget(TNativeControl*) {
  return nullptr;
}
int TComboBox::ItemIndex() const {
  // With no widget to ask, the stored index is the answer.
  return itemIndex_;
}
TNativeControl* TLabel::CreateWidget(TNativeControl*) {
  return nullptr;
}
void TLabel::SetCaption(const std::string& caption) {
  caption_ = caption;
}
void FocusNative(TNativeControl*) {}
void PlaceNative(TNativeControl*, int, int, int, int) {}
void SelectNativeItem(TNativeControl*, int) {}
void FillNativeItems(TNativeControl*, const std::vector<std::string>&) {}
TSize NativeTextSize(TNativeControl*, const std::string&) {
  return {};
}

// The timer.
TTimer::TTimer() = default;
// Defaulted here, where TNativeTimer is a complete type, as the deleter of the unique_ptr holding
// it needs.
TTimer::~TTimer() = default;
// Starts no period, so a timer never ticks, whatever its interval.
void TTimer::Restart() {}

// Resources, the host's window and the window system.
TBitmap TBitmap::FromFile(const std::string&) {
  // The file is not opened, so a missing one goes unnoticed.
  return {};
}
TIcon TIcon::FromFile(const std::string&) {
  return {};
}
bool HostIn(TWindowId) {
  // Refuses every host window, in keeping with Hosted() below.
  return false;
}
bool Hosted() {
  return false;
}
void OwnBy(TWindowId) {}
bool WindowSystemReachable(int, char**, bool) {
  // True even when X11 is asked for, so this check does not stop the program from starting.
  return true;
}
