// What the application object does whatever the backend.
#include "platform/application.h"

#include "platform/form.h"
#include "platform/host_window.h"

#include <cstdio>

bool TApplication::IsIconic() const {
  return MainForm && MainForm->Minimized();
}

void TApplication::ShowException(const Exception& e) {
  ++ExceptionBoxesShown;
  LastExceptionText = e.what() + std::string(".");
  if (Hosted()) {
    std::fprintf(stderr, "%s: %s\n", Title.c_str(), LastExceptionText.c_str());
    return;
  }
  if (ModalBoxes) ShowExceptionBox();
}

int TScreen::MaxClientWidth() const {
  return 2 * (Hosted() ? Desktop().Width() : Width());
}
int TScreen::MaxClientHeight() const {
  return 2 * (Hosted() ? Desktop().Height() : Height());
}
