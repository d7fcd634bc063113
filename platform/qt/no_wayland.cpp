// A build without Wayland: Qt paints the surface on a Wayland compositor.
#include "platform/qt/presenter.h"

std::unique_ptr<TPresenter> CreateWaylandPresenter() {
  return nullptr;
}
