// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "app/run_mode.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace {

// Where a mode's word finds its window, if it takes one.
enum TWindowWord : std::uint8_t {
  wwNone,
  wwXScreenSaver,  // $XSCREENSAVER_WINDOW's number, else the screen's root window
  wwHostNext,      // the host: the next argument, which must be a window number
  wwHostAfterColon,
  wwOwnerAfterColon,  // the owner: the number after the word, which must be one
  wwOwnerNext,        // the owner: the next argument, if it is a window number
};

struct TModeWord {
  const char* Word;  // a word ending in ':' starts the argument, and the window follows
  TRunMode Mode;
  TWindowWord Window;
  bool WindowsOnly;  // what Windows itself sends a screen saver
};

#ifdef _WIN32
constexpr bool kWindowsBuild = true;
#else
constexpr bool kWindowsBuild = false;
#endif

// The first row that fits the first argument gives the mode; none, the window mode.
// Windows' rows come first, so that there "/c" can take its owner.
constexpr TModeWord kModeWords[] = {
    {"/S", rmSaver, wwNone, true},  // Explorer's double click and "Test"
    {"/p", rmHosted, wwHostNext, true},
    {"/p:", rmHosted, wwHostAfterColon, true},
    {"/c:", rmSetup, wwOwnerAfterColon, true},  // the settings' "Settings..." button
    {"/c", rmSetup, wwOwnerNext, true},
    {"/c", rmSetup, wwNone, false},
    {"/s", rmSaver, wwNone, false},
    {"--root", rmHosted, wwXScreenSaver, false},
    {"-root", rmHosted, wwXScreenSaver, false},
    {"-window-id", rmHosted, wwHostNext, false},
    {"--window-id", rmHosted, wwHostNext, false},
    {"--idle", rmIdle, wwNone, false},
};

bool IsBlank(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

std::vector<std::string> Words(std::string_view cmdLine) {
  std::vector<std::string> words;
  auto at = cmdLine.begin();
  while (true) {
    const auto begin = std::find_if_not(at, cmdLine.end(), IsBlank);
    if (begin == cmdLine.end()) return words;
    at = std::find_if(begin, cmdLine.end(), IsBlank);
    words.emplace_back(begin, at);
  }
}

// The start a row gives the words, and how many words it takes; none when it does not
// fit them.
std::optional<TStart> StartOf(const TModeWord& row, const std::vector<std::string>& words,
                              const std::optional<std::string>& xscreensaverWindow,
                              std::size_t& taken) {
  const std::string_view word = row.Word;
  const std::string_view first = words.front();
  const bool prefix = word.ends_with(':');
  if (prefix ? !first.starts_with(word) : first != word) return std::nullopt;
  const std::optional<TWindowId> next =
      words.size() > 1 ? WindowNumber(words[1]) : std::optional<TWindowId>();
  TStart start;
  start.Mode = row.Mode;
  taken = 1;
  switch (row.Window) {
    case wwNone:
      break;
    case wwXScreenSaver:
      start.Host = xscreensaverWindow ? WindowNumber(*xscreensaverWindow) : std::nullopt;
      if (!start.Host) start.Host = kRootWindow;
      break;
    case wwHostNext:
      if (!next) return std::nullopt;
      start.Host = next;
      taken = 2;
      break;
    case wwHostAfterColon:
      start.Host = WindowNumber(first.substr(word.size()));
      if (!start.Host) return std::nullopt;
      break;
    case wwOwnerAfterColon:
      start.Owner = WindowNumber(first.substr(word.size()));
      if (!start.Owner) return std::nullopt;
      break;
    case wwOwnerNext:
      start.Owner = next;
      break;
  }
  return start;
}

TStart currentStart;

// "--idle"'s minutes, and nothing after them.
void ReadIdleMinutes(const std::vector<std::string>& words, TStart& start) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::optional<std::uint32_t> ms = i == 0 ? IdleMilliseconds(words[i]) : std::nullopt;
    if (ms) {
      start.IdleMilliseconds = *ms;
    } else if (i == 0) {
      start.Complaints.push_back(
          "\"--idle\" takes the idle time in minutes, a number above 0, not \"" + words[i] +
          "\"; it waits " + std::to_string(kDefaultIdleMilliseconds / 60'000) + " minutes");
    } else {
      start.Complaints.push_back("unknown option \"" + words[i] + "\", ignored");
    }
  }
}

}  // namespace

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

TStart StartFor(std::string_view cmdLine, const std::optional<std::string>& xscreensaverWindow) {
  const std::vector<std::string> words = Words(cmdLine);
  TStart start;
  if (words.empty()) return start;
  start.Argument = words.front();
  for (const TModeWord& row : kModeWords) {
    if (row.WindowsOnly && !kWindowsBuild) continue;
    std::size_t taken = 0;
    std::optional<TStart> fits = StartOf(row, words, xscreensaverWindow, taken);
    if (!fits) continue;
    fits->Argument = start.Argument;
    const std::vector<std::string> rest(words.begin() + std::ptrdiff_t(taken), words.end());
    if (fits->Mode == rmHosted) ReadFlags(rest, *fits);
    if (fits->Mode == rmIdle) ReadIdleMinutes(rest, *fits);
    return *fits;
  }
  return start;
}

std::vector<std::string_view> ModeWords() {
  std::vector<std::string_view> words;
  for (const TModeWord& row : kModeWords) {
    if (!row.WindowsOnly && std::ranges::find(words, row.Word) == words.end()) {
      words.emplace_back(row.Word);
    }
  }
  return words;
}

void SetStart(TStart start) {
  currentStart = std::move(start);
}

const TStart& Start() {
  return currentStart;
}

namespace {

// A flag's name without its one or two dashes; none for a word without a dash.
std::optional<std::string_view> FlagName(std::string_view word) {
  if (word.starts_with("--")) return word.substr(2);
  if (word.starts_with('-')) return word.substr(1);
  return std::nullopt;
}

// The flag's number, when it is one within the flag's range.
std::optional<std::uint16_t> FlagNumber(const TValuedFlag& flag, std::string_view text) {
  std::uint16_t n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (n < flag.Low || n > flag.High) return std::nullopt;
  return n;
}

const TValuedFlag* ValuedFlagNamed(std::string_view name) {
  for (const TValuedFlag& flag : kValuedFlags) {
    if (name == flag.Name) return &flag;
  }
  return nullptr;
}

// The option a flag's name turns on or off.
bool ReadOptionFlag(std::string_view name, TStart& start) {
  const bool off = name.starts_with("no-");
  if (off) name.remove_prefix(3);
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    if (name == kOptions[i].Flag) {
      start.Options[i] = !off;
      return true;
    }
  }
  return false;
}

}  // namespace

void ReadFlags(const std::vector<std::string>& flags, TStart& start) {
  for (std::size_t i = 0; i < flags.size(); ++i) {
    const std::string& flag = flags[i];
    const std::optional<std::string_view> name = FlagName(flag);
    if (name && ReadOptionFlag(*name, start)) continue;
    // XScreenSaver's settings preview names its window after "--root".
    const bool namesWindow = name == "window-id";
    const TValuedFlag* valuedFlag = name ? ValuedFlagNamed(*name) : nullptr;
    if (!valuedFlag && !namesWindow) {
      start.Complaints.push_back("unknown option \"" + flag + "\", ignored");
      continue;
    }
    // A value that is another flag is left to be read as one.
    const bool valued = i + 1 < flags.size() && !flags[i + 1].starts_with('-');
    const std::string_view value = valued ? std::string_view(flags[i + 1]) : std::string_view();
    if (valued) ++i;
    if (namesWindow) {
      if (const std::optional<TWindowId> window = valued ? WindowNumber(value) : std::nullopt) {
        start.Host = window;
      } else {
        start.Complaints.push_back("\"" + flag + "\" takes a window number, ignored");
      }
    } else if (const std::optional<std::uint16_t> n =
                   valued ? FlagNumber(*valuedFlag, value) : std::nullopt) {
      start.*valuedFlag->Field = n;
    } else {
      start.Complaints.push_back("\"" + flag + "\" takes " + std::string(valuedFlag->What) +
                                 " from " + std::to_string(valuedFlag->Low) + " to " +
                                 std::to_string(valuedFlag->High) + ", ignored");
    }
  }
}

void ApplyStartFlags(const TStart& start, TSaverSettings& settings) {
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    if (start.Options[i]) settings.*kOptions[i].Field = *start.Options[i] ? 1 : 0;
  }
  if (start.Picture) settings.Picture = *start.Picture;
}
