// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The documents a user reads beside the program, held against the program's own tables in
// both directions: the manual page, XScreenSaver's description of the hack and the usage
// text name every mode word, option, flag and picture the program has, and nothing it
// lacks. A word added to a table and not to a document, or the other way round, fails here.
#include "app/program_info.h"
#include "app/run_mode.h"
#include "app/settings_file.h"
#include "saver/saver_start.h"
#include "setup/options.h"
#include "setup/picture_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Words = std::set<std::string>;

std::string SourceFile(const std::string& path) {
  std::ifstream in(std::string(KESTRAVA_SOURCE_DIR) + "/" + path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The manual page's source with the escapes the lists use read as the characters they
// print: "\-" a dash, "\|" nothing, "\fI" and "\fP" nothing.
std::string ManualPage() {
  std::string page = SourceFile("resources/desktop/kestrava.6.in");
  for (const char* font : {"\\fI", "\\fB", "\\fP", "\\fR", "\\|"}) page = Replaced(page, font, "");
  return Replaced(page, "\\-", "-");
}

// The text from `from` up to the next `to`.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t begin = text.find(from);
  EXPECT_NE(begin, std::string::npos) << "no \"" << from << "\"";
  if (begin == std::string::npos) return {};
  const std::size_t end = text.find(to, begin + from.size());
  return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

std::string Section(const std::string& page, const std::string& name) {
  return Between(page, "\n.SH " + name + "\n", "\n.SH ");
}

// The words of a text that are spelled as first arguments or flags: "/s", "-root",
// "--help"; leading brackets and trailing punctuation taken off.
Words DashAndSlashWords(const std::string& text) {
  Words words;
  std::istringstream in(Replaced(Replaced(text, "\"", " "), "|", " "));
  for (std::string word; in >> word;) {
    word.erase(0, word.find_first_not_of("(["));
    word.erase(word.find_last_not_of("),.;:]") + 1);
    const bool slash =
        word.size() > 1 && word[0] == '/' && std::isalpha(static_cast<unsigned char>(word[1]));
    const std::size_t dashes = word.find_first_not_of('-');
    const bool dash = dashes == 1 || dashes == 2;
    if (slash || (dash && std::isalpha(static_cast<unsigned char>(word[dashes])))) {
      words.insert(word);
    }
  }
  return words;
}

// What the program takes as its first argument on every system.
Words FirstArguments() {
  Words words;
  for (std::string_view word : ModeWords()) words.emplace(word);
  for (std::string_view word : kInfoArguments) words.emplace(word);
  return words;
}

Words Without(Words words, const Words& others) {
  for (const std::string& other : others) words.erase(other);
  return words;
}

// Both ways at once, so that a failure names what is missing and what is extra.
void ExpectSameWords(const Words& documented, const Words& program, const std::string& where) {
  EXPECT_EQ(Without(program, documented), Words{})
      << "the program has these, " << where << " does not name them";
  EXPECT_EQ(Without(documented, program), Words{}) << where << " names these, the program has none";
}

// The hosted run's flags by name, without their dash: each option's and the valued ones.
Words FlagNames() {
  Words names;
  for (const TOption& option : kOptions) names.insert(option.Flag);
  for (const TValuedFlag& flag : kValuedFlags) names.emplace(flag.Name);
  return names;
}

// Flags without their dashes; "-no-NAME" is NAME's, "-no-" alone the way of writing it.
Words FlagNamesIn(const Words& flags) {
  Words names;
  for (std::string flag : flags) {
    flag.erase(0, flag.find_first_not_of('-'));
    if (flag == "no-") continue;
    if (flag.starts_with("no-")) flag.erase(0, 3);
    names.insert(flag);
  }
  return names;
}

std::string NumberWord(int n) {
  static const char* const kWords[] = {"no",    "one",   "two",  "three", "four",   "five",  "six",
                                       "seven", "eight", "nine", "ten",   "eleven", "twelve"};
  return n >= 0 && n < int(std::size(kWords)) ? kWords[n] : std::to_string(n);
}

std::vector<std::string> Matches(const std::string& text, const std::string& pattern,
                                 int group = 1) {
  std::vector<std::string> found;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it) {
    found.push_back((*it)[group]);
  }
  return found;
}

std::vector<std::string> PictureItems() {
  std::vector<std::string> items;
  for (const TPictureEntry& picture : kPictures) items.emplace_back(picture.Item);
  return items;
}

TEST(ManualPage, NamesEveryFirstArgumentAndNoOther) {
  const std::string page = ManualPage();
  ExpectSameWords(DashAndSlashWords(Section(page, "SYNOPSIS")), FirstArguments(), "SYNOPSIS");
  // The tags of RUN MODES, one for each mode, and the words their paragraphs explain.
  std::string tags;
  const std::string modes = Section(page, "RUN MODES");
  for (const std::string& tag : Matches(modes, R"re(\.TP\n([^\n]*))re")) tags += tag + "\n";
  ExpectSameWords(DashAndSlashWords(tags), FirstArguments(), "RUN MODES");
  const std::string first = Section(page, "THE FIRST ARGUMENT");
  const std::size_t list = first.find("Each test against");
  const std::size_t exact = first.find("is exact", list);
  ASSERT_NE(exact, std::string::npos) << first;
  ExpectSameWords(DashAndSlashWords(first.substr(list, exact - list)), FirstArguments(),
                  "THE FIRST ARGUMENT");
}

TEST(ManualPage, ListsTheHostedRunsFlags) {
  const std::string page = ManualPage();
  const std::string flags = Between(page, "After the window argument", "two dashes work");
  // The paragraph may name the first arguments the flags follow.
  ExpectSameWords(FlagNamesIn(Without(DashAndSlashWords(flags), FirstArguments())), FlagNames(),
                  "the hosted run's flags");
  for (const TValuedFlag& flag : kValuedFlags) {
    EXPECT_NE(flags.find("(" + std::to_string(flag.Low) + " to " + std::to_string(flag.High) + ")"),
              std::string::npos)
        << "-" << flag.Name << "'s range";
  }
}

// The dialog's captions in RUN MODES, and the byte table's rows for the options, in the
// record's order with their defaults.
TEST(ManualPage, DescribesEveryOption) {
  const std::string page = ManualPage();
  const std::string dialog = Between(page, "It offers", "the list of the");
  const std::vector<std::string> captions = Matches(dialog, R"re(\\\(dq "([^"]+)" \\\(dq)re");
  std::vector<std::string> expected;
  for (const TOption& option : kOptions) expected.emplace_back(option.Caption);
  EXPECT_EQ(captions, expected) << dialog;

  const std::string table = Between(page, "\n.TS\n", "\n.TE\n");
  const std::regex row(R"re((\d+)\|(\w+)\|\\\(dq(.*)\\\(dq\|(\d+))re");
  std::vector<std::string> rows;
  for (const std::string& line : Matches(table, R"re(\n(\d+\|[^\n]*\\\(dq[^\n]*))re")) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, row)) << line;
    rows.push_back(m[1].str() + " " + m[3].str() + " " + m[4].str());
  }
  std::vector<std::string> expectedRows;
  for (const TOption& option : kOptions) {
    expectedRows.push_back(std::to_string(SettingsFieldOffset(option.Field)) + " " +
                           option.Caption + " " + std::to_string(option.Default));
  }
  EXPECT_EQ(rows, expectedRows);
}

TEST(ManualPage, ListsThePicturesAndTheirCount) {
  const std::string page = ManualPage();
  const std::string listed =
      Between(page, "the list of the " + NumberWord(kPictureCount) + " pictures:", ".RB");
  const std::string line = listed.substr(listed.find('\n') + 1);
  std::vector<std::string> items;
  const std::regex separator(R"re(, | and |\.\n?$)re");
  std::copy_if(std::sregex_token_iterator(line.begin(), line.end(), separator, -1),
               std::sregex_token_iterator(), std::back_inserter(items),
               [](const std::string& item) { return !item.empty(); });
  EXPECT_EQ(items, PictureItems()) << line;
  // Every count of the pictures and every range of their numbers.
  for (const std::string& count : Matches(page, R"re((\w+) pictures)re")) {
    if (count != "the") {
      EXPECT_EQ(count, NumberWord(kPictureCount));
    }
  }
  for (const std::string& high : Matches(page, R"re([Pp]icture 1 to (\d+))re")) {
    EXPECT_EQ(high, std::to_string(kPictureCount));
  }
}

TEST(ManualPage, GivesTheTickOfEachSpeed) {
  const std::string step = "a step every " + std::to_string(TimerInterval(true)) +
                           " ms instead of " + std::to_string(TimerInterval(false)) + " ms";
  EXPECT_NE(ManualPage().find(step), std::string::npos) << step;
}

// XScreenSaver's settings show one box for each option and one entry for each picture,
// after the one that keeps the stored picture; each puts the flag on the command line that
// the program reads for it.
struct XmlWidget {
  std::string id, label, set, unset;
  friend bool operator==(const XmlWidget&, const XmlWidget&) = default;
  friend void PrintTo(const XmlWidget& w, std::ostream* os) {
    *os << "{" << w.label << ": set \"" << w.set << "\", unset \"" << w.unset << "\"}";
  }
};

std::vector<XmlWidget> XmlWidgets(const std::string& xml, const std::string& element) {
  std::vector<XmlWidget> widgets;
  for (const std::string& tag : Matches(xml, "<" + element + R"re(\s([^>]*)/>)re")) {
    const auto attribute = [&tag](const std::string& name) {
      const std::vector<std::string> value = Matches(tag, "(^|\\s)" + name + "=\"([^\"]*)\"", 2);
      return value.empty() ? std::string() : value.front();
    };
    widgets.push_back(
        {attribute("id"), attribute("_label"), attribute("arg-set"), attribute("arg-unset")});
  }
  return widgets;
}

TEST(XScreenSaverDescription, HasABoxForEveryOptionAndNoOther) {
  const std::string xml = SourceFile("resources/desktop/kestrava.xml");
  std::vector<XmlWidget> boxes = XmlWidgets(xml, "boolean");
  // Each box is named for its flag. Left as it is, a box adds no flag: an option on by
  // default is turned off by its box.
  std::vector<XmlWidget> expected;
  for (const TOption& option : kOptions) {
    const std::string flag = option.Flag;
    expected.push_back(
        {flag, "", option.Default ? "" : "-" + flag, option.Default ? "-no-" + flag : ""});
  }
  for (XmlWidget& box : boxes) box.label.clear();  // the hack's own words
  EXPECT_EQ(boxes, expected);
}

TEST(XScreenSaverDescription, HasAnEntryForEveryPictureAndNoOther) {
  const std::string xml = SourceFile("resources/desktop/kestrava.xml");
  const std::vector<XmlWidget> entries = XmlWidgets(xml, "option");
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.front().set, "") << "the first entry keeps the stored picture";
  std::vector<std::pair<std::string, std::string>> pictures, expected;
  for (auto entry = entries.begin() + 1; entry != entries.end(); ++entry) {
    pictures.emplace_back(entry->label, entry->set);
  }
  for (int n = 1; n <= kPictureCount; ++n) {
    expected.emplace_back(kPictures[n - 1].Item, "-picture " + std::to_string(n));
  }
  EXPECT_EQ(pictures, expected);
  EXPECT_EQ(Matches(xml, R"re(<command arg="([^"]*)")re"), std::vector<std::string>{"--root"});
  const Words commands{"--root"};
  EXPECT_EQ(Without(commands, FirstArguments()), Words{}) << "the command is a mode word";
  EXPECT_NE(xml.find(std::string("/") + kSettingsFile), std::string::npos);
}

// The usage text's column of first arguments: each line that starts with one, up to the
// gap before its explanation.
TEST(UsageText, NamesEveryFirstArgumentAndNoOther) {
  const std::string help = *ProgramInfoFor(kInfoArguments[0]);
  std::string column;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t indent = line.find_first_not_of(' ');
    if (indent == std::string::npos || indent > 6 || indent < 2) continue;
    if (line[indent] != '/' && line[indent] != '-') continue;
    column += line.substr(indent, line.find("  ", indent) - indent) + "\n";
  }
  ExpectSameWords(DashAndSlashWords(column), FirstArguments(), "the usage text");
  const std::string usage = help.substr(0, help.find('\n'));
  EXPECT_EQ(Without(DashAndSlashWords(usage), FirstArguments()), Words{}) << usage;
}

}  // namespace
