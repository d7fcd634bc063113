#include "app/run_mode.h"

#include <algorithm>
#include <charconv>

namespace {

bool IsBlank(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

bool IsRootArgument(std::string_view argument) {
  return argument == "--root" || argument == "-root";
}

bool IsWindowIdArgument(std::string_view argument) {
  return argument == "-window-id" || argument == "--window-id";
}

// The argument after the first, as FirstArgument finds the first.
std::string SecondArgument(std::string_view cmdLine) {
  const auto begin = std::find_if_not(cmdLine.begin(), cmdLine.end(), IsBlank);
  const auto end = std::find_if(begin, cmdLine.end(), IsBlank);
  return FirstArgument(cmdLine.substr(std::size_t(end - cmdLine.begin())));
}

}  // namespace

std::string FirstArgument(std::string_view cmdLine) {
  const auto begin = std::find_if_not(cmdLine.begin(), cmdLine.end(), IsBlank);
  const auto end = std::find_if(begin, cmdLine.end(), IsBlank);
  return std::string(begin, end);
}

std::optional<TWindowId> WindowNumber(std::string_view text) {
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    base = 16;
  }
  // from_chars takes no sign, prefix or blank of its own, so those are refused here.
  std::uint32_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || number == 0) {
    return std::nullopt;
  }
  return TWindowId(number);
}

std::optional<TWindowId> HostWindowFor(std::string_view cmdLine, const char* xscreensaverWindow) {
  const std::string first = FirstArgument(cmdLine);
  if (IsWindowIdArgument(first)) return WindowNumber(SecondArgument(cmdLine));
  if (!IsRootArgument(first)) return std::nullopt;
  if (xscreensaverWindow) {
    if (const auto named = WindowNumber(xscreensaverWindow)) return named;
  }
  return kRootWindow;
}

TRunMode RunModeFor(std::string_view cmdLine) {
  const std::string argument = FirstArgument(cmdLine);
  if (argument == "/c") return rmSetup;
  if (argument == "/s") return rmSaver;
  if (HostWindowFor(cmdLine, nullptr)) return rmHosted;
  return rmWindow;
}
