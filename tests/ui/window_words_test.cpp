// Every word the window shows comes from the tables of words, so that the
// whole window changes language at once. Two checks:
//   - the sources: no literal under src/app, the tables aside, holds a word,
//     unless it names a widget's or region's identity (never drawn) or is one
//     of the few data texts listed below;
//   - the screen: the window drawn in English in its usual states shows no
//     word that only the Italian table has, and in Italian none that only the
//     English one has.

// GCC 12 warns, wrongly, of an uninitialised std::function inside
// libstdc++'s <regex> when it optimises with the sanitizers on.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/exact_panel.h"
#include "app/expression_generator.h"
#include "app/gears_panel.h"
#include "app/language/language.h"
#include "panel_test_fixture.h"
#include "pipeline/pipeline_actions.h"
#include "pipeline/pipeline_jobs.h"

namespace {

namespace fs = std::filesystem;

// Texts that are data, not words of the window.
const std::set<std::string> kDataTexts = {
    "#version 130",        // the shading language the OpenGL backend asks for
    "log(3)/log(2)",       // an example expression, shown as a hint in the empty field
};

struct Literal {
  std::string file;
  int line = 0;
  std::string text;
  std::string before;  // the code before it on its line
};

// The string literals of a C++ source, comments and #include lines left out.
std::vector<Literal> literalsOf(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream whole;
  whole << in.rdbuf();
  const std::string code = whole.str();
  std::vector<Literal> found;
  int line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '\n') {
      ++line;
      lineStart = i + 1;
    } else if (c == '/' && i + 1 < code.size() && code[i + 1] == '/') {
      while (i < code.size() && code[i] != '\n') ++i;
      --i;
    } else if (c == '/' && i + 1 < code.size() && code[i + 1] == '*') {
      const size_t end = code.find("*/", i + 2);
      for (size_t j = i; j < end && j < code.size(); ++j) line += code[j] == '\n';
      i = end == std::string::npos ? code.size() : end + 1;
    } else if (c == '\'') {
      // A character literal: skip it whole, quotes inside included.
      ++i;
      while (i < code.size() && code[i] != '\'') i += code[i] == '\\' ? 2 : 1;
    } else if (c == '"') {
      const std::string before = code.substr(lineStart, i - lineStart);
      std::string text;
      ++i;
      while (i < code.size() && code[i] != '"') {
        if (code[i] == '\\' && i + 1 < code.size()) text += code[i++];
        text += code[i++];
      }
      if (before.find("#include") == std::string::npos) {
        found.push_back(Literal{path.filename().string(), line, text, before});
      }
    }
  }
  return found;
}

// The part of a literal a user would read: before any "##" (the hidden part
// of a label), without printf conversions and escapes.
std::string readablePart(const std::string& text) {
  std::string part = text.substr(0, text.find("##"));
  part = std::regex_replace(part, std::regex(R"(%[-+ #0-9.*]*[hlLqjzt]*[a-zA-Z%])"), " ");
  return std::regex_replace(part, std::regex(R"(\\.)"), " ");
}

// Two letters in a row, or any character beyond ASCII (an accented letter,
// a symbol such as "±" or "²").
bool holdsAWord(const std::string& text) {
  const std::string part = readablePart(text);
  for (size_t i = 0; i < part.size(); ++i) {
    if (static_cast<unsigned char>(part[i]) >= 0x80) return true;
    if (i + 1 < part.size() && std::isalpha(static_cast<unsigned char>(part[i])) &&
        std::isalpha(static_cast<unsigned char>(part[i + 1]))) {
      return true;
    }
  }
  return false;
}

// A literal that is never drawn: the name of a region, a table or a popup;
// a job's name, by which the progress line picks the job's word; a value
// from the core that a panel compares with; a file's name.
bool namesAnIdentity(const Literal& literal) {
  static const std::regex call(
      R"((BeginChild|beginFramedChild|BeginTable|PushID|BeginPopup\w*|OpenPopup|drawErrorPlot)\s*\([^()]*$)");
  static const std::regex jobName(R"(k\w*JobName\[\]\s*=\s*$)");
  static const std::regex compared(R"(==\s*$)");
  static const std::regex fileName(R"(^[\w.-]+\.(svg|txt|csv)$)");
  return std::regex_search(literal.before, call) || std::regex_search(literal.before, jobName) ||
         std::regex_search(literal.before, compared) || std::regex_match(literal.text, fileName);
}

TEST(WindowWordsTest, NoPanelWritesAWordOfItsOwn) {
  const fs::path app = fs::path(VELMORA_SOURCE_DIR) / "src" / "app";
  std::vector<std::string> offenders;
  for (const auto& entry : fs::recursive_directory_iterator(app)) {
    const fs::path& path = entry.path();
    if (path.extension() != ".cpp" && path.extension() != ".h") continue;
    // The tables themselves, and the keys of imgui.ini's section, which are
    // a file format and never drawn.
    if (path.parent_path().filename() == "language" &&
        (path.filename() == "italian.cpp" || path.filename() == "english.cpp" ||
         path.filename() == "language_settings.cpp")) {
      continue;
    }
    for (const Literal& literal : literalsOf(path)) {
      if (!holdsAWord(literal.text) || namesAnIdentity(literal)) continue;
      if (kDataTexts.count(literal.text) != 0) continue;
      offenders.push_back(literal.file + ":" + std::to_string(literal.line) + ": \"" +
                          literal.text + "\"");
    }
  }
  std::sort(offenders.begin(), offenders.end());
  std::string list;
  for (const std::string& one : offenders) list += one + "\n";
  EXPECT_TRUE(offenders.empty()) << offenders.size() << " texts outside the tables:\n" << list;
}

// The words of a text, lower case: runs of letters (accented ones too) of
// four or more, paths and file names left out.
std::set<std::string> wordsOf(const std::string& text) {
  static const std::regex path(R"([^\s]*[_/][^\s]*)");
  const std::string plain = std::regex_replace(text, path, " ");
  std::set<std::string> words;
  std::string word;
  for (size_t i = 0; i <= plain.size(); ++i) {
    const unsigned char c = i < plain.size() ? static_cast<unsigned char>(plain[i]) : ' ';
    if (std::isalpha(c) || c >= 0x80) {
      word += static_cast<char>(std::tolower(c));
      continue;
    }
    if (word.size() >= 4) words.insert(word);
    word.clear();
  }
  return words;
}

// The words of one language's table that the other's never uses.
std::set<std::string> onlyIn(Language one, Language other) {
  std::set<std::string> mine, theirs;
  for (int key = 0; key < kWordCount; ++key) {
    for (const std::string& w : wordsOf(textIn(one, static_cast<Word>(key)))) mine.insert(w);
    for (const std::string& w : wordsOf(textIn(other, static_cast<Word>(key)))) theirs.insert(w);
  }
  std::set<std::string> only;
  for (const std::string& w : mine) {
    if (theirs.count(w) == 0) only.insert(w);
  }
  return only;
}

// Each row of the README's glossary, "| Italiano | English |", is the pair of
// texts of one key.
TEST(WindowWordsTest, TheReadmeGlossaryAgreesWithTheTables) {
  std::ifstream readme(fs::path(VELMORA_SOURCE_DIR) / "README.md");
  std::string line;
  bool inGlossary = false;
  int rows = 0;
  while (std::getline(readme, line)) {
    if (line.rfind("## ", 0) == 0) inGlossary = line == "## The window in English";
    if (!inGlossary || line.rfind("| ", 0) != 0 || line == "| Italiano | English |") continue;
    const size_t middle = line.find(" | ");
    ASSERT_NE(middle, std::string::npos) << line;
    const std::string italian = std::regex_replace(line.substr(2, middle - 2), std::regex(R"(\\\|)"), "|");
    const std::string english = std::regex_replace(
        line.substr(middle + 3, line.size() - middle - 5), std::regex(R"(\\\|)"), "|");
    bool found = false;
    for (int key = 0; key < kWordCount && !found; ++key) {
      found = italian == textIn(Language::kItalian, static_cast<Word>(key)) &&
              english == textIn(Language::kEnglish, static_cast<Word>(key));
    }
    EXPECT_TRUE(found) << "no key reads \"" << italian << "\" / \"" << english << "\"";
    ++rows;
  }
  EXPECT_GT(rows, 0) << "no glossary in README.md";
}

class WindowLanguageTest : public PanelTestFixture {
 protected:
  // Every state below, drawn in `language`: the words the screen showed that
  // only the other language has.
  std::set<std::string> foreignWordsShown(Language language) {
    const Language other =
        language == Language::kEnglish ? Language::kItalian : Language::kEnglish;
    const std::set<std::string> foreign = onlyIn(other, language);
    setLanguage(language);
    std::set<std::string> shown;
    seen_.clear();
    const auto look = [&] {
      for (const std::string& w : wordsOf(ui().frameText())) {
        if (foreign.count(w) != 0) shown.insert(w);
        seen_.insert(w);
      }
    };
    look();  // the first frame, with its hint
    // An expression that fails, on the control panel's line.
    std::snprintf(expressionGenerator.text, sizeof expressionGenerator.text, "sqr(2)");
    startExpressionJob(expressionGenerator, appState);
    ui().waitForAction();
    look();
    // The full pipeline: the lock, the Stage 1 table, the Mano log, both plots.
    startFullPipelineJob(appState);
    ui().waitForAction();
    look();
    // The export's confirmation on the lock area's line.
    ui().click(ui().mainId(label(Word::kExportToFile)));
    look();
    // The exact window with its rows, then the gear window with its trains.
    exactPanel.open = true;
    ui().frame();
    startExactJob(exactPanel, appState);
    ui().waitForAction();
    look();
    gearsPanel.open = true;
    gearsPanel.stages = 2;
    ui().frame();
    startGearsSearch(gearsPanel, appState);
    ui().waitForAction();
    look();
    // Another target: every area marks its results as of an earlier one.
    replaceTargetText(appState, "2.5");
    look();
    // Every area was on the screen.
    for (const Word title : {Word::kFinalLockTitle, Word::kExactWindowTitle,
                             Word::kGearsWindowTitle, Word::kEarlierTargetNote}) {
      for (const std::string& w : wordsOf(text(title))) {
        EXPECT_EQ(seen_.count(w), 1u) << "\"" << w << "\" of \"" << text(title) << "\" not drawn";
      }
    }
    return shown;
  }

  std::set<std::string> seen_;
};

TEST_F(WindowLanguageTest, InEnglishNoItalianWordShows) {
  const std::set<std::string> shown = foreignWordsShown(Language::kEnglish);
  std::string list;
  for (const std::string& w : shown) list += " " + w;
  EXPECT_TRUE(shown.empty()) << "Italian words on the English screen:" << list;
}

TEST_F(WindowLanguageTest, InItalianNoEnglishWordShows) {
  const std::set<std::string> shown = foreignWordsShown(Language::kItalian);
  std::string list;
  for (const std::string& w : shown) list += " " + w;
  EXPECT_TRUE(shown.empty()) << "English words on the Italian screen:" << list;
}

}  // namespace
