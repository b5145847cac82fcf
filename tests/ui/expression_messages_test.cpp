// The expression generator's errors in the window: written in the window's
// language when shown (Italian by default, English when chosen), given to the
// control panel's message line instead of a line of their own under the
// generators, and over at the next edit of the field, the next "Genera
// Espressione", or another action of the panel. Its field and button explain
// themselves in both languages.
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <cstring>
#include <string>

#include "app/app.h"
#include "app/expression_error_text.h"
#include "app/expression_generator.h"
#include "app/language/language.h"
#include "headless_ui.h"
#include "panel_test_fixture.h"
#include "pipeline/expression_target.h"

namespace {

int conversionCount(const char* format) {
  int count = 0;
  for (const char* p = format; *p != '\0'; ++p) {
    if (p[0] == '%' && p[1] == 's') ++count;
    if (p[0] == '%' && p[1] != '\0') ++p;
  }
  return count;
}

// The window has no --max-precision: where the CLI's text names it, the
// window's says the rest and leaves the hint out.
bool namesACliOption(ExprMessage kind) {
  return kind == ExprMessage::kPrecisionRanOut || kind == ExprMessage::kPrecisionRanOutAtLargest;
}

TEST(ExpressionMessageWordsTest, EveryKindHasItsWordsInBothLanguages) {
  for (int k = 1; k < kExprMessageCount; ++k) {
    const ExprMessage kind = static_cast<ExprMessage>(k);
    SCOPED_TRACE(expressionErrorFormat(kind));
    const Word word = expressionErrorWord(kind);
    ASSERT_NE(word, Word::kCount);
    // One key per kind: no two kinds share a text by mistake.
    for (int other = 1; other < k; ++other) {
      EXPECT_NE(expressionErrorWord(static_cast<ExprMessage>(other)), word) << "kind " << other;
    }
    const char* italian = textIn(Language::kItalian, word);
    const char* english = textIn(Language::kEnglish, word);
    EXPECT_STRNE(italian, "");
    EXPECT_STRNE(italian, english);
    const int cliValues = conversionCount(expressionErrorFormat(kind));
    if (namesACliOption(kind)) {
      EXPECT_LE(conversionCount(english), cliValues);
      EXPECT_EQ(std::string(english).find("--"), std::string::npos);
    } else {
      EXPECT_STREQ(english, expressionErrorFormat(kind));
      EXPECT_EQ(conversionCount(italian), cliValues);
    }
  }
}

// Worked by hand from the wording of each language's table.
TEST(ExpressionMessageWordsTest, ErrorsReadInTheWindowsLanguage) {
  const struct {
    const char* text;
    int32_t decimals;
    long capDigits;
    const char* italian;
    const char* english;
  } cases[] = {
      {"sqr(2)", 10, 1000, "colonna 1: funzione sconosciuta 'sqr'",
       "column 1: unknown function 'sqr'"},
      {"2pi", 10, 1000,
       "colonna 2: manca un operatore prima di 'pi' (non c'è moltiplicazione implicita)",
       "column 2: missing operator before 'pi' (there is no implicit multiplication)"},
      {"1/0", 10, 1000, "colonna 3: divisione per zero", "column 3: division by zero"},
      {"10^10^10", 10, 1000, "colonna 1: il valore esatto richiede più di 4194304 bit",
       "column 1: the exact value needs more than 4194304 bits"},
      {"log(1, 2, 3)", 10, 1000, "colonna 1: 'log' prende 1 o 2 argomenti, non 3",
       "column 1: 'log' takes 1 or 2 arguments, not 3"},
      {"1/(pi-pi)", 10, 10, "colonna 3: impossibile decidere se il divisore è 0 a 10 cifre",
       "column 3: cannot decide whether the divisor is 0 at 10 digits"},
      {"sin(pi/6)", 10, 10,
       "impossibile troncare il valore a 10 decimali a 10 cifre: la precisione è finita, il valore "
       "sta soltanto fra 0.4999999999 e 0.5000000000; 0 decimali sono certi",
       "cannot cut the value to 10 decimals at 10 digits: the precision ran out, the value is only "
       "known to lie between 0.4999999999 and 0.5000000000; 0 decimals are certain"},
      {"10^8000", 200, 1000,
       "il valore a 200 decimali occupa 8202 byte; il riquadro del target ne contiene al più 8191",
       "the value to 200 decimals takes 8202 bytes, more than the target box's 8191"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string digits;
    ExprError error;
    ASSERT_FALSE(expressionTargetText(c.text, c.decimals, c.capDigits, digits, error));
    setLanguage(Language::kItalian);
    EXPECT_EQ(expressionErrorInWindow(error), c.italian);
    setLanguage(Language::kEnglish);
    EXPECT_EQ(expressionErrorInWindow(error), c.english);
  }
  setLanguage(Language::kItalian);
}

class ExpressionMessagesTest : public PanelTestFixture {
 protected:
  // Writes the field as the program would have it, without an edit.
  void setField(const char* expression) {
    std::strncpy(expressionGenerator.text, expression, sizeof(expressionGenerator.text) - 1);
  }
  void generate() {
    ui().click(ui().mainId(label(Word::kGenerateExpression)));
    ui().waitForAction();
  }
  // The top of the Stage 1 table, under every row of the control panel.
  float tableTop() {
    ui().frame();
    return ui().childArea("PannelloBraccia").Min.y;
  }
};

TEST_F(ExpressionMessagesTest, TheErrorShowsInTheWindowsLanguageAndMovesNothing) {
  // Results on screen, so that the Stage 1 table is drawn under the panel.
  ui().click(ui().mainId("Solo Mano"));
  ui().waitForAction();
  const float top = tableTop();
  ASSERT_GT(top, 0.0f);
  ui().replaceText(ui().mainId("##espressione"), "sqr(2)");
  generate();
  EXPECT_EQ(expressionErrorLine(), "colonna 1: funzione sconosciuta 'sqr'");
  EXPECT_EQ(tableTop(), top);

  // The error already shown changes with the language, and in English too
  // it takes no room of its own.
  setLanguage(Language::kEnglish);
  EXPECT_EQ(expressionErrorLine(), "column 1: unknown function 'sqr'");
  const float englishTop = tableTop();
  const ExprError shown = expressionGenerator.error;
  endExpressionError();
  EXPECT_EQ(tableTop(), englishTop);
  expressionGenerator.error = shown;
  setLanguage(Language::kItalian);
  EXPECT_EQ(expressionErrorLine(), "colonna 1: funzione sconosciuta 'sqr'");
}

TEST_F(ExpressionMessagesTest, TheErrorEndsAtAnEditANewRunOrAnotherAction) {
  const ImGuiID field = ui().mainId("##espressione");
  ui().replaceText(field, "1/0");
  generate();
  ASSERT_EQ(expressionErrorLine(), "colonna 3: divisione per zero");

  // One character typed into the field.
  ui().click(field);
  ui().pressKey(ImGuiKey_End);
  ui().type("1");
  ui().frame();
  EXPECT_EQ(expressionErrorLine(), "");
  ui().pressKey(ImGuiKey_Escape);

  // A new run that succeeds, on a field the user did not edit.
  ui().replaceText(field, "2pi");
  generate();
  ASSERT_NE(expressionErrorLine(), "");
  setField("2*pi");
  generate();
  EXPECT_EQ(expressionErrorLine(), "");
  EXPECT_EQ(std::string(appState.targetText).substr(0, 8), "6.283185");

  // Another action of the panel.
  setField("10^10^10");
  generate();
  ASSERT_NE(expressionErrorLine(), "");
  endExpressionError();
  EXPECT_EQ(expressionErrorLine(), "");
}

TEST_F(ExpressionMessagesTest, FieldAndButtonExplainThemselvesInBothLanguages) {
  const struct {
    Language language;
    const char* field;
    const char* button;
    const char* digits;
  } cases[] = {
      {Language::kItalian, "e (il numero di Eulero", "\"Annulla\"", "\"Cifre Costante\""},
      {Language::kEnglish, "e (Euler's number", "\"Cancel\"", "\"Constant Digits\""},
  };
  for (const auto& c : cases) {
    setLanguage(c.language);
    SCOPED_TRACE(text(Word::kLanguageLabel));
    const auto hover = [&](const char* widget) {
      ui().frame();
      EXPECT_TRUE(ui().find(ui().mainId(widget), ImRect(0, 0, HeadlessUi::kWidth, 280)));
      ui().frame();  // tooltips show after the hover delay of one frame
      std::string shown = ui().frameText();
      for (char& ch : shown) ch = ch == '\n' ? ' ' : ch;  // wrapped lines read on
      return shown;
    };
    const std::string field = hover("##espressione");
    EXPECT_NE(field.find(c.field), std::string::npos) << field;
    EXPECT_NE(field.find("8191"), std::string::npos) << field;
    const std::string button = hover(label(Word::kGenerateExpression));
    EXPECT_NE(button.find(c.button), std::string::npos) << button;
    EXPECT_NE(button.find(c.digits), std::string::npos) << button;
  }
}

}  // namespace
