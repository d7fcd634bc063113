// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The dialog's controls, the image holders and the timer, each a thin wrapper of an object
// of the backend's. Positions are pixels in the parent's client coordinates; events are the
// form library's, raised through the application so that an exception shows the standard
// box.
#pragma once

#include "platform/application.h"
#include "platform/graphics.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the backend keeps behind a control (its widget or window) and behind a timer;
// each backend defines them.
struct TNativeControl;
struct TNativeTimer;

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Binds a handler of a form to an event of any kind, as the form resource wires them.
template <typename Form, typename... Args>
std::function<void(TObject*, Args...)> Handler(Form* form,
                                               void (Form::*method)(TObject*, Args...)) {
  return [form, method](TObject* sender, Args... args) { (form->*method)(sender, args...); };
}

// "System" and "MS Sans Serif" map to free fonts the set-up installs.
struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = -13;  // negative: the character height in pixels
  TColor Color = clWindowText;
};

class TWinControl;

// A control keeps its properties itself and makes its native widget only when its window
// is to show it (or someone asks for the widget): a run that never shows the dialog never
// pays for the dialog's widgets and fonts.
class TControl : public TObject {
 public:
  ~TControl() override;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetBounds(int left, int top, int width, int height);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int order);

  void SetFont(const TFont& font);

  // The native widget behind the control, made on first need, for the backend and for
  // tests.
  TNativeControl* Handle() const;

 protected:
  explicit TControl(TWinControl* parent);
  // The control's own widget under the given parent, and then the properties only this
  // kind of control has.
  virtual TNativeControl* CreateWidget(TNativeControl* parent) = 0;
  virtual void ApplyState() {}

  mutable TNativeControl* native_ = nullptr;  // owned; a window's owns its children's widgets

 private:
  friend class TWinControl;
  void Realize() const;
  // The widget made under the parent's, once: the control, to go on with it; none when it
  // had its widget already.
  TControl* MakeWidget() const;
  void ApplyFont() const;

  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool visible_ = true;
  int tabOrder_ = -1;
  std::optional<TFont> font_;
  TWinControl* parent_;
};

// A control that holds others and keeps their tab sequence.
class TWinControl : public TControl {
 public:
  // Chains the children's keyboard focus by their TabOrder.
  void ApplyTabOrder();
  void Adopt(TControl* child) { children_.push_back(child); }
  // Makes the widgets of the visible children, and of everything inside them.
  void RealizeVisibleControls();
  // True when one of the children is visible.
  bool ShowsControls() const;
  // The first visible control with a tab position that has its widget, by TabOrder,
  // inside the containers; none when there is none.
  const TControl* FirstTabStop() const;

 protected:
  explicit TWinControl(TWinControl* parent) : TControl(parent) {}

 private:
  std::vector<TControl*> children_;
  void RealizeAllControls();
  // The backend's: focus goes from each stop to the next, in this order.
  static void ChainTabStops(const std::vector<TNativeControl*>& stops);
};

enum TAlign { alNone, alClient };
enum TBevelCut { bvNone, bvRaised };

// A raised panel. It swallows the mouse and keys its controls leave, so the form
// beneath never hears of them.
class TPanel : public TWinControl {
 public:
  explicit TPanel(TWinControl* parent) : TWinControl(parent) {}
  void SetAlign(TAlign align);
  void SetBevel(TBevelCut outer, int width);
  void SetColor(TColor color);

 protected:
  TNativeControl* CreateWidget(TNativeControl* parent) override;
  void ApplyState() override;

 private:
  TAlign align_ = alNone;
  TBevelCut bevel_ = bvNone;
  int bevelWidth_ = 1;
  TColor color_ = clBtnFace;
};

class TButton : public TControl {
 public:
  explicit TButton(TWinControl* parent) : TControl(parent) {}
  // "&&" shows one ampersand and makes no accelerator, as on the old platform.
  void SetCaption(const std::string& caption);
  const std::string& Caption() const { return caption_; }
  TNotifyEvent OnClick;
  // A click as the user makes it.
  void Click();

 protected:
  TNativeControl* CreateWidget(TNativeControl* parent) override;

 private:
  std::string caption_;
};

class TCheckBox : public TControl {
 public:
  explicit TCheckBox(TWinControl* parent) : TControl(parent) {}
  void SetCaption(const std::string& caption);
  const std::string& Caption() const { return caption_; }
  bool Checked() const { return checked_; }
  // A change of state, by the user or the program, runs OnClick.
  void SetChecked(bool checked);
  TNotifyEvent OnClick;

 protected:
  TNativeControl* CreateWidget(TNativeControl* parent) override;

 private:
  std::string caption_;
  bool checked_ = false;
  void Clicked();
};

// An editable drop-down list: typing never adds items and leaves no entry selected, and
// only the list's selection is read back.
class TComboBox : public TControl {
 public:
  explicit TComboBox(TWinControl* parent) : TControl(parent) {}
  void SetItems(const std::vector<std::string>& items);
  const std::vector<std::string>& Items() const { return items_; }
  int ItemIndex() const;
  // Selects an entry, -1 none; raises no OnChange.
  void SetItemIndex(int index);
  // Raised by the user's pick from the list and by every edit of the text.
  TNotifyEvent OnChange;

 protected:
  TNativeControl* CreateWidget(TNativeControl* parent) override;

 private:
  std::vector<std::string> items_;
  int itemIndex_ = -1;  // until the widget holds the selection
};

enum TAlignment { taLeftJustify, taCenter };

class TLabel : public TControl {
 public:
  explicit TLabel(TWinControl* parent) : TControl(parent) {}
  // With AutoSize the label fits its text; centred labels keep the middle of their box.
  void SetCaption(const std::string& caption);
  const std::string& Caption() const { return caption_; }
  void SetAlignment(TAlignment alignment);

 protected:
  TNativeControl* CreateWidget(TNativeControl* parent) override;
  void ApplyState() override { FitText(); }

 private:
  std::string caption_;
  TAlignment alignment_ = taLeftJustify;
  void FitText();
};

struct TPicture {
  TBitmap Bitmap;
  TIcon Icon;
};

// Holds a picture and is never drawn by this program, so it needs no widget.
class TImage : public TObject {
 public:
  TImage(int left, int top, int width, int height);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  bool Visible = true;
  bool AutoSize = false;

  const TPicture& Picture() const { return picture_; }
  // The picture's bitmap, to draw on.
  TBitmap& PictureBitmap() { return picture_.Bitmap; }
  // A new bitmap: with AutoSize a nonzero picture gives the control its size.
  void SetBitmap(const TBitmap& bitmap);
  void SetIcon(const TIcon& icon);

 private:
  int left_;
  int top_;
  int width_;
  int height_;
  TPicture picture_;
  void Fit(int width, int height);
};

// A precise timer: its ticks keep their period, and none overlaps a handler.
class TTimer : public TObject {
 public:
  TTimer();
  ~TTimer() override;
  int Interval() const { return interval_; }
  void SetInterval(int milliseconds);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  TNotifyEvent OnTimer;

 private:
  std::unique_ptr<TNativeTimer> timer_;
  int interval_ = 1000;
  bool enabled_ = true;
  void Restart();
};
