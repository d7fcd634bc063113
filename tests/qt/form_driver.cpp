// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The driver over Qt's test events and the widgets behind the controls.
#include "form_driver.h"

#include "platform/qt/qt_handles.h"
#include "read_only_file.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// Lets tests act on the program's controls as a user would and read back what is shown. To reach a
// control, the code finds the Qt widget behind it with WidgetOf, then sends it a QTest event,
// calls it directly or reads its state. Key presses take their code, text and modifiers from QtKey
// and, when a control is named, go to the widget KeyTarget picks. The readers turn Qt's values
// back into the program's types: geometry into TRect, images into TColor lists, the window icon
// into TIcon.
struct TQtKey {
  Qt::Key key;
  const char* text;  // what X11 gives the key: Delete's "\x7f" types nothing for the program
  Qt::KeyboardModifiers modifiers;
};

TQtKey QtKey(TKey key) {
  switch (key) {
    case TKey::A:
      return {Qt::Key_A, "a", Qt::NoModifier};
    case TKey::Space:
      return {Qt::Key_Space, " ", Qt::NoModifier};
    case TKey::Return:
      return {Qt::Key_Return, "\r", Qt::NoModifier};
    case TKey::Enter:
      return {Qt::Key_Enter, "\r", Qt::KeypadModifier};
    case TKey::Tab:
      return {Qt::Key_Tab, "\t", Qt::NoModifier};
    case TKey::Escape:
      return {Qt::Key_Escape, "\x1b", Qt::NoModifier};
    case TKey::Backspace:
      return {Qt::Key_Backspace, "\b", Qt::NoModifier};
    case TKey::Delete:
      return {Qt::Key_Delete, "\x7f", Qt::NoModifier};
    case TKey::Shift:
      return {Qt::Key_Shift, "", Qt::NoModifier};
    case TKey::Left:
      return {Qt::Key_Left, "", Qt::NoModifier};
    case TKey::F1:
      return {Qt::Key_F1, "", Qt::NoModifier};
  }
  return {Qt::Key_unknown, "", Qt::NoModifier};
}

QWidget* Widget(const TControl& control) {
  return WidgetOf(control);
}

// Keys and text for a combo box go to its edit field.
QWidget* KeyTarget(const TControl& control) {
  QWidget* widget = Widget(control);
  if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit()) {
    return combo->lineEdit();
  }
  return widget;
}

QComboBox* Combo(const TComboBox& box) {
  return static_cast<QComboBox*>(Widget(box));
}

std::vector<TColor> Colors(const QImage& image) {
  // RGB32 keeps each pixel in four bytes, which the cast to TPixel relies on.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  std::vector<TColor> out;
  out.reserve(std::size_t(rgb.width()) * std::size_t(rgb.height()));
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* row = reinterpret_cast<const TPixel*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) out.push_back(ColorOf(row[x]));
  }
  return out;
}

}  // namespace

namespace driver {

const char* BackendName() {
  return "qt";
}

// The program's resources hold the files as they are.
std::vector<std::uint8_t> ProgramFileBytes(const std::string& name) {
  return ResourceBytes(name);
}

void ProcessEvents() {
  QCoreApplication::processEvents();
}

void SetSettingsRoot(const std::string& folder) {
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
}

bool MakeReadOnly(const std::string& path, bool readOnly) {
  // The leading :: picks the global function; without it this one would call itself without end.
  return ::MakeReadOnly(path, readOnly);
}

bool MakeFullDisk(const std::string& path) {
  std::error_code error;
  // Opening /dev/full works but writing to it fails with "no space left". The link cannot be made
  // where path already exists, and the result is then false.
  std::filesystem::create_symlink("/dev/full", path, error);
  return !error;
}

void Click(const TControl& target) {
  QTest::mouseClick(Widget(target), Qt::LeftButton);
}

void ClickAt(const TControl& target, int x, int y) {
  QTest::mouseClick(Widget(target), Qt::LeftButton, {}, QPoint(x, y));
}

void Drag(const TControl& target, int fromX, int fromY, int toX, int toY) {
  QTest::mousePress(Widget(target), Qt::LeftButton, {}, QPoint(fromX, fromY));
  QTest::mouseRelease(Widget(target), Qt::LeftButton, {}, QPoint(toX, toY));
}

void MoveMouse(const TControl& target, int x, int y) {
  QTest::mouseMove(Widget(target), QPoint(x, y));
}

void Press(const TControl& target, TKey key) {
  const TQtKey k = QtKey(key);
  QTest::sendKeyEvent(QTest::Click, KeyTarget(target), k.key, QString::fromLatin1(k.text),
                      k.modifiers);
}

void Press(TKey key) {
  // Lets pending focus changes settle before the focus is read. The key goes to the active window
  // if no widget has the focus, and is dropped if there is no such window.
  QCoreApplication::processEvents();
  QWidget* focus = QApplication::focusWidget();
  if (!focus) focus = QApplication::activeWindow();
  if (!focus) return;
  const TQtKey k = QtKey(key);
  QTest::sendKeyEvent(QTest::Click, focus, k.key, QString::fromLatin1(k.text), k.modifiers);
}

void Type(const TControl& target, const std::string& text) {
  QTest::keyClicks(KeyTarget(target), QString::fromStdString(text));
}

void Focus(const TControl& target) {
  Widget(target)->setFocus(Qt::OtherFocusReason);
}

void Pick(const TComboBox& box, int index) {
  QComboBox* combo = Combo(box);
  combo->setCurrentIndex(index);
  // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is sent by hand,
  // even when the index stays the same.
  emit combo->activated(index);
}

void SelectText(const TComboBox& box, int from, int to) {
  QLineEdit* edit = Combo(box)->lineEdit();
  const int end = int(edit->text().size());
  // A negative end means the end of the text. With five characters, from -1 and to 0 become
  // setSelection(5, -5), which selects everything backwards and leaves the cursor at 0.
  from = from < 0 ? end : from;
  to = to < 0 ? end : to;
  edit->setSelection(from, to - from);
}

void Resize(const TForm& form, int clientWidth, int clientHeight) {
  Widget(form)->resize(clientWidth, clientHeight);
}

void Minimize(const TForm& form) {
  Widget(form)->showMinimized();
}

void Restore(const TForm& form) {
  Widget(form)->showNormal();
}

// Offscreen nothing covers a window: Qt repaints a part from its own copy of the window,
// and only an X server's exposures reach the form (the desktop tests have those).
bool Expose(const TForm&, const TRect&) {
  return false;
}

bool Shows(const TControl& control) {
  QWidget* widget = Widget(control);
  // A window must really be visible; a control is judged relative to its window, so it counts as
  // shown even while the window itself is hidden.
  return widget->isWindow() ? widget->isVisible() : widget->isVisibleTo(widget->window());
}

bool HasFocus(const TControl& control) {
  QWidget* widget = Widget(control);
  // Asks the control's own window, which remembers its focus widget even while inactive. A
  // container has the focus when a widget inside it does.
  const QWidget* focus = widget->window()->focusWidget();
  return focus && (focus == widget || widget->isAncestorOf(focus));
}

std::string ShownText(const TControl& control) {
  QWidget* widget = Widget(control);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText().toStdString();
  if (widget->isWindow()) return widget->windowTitle().toStdString();
  const QVariant text = widget->property("text");
  return text.toString().toStdString();
}

TRect PlaceOf(const TControl& control) {
  const QRect r = Widget(control)->geometry();
  // QRect::right() is the last column inside: left 10 and width 50 give 59, so adding 1 makes the
  // edge 60.
  return Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

// The window's backing store takes the surface's rows straight in, which is what the
// screen shows; any other paint device (a grab into a pixmap) goes through a painter.
std::vector<std::vector<TColor>> ShownSurfaces(const TForm& form) {
  QCoreApplication::processEvents();
  QWidget* window = Widget(form);
  return {Colors(window->screen()->grabWindow(window->winId()).toImage()),
          Colors(window->grab().toImage())};
}

TIcon ShownIcon(const TForm& form) {
  const QImage image =
      Widget(form)->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
  // The size comes from the image, since QIcon may give a pixmap smaller than the one asked for.
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    pixels.insert(pixels.end(), row, row + image.width());
  }
  return TIcon(image.width(), image.height(), std::move(pixels));
}

}  // namespace driver
