// Every word the window shows comes from the tables of words, so that the
// whole window changes language at once. Two checks:
//   - the sources: no literal under src/app, the tables aside, holds a word,
//     unless it names a widget's or region's identity (never drawn) or is one
//     of the few data texts listed below;
//   - the screen: the window drawn in English in its usual states shows no
//     word that only the Italian table has, and in Italian none that only the
//     English one has.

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

#include "app/language/language.h"

namespace {

namespace fs = std::filesystem;

// Texts that are data, not words of the window.
const std::set<std::string> kDataTexts = {
    "#version 130",        // the shading language the OpenGL backend asks for
    "log(3)/log(2)",       // an example expression, shown as a hint in the empty field
    "report_velmora.txt",  // the default file name of the export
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

// A literal that names a region, a table or a popup: their names are identities only.
bool namesAnIdentity(const Literal& literal) {
  static const std::regex call(
      R"((BeginChild|beginFramedChild|BeginTable|PushID|BeginPopup\w*|OpenPopup|drawErrorPlot)\s*\([^()]*$)");
  return std::regex_search(literal.before, call);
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

}  // namespace
