#include "app/run_mode.h"

#include <algorithm>

namespace {

bool IsBlank(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

}  // namespace

std::string FirstArgument(std::string_view cmdLine) {
  const auto begin = std::find_if_not(cmdLine.begin(), cmdLine.end(), IsBlank);
  const auto end = std::find_if(begin, cmdLine.end(), IsBlank);
  return std::string(begin, end);
}

TRunMode RunModeForArgument(std::string_view argument) {
  if (argument == "/c") return rmSetup;
  if (argument == "/s") return rmSaver;
  return rmWindow;
}
