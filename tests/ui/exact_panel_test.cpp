// The window of the exact stage, driven through the real panels: opened from
// the action row, computed on "Calcola" only, above the main window, its rows
// into Num and Den, copied, dimmed when uncertain, and long numbers cut.
#include "app/language/language.h"
#include "app/exact_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/app.h"
#include "constants/constants.h"
#include "exact_output/exact_output.h"
#include "headless_ui.h"
#include "panel_test_fixture.h"
#include "pipeline/pipeline_actions.h"
#include "target_text/target_text.h"

namespace {

class ExactPanelTest : public PanelTestFixture {
 protected:
  void open() { ui().click(ui().mainId(label(Word::kExactButton))); }
  void calcola() { ui().click(ui().windowWidgetId(exactWindowName(), "Calcola")); }
  bool windowShown() { return ui().windowArea(exactWindowName()).GetWidth() > 0.0f; }

  // The selectable of table row `index`, as the panel labels it.
  ImGuiID rowId(int index) {
    const std::string label = "###e" + std::to_string(index);
    return ui().windowTableRowId(exactWindowName(), "TabellaEsatta", label.c_str());
  }
  std::optional<ImVec2> findRow(int index) {
    return ui().find(rowId(index), ui().windowArea(exactWindowName(), "TabellaEsatta"));
  }
  const ExactFullRow& lastRow() {
    return exactFullRow(exactPanel, static_cast<int>(exactPanel.cells.size()) - 1);
  }
  int rowOf(const char* num) {
    for (size_t i = 0; i < exactPanel.cells.size(); ++i) {
      if (exactFullRow(exactPanel, static_cast<int>(i)).num == num) return static_cast<int>(i);
    }
    return -1;
  }

  // The colour of the first glyph drawn for the first occurrence of `text`,
  // read from the draw data as frameText reads the glyphs.
  ImU32 colourOf(const std::string& text) {
    ui().frame();
    const ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    std::string drawn;
    std::vector<ImU32> colours;
    const ImDrawData* data = ImGui::GetDrawData();
    for (int list = 0; list < data->CmdListsCount; ++list) {
      const ImVector<ImDrawVert>& v = data->CmdLists[list]->VtxBuffer;
      for (int i = 0; i + 3 < v.Size; ++i) {
        for (const ImFontGlyph& glyph : font->Glyphs) {
          if (glyph.Visible && glyph.Codepoint < 128 && v[i].uv.x == glyph.U0 &&
              v[i].uv.y == glyph.V0 && v[i + 2].uv.x == glyph.U1 && v[i + 2].uv.y == glyph.V1) {
            drawn += static_cast<char>(glyph.Codepoint);
            colours.push_back(v[i].col);
            i += 3;
            break;
          }
        }
      }
    }
    const size_t at = drawn.find(text);
    return at == std::string::npos ? 0 : colours[at];
  }
};

// The text with its line breaks and blanks taken out: a wrapped number reads
// whole again.
std::string withoutBreaks(std::string text) {
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == ' '; }),
             text.end());
  return text;
}

}  // namespace

// The button sits after "Solo Mano" on the action row; the window opens on
// it, and computes on "Calcola" only: a new target changes nothing until the
// next "Calcola".
TEST_F(ExactPanelTest, OpensFromTheActionRowAndComputesOnlyOnCalcola) {
  const ImRect whole(0, 0, HeadlessUi::kWidth, HeadlessUi::kHeight);
  const auto soloMano = ui().find(ui().mainId("Solo Mano"), whole);
  const auto button = ui().find(ui().mainId(label(Word::kExactButton)), whole);
  ASSERT_TRUE(soloMano && button);
  EXPECT_NEAR(button->y, soloMano->y, 3.0f);
  EXPECT_GT(button->x, soloMano->x);
  EXPECT_FALSE(windowShown());

  open();
  ASSERT_TRUE(windowShown());
  EXPECT_FALSE(exactPanel.result.has_value());
  calcola();
  ui().waitForAction();
  ASSERT_TRUE(exactPanel.result.has_value());
  const auto expected = computeExactApproximations(kInitialTargetText, ExactOptions{});
  const std::string shown = ui().frameText();
  EXPECT_NE(shown.find("Termini della frazione continua fissati dalle cifre: " +
                       std::to_string(expected->certainTerms) + " su " +
                       std::to_string(expected->terms.size())),
            std::string::npos)
      << shown;
  const std::string simplest =
      expected->hasSimplest
          ? shownNumber(BigInt::toIntegerText(expected->simplestNumerator)) + "/" +
                shownNumber(BigInt::toIntegerText(expected->simplestDenominator))
          : "nessuna";
  EXPECT_NE(shown.find("Frazione più semplice nell'intervallo: " + simplest), std::string::npos);
  for (const char* header : {"Num", "Den", "Tipo", "Lato", "Scarto", "q²·Scarto", "Certa"}) {
    EXPECT_NE(shown.find(header), std::string::npos) << header;
  }
  EXPECT_NE(shown.find("convergente 0 per difetto"), std::string::npos);

  const ExactRowCells* before = exactPanel.cells.data();
  replaceTargetText(appState, "0.5");
  exactPanel.meaning = 3;  // "esatte", not pressed yet
  for (int i = 0; i < 5; ++i) ui().frame();
  EXPECT_EQ(exactPanel.cells.data(), before);
  // The interval keeps the label of the meaning it was computed with.
  EXPECT_NE(ui().frameText().find("Intervallo (troncate o arrotondate)"), std::string::npos);
  EXPECT_EQ(exactPanel.result->target, normalizeTargetText(kInitialTargetText));
  calcola();
  ui().waitForAction();
  EXPECT_EQ(exactPanel.result->target, "0.5");
  ASSERT_EQ(exactPanel.cells.size(), 2u);
  EXPECT_EQ(exactKindText(exactPanel.cells[0]), "intermedia 1,1");
}

// The main window never comes to the front: after a click on it, the exact
// window is still drawn above it and takes the mouse where they overlap.
TEST_F(ExactPanelTest, TheWindowStaysAboveTheMainWindow) {
  open();
  calcola();
  ui().waitForAction();
  ui().click(ui().mainId("Genera Pi Greco"));  // on the main window, above the other
  const ImGuiContext& g = *GImGui;
  ImGuiWindow* exact = ImGui::FindWindowByName(exactWindowName());
  ImGuiWindow* main = ImGui::FindWindowByName(mainWindowName());
  const auto order = [&](ImGuiWindow* w) {
    return std::find(g.Windows.begin(), g.Windows.end(), w) - g.Windows.begin();
  };
  EXPECT_GT(order(exact), order(main));
  ImGui::GetIO().MousePos = ui().windowArea(exactWindowName()).GetCenter();
  ui().frame();
  EXPECT_EQ(GImGui->HoveredWindow->RootWindow, exact);
}

// A click on a row puts its fraction into Num and Den, and "Solo Mano" then
// refines it; uncertain rows are dimmed; the menu copies the row as csv.
TEST_F(ExactPanelTest, RowsGoToNumAndDenAndCopy) {
  writeTextBuffer(appState.targetText, "3.14159");
  open();
  // Tall enough that the rows after 355/113 show without scrolling, below
  // the action row.
  ImGui::SetWindowPos(exactWindowName(), ImVec2(180, 290));
  ImGui::SetWindowSize(exactWindowName(), ImVec2(1000, 570));
  calcola();
  ui().waitForAction();
  const int row355 = rowOf("355");
  const int row4948 = rowOf("4948");  // the first row after 355/113: uncertain
  ASSERT_GE(row355, 0);
  ASSERT_GE(row4948, 0);
  EXPECT_TRUE(exactPanel.cells[static_cast<size_t>(row355)].certain);
  EXPECT_FALSE(exactPanel.cells[static_cast<size_t>(row4948)].certain);
  EXPECT_EQ(colourOf("4948"), ImGui::GetColorU32(ImGuiCol_TextDisabled));
  EXPECT_EQ(colourOf("333"), ImGui::GetColorU32(ImGuiCol_Text));  // 333/106, certain

  ui().click(rowId(row355));
  EXPECT_STREQ(appState.numText, "355");
  EXPECT_STREQ(appState.denText, "113");
  EXPECT_EQ(exactPanel.selectedRow, row355);
  // Stage 2 from 355/113 locks onto the target.
  ui().click(ui().mainId("Solo Mano"));
  ui().waitForAction();
  EXPECT_EQ(appState.lock.ratio.substr(0, 7), "3.14159");

  const auto point = findRow(row4948);
  ASSERT_TRUE(point.has_value());
  EXPECT_NE(ui().rightClickAt(*point), 0u);
  ui().frame();  // the menu takes its size: the second entry comes into it
  ui().clickMenuItem("Copia riga (CSV)");
  // The row's whole numbers are made again for the copy: the line is the
  // stage's own.
  const auto expected = computeExactApproximations("3.14159", ExactOptions{});
  ASSERT_EQ(expected->rows.size(), exactPanel.cells.size());
  EXPECT_EQ(std::string(ImGui::GetClipboardText()),
            exactCsvLine(expected->rows[static_cast<size_t>(row4948)]));
}

// 10^-600 up to 10^600: the rows kept are the last 1/j, j = 10^600 - 99999
// .. 10^600, of 600 and 601 digits: shown cut with their digit count, in
// full on hover, and too long for Num and Den.
TEST_F(ExactPanelTest, LongNumbersAreCutAndShownInFullOnHover) {
  writeTextBuffer(appState.targetText, "0." + std::string(599, '0') + "1");
  open();
  ui().replaceText(ui().windowWidgetId(exactWindowName(), kExactDenToId), "10^600");
  calcola();
  ui().waitForAction();
  ASSERT_TRUE(exactPanel.result.has_value());
  EXPECT_EQ(exactPanel.cells.size(), kDefaultExactMaxRows);
  const std::string den = exactFullRow(exactPanel, 0).den;
  ASSERT_EQ(den, std::string(595, '9') + "00001");
  EXPECT_EQ(shownNumber(exactPanel.cells[0].den), "999999999999... (600 cifre)");

  const auto point = findRow(0);
  ASSERT_TRUE(point.has_value());
  const std::string hovered = withoutBreaks(ui().frameText());
  EXPECT_NE(hovered.find("Num:1Den:" + den), std::string::npos);

  ui().click(rowId(0));
  EXPECT_STREQ(appState.numText, "1");  // unchanged
  EXPECT_STREQ(appState.denText, "1");
  EXPECT_NE(ui().frameText().find("Frazione troppo lunga per Num e Den"), std::string::npos);
}

TEST_F(ExactPanelTest, BadInputsSayWhy) {
  open();
  ui().replaceText(ui().windowWidgetId(exactWindowName(), kExactDenToId), "1e9");
  calcola();
  ui().waitForAction();
  EXPECT_FALSE(exactPanel.result.has_value());
  EXPECT_NE(ui().frameText().find("Max Den non valido"), std::string::npos);

  ui().replaceText(ui().windowWidgetId(exactWindowName(), kExactDenToId), "1000");
  replaceTargetText(appState, "3.14abc");
  calcola();
  ui().waitForAction();
  EXPECT_FALSE(exactPanel.result.has_value());
  EXPECT_NE(ui().frameText().find("Il target non è un numero decimale"), std::string::npos);
}

// The source, the tolerance, the numerator limit and the side: each reaches
// the stage as the command line's options do, the status line tells an
// expression's precision, and an error stays in the note.
TEST_F(ExactPanelTest, ExpressionToleranceMaxNumAndSide) {
  open();
  ui().replaceText(ui().windowWidgetId(exactWindowName(), kExactDenToId), "1000");
  exactPanel.source = 1;
  ui().frame();
  ui().replaceText(ui().windowWidgetId(exactWindowName(), "Espressione"), "355/113");
  calcola();
  ui().waitForAction();
  ASSERT_TRUE(exactPanel.result.has_value()) << exactNoteText(exactPanel.note);
  EXPECT_EQ(lastRow().num, "355");
  EXPECT_EQ(exactTermsText(exactPanel.summary), "[3; 7, 16]");
  EXPECT_NE(ui().frameText().find("Precisione: esatta (un razionale); tutte le righe sono certe"),
            std::string::npos);

  ui().replaceText(ui().windowWidgetId(exactWindowName(), "Espressione"), "log(3)/log(2)");
  calcola();
  ui().waitForAction();
  ASSERT_TRUE(exactPanel.result.has_value()) << exactNoteText(exactPanel.note);
  EXPECT_TRUE(exactPanel.result->expression->certified);
  EXPECT_NE(ui().frameText().find("cifre; tutte le righe sono certe"), std::string::npos);
  // A ball proves no value irrational: no simplest fraction.
  EXPECT_EQ(exactSimplestText(exactPanel.summary), "nessuna");

  ui().replaceText(ui().windowWidgetId(exactWindowName(), "Espressione"), "sqr(2)");
  calcola();
  ui().waitForAction();
  EXPECT_FALSE(exactPanel.result.has_value());
  EXPECT_NE(ui().frameText().find("Espressione: column 1: unknown function 'sqr'"),
            std::string::npos);

  // An expression with a tolerance: the interval t +- X around its value.
  ui().replaceText(ui().windowWidgetId(exactWindowName(), "Espressione"), "sqrt(2)/2");
  ui().replaceText(ui().windowWidgetId(exactWindowName(), "Tolleranza ±"), "0.0002");
  calcola();
  ui().waitForAction();
  ASSERT_TRUE(exactPanel.result.has_value()) << exactNoteText(exactPanel.note);
  EXPECT_EQ(exactSimplestText(exactPanel.summary), "70/99");
  EXPECT_TRUE(exactPanel.cells.back().inside);
  EXPECT_TRUE(exactPanel.result->expression->certified);
  EXPECT_NE(ui().frameText().find("Certa e Dentro sono provate per ogni riga"), std::string::npos);
  ui().replaceText(ui().windowWidgetId(exactWindowName(), "Tolleranza ±"), "1/10");
  calcola();
  EXPECT_NE(ui().frameText().find("Tolleranza non valida"), std::string::npos);

  // Back to the main target, with a tolerance (written with an exponent), a
  // numerator limit and one side.
  exactPanel.source = 0;
  replaceTargetText(appState, "0.7071");
  ui().frame();
  ui().replaceText(ui().windowWidgetId(exactWindowName(), "Tolleranza ±"), "2e-4");
  calcola();
  ui().waitForAction();
  ASSERT_TRUE(exactPanel.result.has_value()) << exactNoteText(exactPanel.note);
  EXPECT_EQ(exactSimplestText(exactPanel.summary), "70/99");
  EXPECT_TRUE(exactPanel.cells.back().inside);
  EXPECT_NE(ui().frameText().find("Dentro"), std::string::npos);

  ui().replaceText(ui().windowWidgetId(exactWindowName(), "Tolleranza ±"), "");
  // -30..30 is the numerator limit 30.
  ui().replaceText(ui().windowWidgetId(exactWindowName(), kExactNumFromId), "-30");
  ui().replaceText(ui().windowWidgetId(exactWindowName(), kExactNumToId), "30");
  exactPanel.side = 1;  // per difetto
  calcola();
  ui().waitForAction();
  ASSERT_TRUE(exactPanel.result.has_value()) << exactNoteText(exactPanel.note);
  ExactOptions options;
  options.maxDen = BigInt::fromInt64(1000);
  options.maxNum = BigInt::fromInt64(30);
  options.side = ExactSideChoice::kBelow;
  const auto expected = computeExactApproximations("0.7071", options);
  ASSERT_EQ(exactPanel.cells.size(), expected->rows.size());
  for (size_t i = 0; i < expected->rows.size(); ++i) {
    EXPECT_EQ(exactFullRow(exactPanel, static_cast<int>(i)).num,
              BigInt::toIntegerText(expected->rows[i].numerator))
        << i;
  }

  // Below -123 even q = 1 is past the limit: the limit's own row -5/1.
  replaceTargetText(appState, "-123.4");
  ui().replaceText(ui().windowWidgetId(exactWindowName(), kExactNumFromId), "-5");
  ui().replaceText(ui().windowWidgetId(exactWindowName(), kExactNumToId), "5");
  exactPanel.side = 0;
  calcola();
  ui().waitForAction();
  ASSERT_TRUE(exactPanel.result.has_value()) << exactNoteText(exactPanel.note);
  options.maxNum = BigInt::fromInt64(5);
  options.side = ExactSideChoice::kBoth;
  const auto limited = computeExactApproximations("-123.4", options);
  ASSERT_EQ(exactPanel.cells.size(), limited->rows.size());
  for (size_t i = 0; i < limited->rows.size(); ++i) {
    const ExactRow& row = exactFullRow(exactPanel, static_cast<int>(i)).row;
    EXPECT_EQ(exactCsvLine(row), exactCsvLine(limited->rows[i])) << i;
  }

  ui().replaceText(ui().windowWidgetId(exactWindowName(), kExactNumToId), "x");
  calcola();
  ui().waitForAction();
  EXPECT_NE(ui().frameText().find("Num da ... a ... non valido"), std::string::npos);
}
