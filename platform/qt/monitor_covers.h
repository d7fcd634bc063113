// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// Black covers for the monitors beside the primary one, which the saver's form covers.
#pragma once

#include <QMetaObject>

#include <map>
#include <memory>
#include <vector>

class QScreen;
class QWidget;
class TMonitorCover;

// While shown: the form on the primary monitor, at its place and size; one frameless,
// top-most, black cover with no pointer on every other monitor; and one more on each part
// of the screen that no monitor shows, where the pointer can still go. A monitor that
// comes, goes, moves or changes its size, or becomes the primary, has the form and the
// covers follow, so every part of the screen stays covered. What is typed or moved on a
// cover reaches the form's window as if it happened there, the pointer's place in the
// form's own coordinates, and a cover that goes while it has the focus gives it back to
// the form first, before any cover is made anew.
class TMonitorCovers {
 public:
  explicit TMonitorCovers(QWidget* form);
  ~TMonitorCovers();
  void SetShown(bool shown);

 private:
  void Update(QScreen* going = nullptr);
  void WatchGeometry(QScreen* screen);
  void FitFormToPrimary();

  QWidget* form_;
  bool shown_ = false;
  std::map<QScreen*, std::unique_ptr<TMonitorCover>> covers_;
  std::vector<std::unique_ptr<TMonitorCover>> gapCovers_;
  std::map<QScreen*, QMetaObject::Connection> geometryWatch_;
  QMetaObject::Connection added_, removed_, primary_;
};
