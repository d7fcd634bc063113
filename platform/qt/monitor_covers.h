// Black covers for the monitors beside the primary one, which the saver's form covers.
#pragma once

#include <QMetaObject>

#include <map>
#include <memory>

class QScreen;
class QWidget;
class TMonitorCover;

// One frameless, top-most, black cover with no pointer on every monitor but the primary,
// shown while wanted; a monitor that comes or goes while they show gets or loses its
// own, and one that moves or changes its size takes its cover along. What is typed or
// moved on a cover reaches the form's window as if it happened there, the pointer's
// place in the form's own coordinates.
class TMonitorCovers {
 public:
  explicit TMonitorCovers(QWidget* form);
  ~TMonitorCovers();
  void SetShown(bool shown);

 private:
  void Update();

  QWidget* form_;
  bool shown_ = false;
  std::map<QScreen*, std::unique_ptr<TMonitorCover>> covers_;
  QMetaObject::Connection added_, removed_, primary_;
};
