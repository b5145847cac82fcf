#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/app.h"
#include "headless_ui.h"
#include "panel_test_fixture.h"

namespace {

std::string digits(size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text.push_back(static_cast<char>('0' + (i * 7 + 3) % 10));
  return text;
}

// A constant as it is often copied: groups of ten digits, a blank between
// groups and a line break after every fifth.
std::string spacedDigits(size_t count) {
  const std::string plain = digits(count);
  std::string text;
  for (size_t i = 0; i < plain.size(); ++i) {
    if (i > 0 && i % 50 == 0) {
      text += "\r\n";
    } else if (i > 0 && i % 10 == 0) {
      text += ' ';
    }
    text.push_back(plain[i]);
  }
  return text;
}

enum class Box { kTarget, kNum, kDen };
enum class Shortcut { kCtrlV, kShiftInsert };

struct PasteCase {
  const char* name;
  Box box;
  bool selectAll;
  std::string pasted;
  std::string expected;  // the box afterwards; empty: the text it had before
  std::string note;      // a line the frame must show; empty: none
  Shortcut shortcut = Shortcut::kCtrlV;
};

class PasteGuardTest : public PanelTestFixture {
 protected:
  char* buffer(Box box) {
    switch (box) {
      case Box::kTarget:
        return appState.targetText;
      case Box::kNum:
        return appState.numText;
      case Box::kDen:
        return appState.denText;
    }
    return nullptr;
  }
  ImGuiID boxId(Box box) {
    return ui().mainId(box == Box::kTarget ? "##target" : box == Box::kNum ? "Num" : "Den");
  }

  void paste(Box box, const std::string& text, bool selectAll,
             Shortcut shortcut = Shortcut::kCtrlV) {
    ImGui::SetClipboardText(text.c_str());
    ui().click(boxId(box));
    if (selectAll) ui().pressKey(ImGuiKey_A, true);
    if (shortcut == Shortcut::kCtrlV) {
      ui().pressKey(ImGuiKey_V, true);
    } else {
      ui().pressKey(ImGuiKey_Insert, false, true);
    }
  }
};

// Dear ImGui alone deletes the selection and then drops a paste that does not
// fit, which empties the box. Limits: 8191 bytes in the target box, 511 in
// Num and Den, with the box's own count (a '\r' is dropped, a '\n' kept only
// in the target box).
TEST_F(PasteGuardTest, APasteGoesInWholeStrippedOrNotAtAll) {
  // 8000 digits and 799 separators, of which 159 are "\r\n".
  const std::string spaced = spacedDigits(8000);
  std::string blankAfterEachDigit;
  for (char c : digits(400)) blankAfterEachDigit += std::string(1, c) + " ";
  std::string withLineBreaks = digits(8191);
  for (size_t i = 100; i < withLineBreaks.size(); i += 100) withLineBreaks[i] = '\n';
  std::string overByLineBreaks;
  for (char c : digits(8100)) overByLineBreaks += c == '0' ? std::string("0\n") : std::string(1, c);

  const PasteCase cases[] = {
      {"exactly the limit", Box::kTarget, true, digits(8191), digits(8191), ""},
      {"line breaks count, and are kept when it fits", Box::kTarget, true, withLineBreaks,
       withLineBreaks, ""},
      {"one byte over the limit", Box::kTarget, true, digits(8192), "",
       "Non incollato: 8192 caratteri, limite 8191"},
      {"white space is stripped when only that makes it too long", Box::kTarget, true, spaced,
       digits(8000), ""},
      {"only its line breaks make it too long", Box::kTarget, true, overByLineBreaks, digits(8100),
       ""},
      {"white space stays when it fits", Box::kTarget, true, "3.14 15\n92", "3.14 15\n92", ""},
      {"too long even stripped", Box::kTarget, true, spacedDigits(9000), "",
       "Non incollato: 9899 caratteri (9000 senza spazi), limite 8191"},
      {"no selection: the text that stays counts", Box::kTarget, false, digits(8100), "",
       "Non incollato: 8100 caratteri, liberi 8069 su 8191"},
      {"Num over its limit", Box::kNum, true, digits(512), "",
       "Num: Non incollato: 512 caratteri, limite 511"},
      {"Num stripped", Box::kNum, true, blankAfterEachDigit, digits(400), ""},
      {"Den through Shift+Insert", Box::kDen, true, digits(600), "",
       "Den: Non incollato: 600 caratteri, limite 511", Shortcut::kShiftInsert},
  };
  for (const PasteCase& c : cases) {
    SCOPED_TRACE(c.name);
    resetAppState();
    ui_.reset();  // a fresh context: no double click with the last case's click
    ui_ = std::make_unique<HeadlessUi>();
    const std::string before = buffer(c.box);
    paste(c.box, c.pasted, c.selectAll, c.shortcut);
    EXPECT_EQ(std::string(buffer(c.box)), c.expected.empty() ? before : c.expected);
    const std::string shown = ui().frameText();
    if (c.note.empty()) {
      EXPECT_EQ(shown.find("Non incollato"), std::string::npos) << shown;
    } else {
      EXPECT_NE(shown.find(c.note), std::string::npos) << shown;
    }
  }
}

// The stripped text is pasted by the box itself, so undo takes it back as
// any paste: first the insertion, then the deletion of the selection.
TEST_F(PasteGuardTest, AStrippedPasteIsUndoneLikeAnyOther) {
  const std::string before = appState.targetText;
  paste(Box::kTarget, spacedDigits(8000), true);
  ASSERT_EQ(std::string(appState.targetText), digits(8000));
  ui().pressKey(ImGuiKey_Z, true);
  EXPECT_STREQ(appState.targetText, "");
  ui().pressKey(ImGuiKey_Z, true);
  EXPECT_EQ(std::string(appState.targetText), before);
}

// The note stays while the box keeps the text it kept, and goes with the
// first change (an edit, or a generator writing the target).
TEST_F(PasteGuardTest, TheNoteGoesWhenTheTextChanges) {
  paste(Box::kTarget, digits(9000), true);
  ASSERT_NE(ui().frameText().find("Non incollato"), std::string::npos);
  ui().pressKey(ImGuiKey_Escape);
  ui().frame();
  EXPECT_NE(ui().frameText().find("Non incollato"), std::string::npos);
  ui().click(ui().mainId("Genera Pi Greco"));
  EXPECT_EQ(ui().frameText().find("Non incollato"), std::string::npos);

  paste(Box::kNum, digits(600), true);
  ASSERT_NE(ui().frameText().find("Num: Non incollato"), std::string::npos);
  ui().type("7");
  EXPECT_EQ(ui().frameText().find("Num: Non incollato"), std::string::npos);
}

}  // namespace
