// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// What the controls and the timer do whatever the backend: keeping their properties, the
// order in which their native parts are made, and the events they raise.
#include "platform/controls.h"

#include "platform/backend.h"

#include <algorithm>
#include <climits>
#include <iterator>

TNativeControl* TControl::Handle() const {
  Realize();
  return native_;
}

void TControl::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (native_) PlaceNative(native_, left, top, std::max(width, 0), std::max(height, 0));
}

TControl* TControl::MakeWidget() const {
  if (native_) return nullptr;
  auto* self = const_cast<TControl*>(this);
  native_ = self->CreateWidget(parent_->Handle());
  return self;
}

void TControl::SetTabOrder(int order) {
  tabOrder_ = order;
}

void TControl::SetFont(const TFont& font) {
  font_ = font;
  ApplyFont();
}

// Among the children that have their widgets, those with a tab position, in its order.
void TWinControl::ApplyTabOrder() {
  std::vector<TControl*> stops;
  std::copy_if(children_.begin(), children_.end(), std::back_inserter(stops),
               [](TControl* c) { return c->TabOrder() >= 0 && c->native_; });
  std::stable_sort(stops.begin(), stops.end(),
                   [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
  std::vector<TNativeControl*> natives;
  for (TControl* stop : stops) natives.push_back(stop->native_);
  ChainTabStops(natives);
  for (TControl* child : children_) {
    if (auto* container = dynamic_cast<TWinControl*>(child)) container->ApplyTabOrder();
  }
}

// Inside a visible child every control gets its widget, hidden or not, so that showing
// one later needs nothing more.
void TWinControl::RealizeVisibleControls() {
  for (TControl* child : children_) {
    if (!child->Visible()) continue;
    child->Realize();
    if (auto* container = dynamic_cast<TWinControl*>(child)) container->RealizeAllControls();
  }
}

void TWinControl::RealizeAllControls() {
  for (TControl* child : children_) {
    child->Realize();
    if (auto* container = dynamic_cast<TWinControl*>(child)) container->RealizeAllControls();
  }
}

// A container is no stop of its own, with a tab position or without: its first stop
// stands in its place, those without a position after the others.
const TControl* TWinControl::FirstTabStop() const {
  std::vector<TControl*> stops;
  std::copy_if(children_.begin(), children_.end(), std::back_inserter(stops), [](TControl* c) {
    const bool container = dynamic_cast<TWinControl*>(c) != nullptr;
    return (c->TabOrder() >= 0 || container) && c->Visible() && c->native_;
  });
  const auto rank = [](const TControl* c) { return c->TabOrder() < 0 ? INT_MAX : c->TabOrder(); };
  std::stable_sort(stops.begin(), stops.end(),
                   [&](TControl* a, TControl* b) { return rank(a) < rank(b); });
  for (const TControl* stop : stops) {
    const auto* container = dynamic_cast<const TWinControl*>(stop);
    if (!container) return stop;
    if (const TControl* inner = container->FirstTabStop()) return inner;
  }
  return nullptr;
}

bool TWinControl::ShowsControls() const {
  return std::any_of(children_.begin(), children_.end(), [](TControl* c) { return c->Visible(); });
}

void TPanel::SetAlign(TAlign align) {
  align_ = align;
  if (native_) ApplyState();
}

void TPanel::SetBevel(TBevelCut outer, int width) {
  bevel_ = outer;
  bevelWidth_ = width;
  if (native_) ApplyState();
}

void TPanel::SetColor(TColor color) {
  color_ = color;
  if (native_) ApplyState();
}

void TCheckBox::Clicked() {
  RaiseEvent(OnClick, this);
}

void TComboBox::SetItems(const std::vector<std::string>& items) {
  items_ = items;
  itemIndex_ = -1;
  if (native_) FillNativeItems(native_, items);
}

// A number past the list selects nothing.
void TComboBox::SetItemIndex(int index) {
  itemIndex_ = index >= 0 && index < int(items_.size()) ? index : -1;
  if (native_) SelectNativeItem(native_, itemIndex_);
}

// Measuring the text needs the font, so it waits for the widget. A centred label keeps
// the middle of its box.
void TLabel::FitText() {
  if (!native_) return;
  const TSize text = NativeTextSize(native_, caption_);
  const int middle = Left() + Width() / 2;
  const int left = alignment_ == taCenter ? middle - text.Width / 2 : Left();
  PlaceNative(native_, left, Top(), text.Width, std::max(Height(), text.Height));
}

void TLabel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  FitText();
}

void TTimer::SetInterval(int milliseconds) {
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  Restart();
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Restart();
}
