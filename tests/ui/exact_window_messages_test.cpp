// The exact window's one message line (what shows there, that nothing moves
// when a message comes or goes, and when each ends), where the window first
// opens beside the lock area's buttons, its tooltips, its words for the
// side, its two row copies, and the window in English.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "app/exact_panel.h"
#include "app/language/language.h"
#include "app/plot_panels.h"
#include "constants/constants.h"
#include "exact_output/exact_output.h"
#include "headless_ui.h"
#include "panel_test_fixture.h"
#include "pipeline/app_state.h"
#include "pipeline/pipeline_actions.h"
#include "target_text/target_text.h"

namespace {

// The text of the last frame, read back from its glyphs as frameText reads
// it (a blank for a gap, a line feed where a run starts afresh), with the
// rectangle of each byte's glyph; only the window `window` and the windows
// inside it when given.
struct DrawnGlyphs {
  std::string text;
  std::vector<ImRect> rects;

  // Where the first occurrence of `needle` lies.
  std::optional<ImRect> find(const std::string& needle) const {
    const size_t at = text.find(needle);
    if (at == std::string::npos) return std::nullopt;
    ImRect area = rects[at];
    for (size_t i = at; i < at + needle.size(); ++i) area.Add(rects[i]);
    return area;
  }
};

DrawnGlyphs drawnGlyphs(const char* window = nullptr) {
  std::vector<const ImDrawList*> lists;
  if (window != nullptr) {
    ImGuiWindow* root = ImGui::FindWindowByName(window);
    for (ImGuiWindow* w : GImGui->Windows) {
      if (root != nullptr && w->RootWindow == root && w->Active) lists.push_back(w->DrawList);
    }
  }
  const ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
  std::map<std::pair<float, float>, const ImFontGlyph*> glyphs;
  for (const ImFontGlyph& glyph : font->Glyphs) {
    if (glyph.Visible) glyphs[{glyph.U0, glyph.V0}] = &glyph;
  }
  DrawnGlyphs drawn;
  float lineY = 0.0f;
  float nextX = 0.0f;
  const ImDrawData* data = ImGui::GetDrawData();
  for (int list = 0; list < data->CmdListsCount; ++list) {
    if (window != nullptr &&
        std::find(lists.begin(), lists.end(), data->CmdLists[list]) == lists.end()) {
      continue;
    }
    const ImVector<ImDrawVert>& v = data->CmdLists[list]->VtxBuffer;
    for (int i = 0; i + 3 < v.Size; ++i) {
      const auto found = glyphs.find({v[i].uv.x, v[i].uv.y});
      if (found == glyphs.end()) continue;
      const ImFontGlyph& glyph = *found->second;
      if (v[i + 2].uv.x != glyph.U1 || v[i + 2].uv.y != glyph.V1) continue;
      const float penX = v[i].pos.x - glyph.X0;
      const float penY = v[i].pos.y - glyph.Y0;
      const ImRect rect(v[i].pos, v[i + 2].pos);
      if (!drawn.text.empty() && (penY != lineY || penX < nextX - 0.5f)) {
        drawn.text += '\n';
        drawn.rects.push_back(rect);
      } else if (!drawn.text.empty() && penX > nextX + 0.5f) {
        drawn.text += ' ';
        drawn.rects.push_back(rect);
      }
      char utf8[5] = {};
      ImTextCharToUtf8(utf8, glyph.Codepoint);
      const size_t bytes = std::strlen(utf8);
      drawn.text.append(utf8, bytes);
      drawn.rects.insert(drawn.rects.end(), bytes, rect);
      lineY = penY;
      nextX = penX + glyph.AdvanceX;
      i += 3;
    }
  }
  return drawn;
}

// Whether `word` stands in `text` as a word of its own, not inside a longer
// one ("Certa" in "Certain").
bool containsWord(const std::string& text, const std::string& word) {
  const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const size_t end = at + word.size();
    if ((at == 0 || !letter(text[at - 1])) && (end == text.size() || !letter(text[end]))) {
      return true;
    }
  }
  return false;
}

// One frame of the window program on a display of `size`.
void frameAt(const ImVec2& size) {
  ImGui::GetIO().DisplaySize = size;
  ImGui::NewFrame();
  drawUserInterface(size);
  ImGui::Render();
}

class ExactWindowMessagesTest : public PanelTestFixture {
 protected:
  ImGuiID widget(Word word) { return ui().windowWidgetId(exactWindowName(), label(word)); }
  // A field drawn after a label of its own, by its hidden identity.
  ImGuiID field(const char* id) { return ui().windowWidgetId(exactWindowName(), id); }
  void open() {
    exactPanel.open = true;
    ui().frame();
  }
  void calcola() {
    ui().click(widget(Word::kExactCompute));
    ui().waitForAction();
  }
  // The top of the table: what would move if the message line did.
  float tableTop() {
    ui().frame();
    return ui().windowArea(exactWindowName(), "TabellaEsatta").Min.y;
  }
  // The selectable of table row `index`: its identity is its index.
  ImGuiID rowId(int index) {
    const std::string rowLabel = "###e" + std::to_string(index);
    return ui().windowTableRowId(exactWindowName(), "TabellaEsatta", rowLabel.c_str());
  }
  void copyRow(int index, Word entry) {
    const auto point = ui().find(rowId(index), ui().windowArea(exactWindowName(), "TabellaEsatta"));
    ASSERT_TRUE(point.has_value());
    ASSERT_NE(ui().rightClickAt(*point), 0u);
    ui().frame();  // the menu takes its size
    ui().clickMenuItem(label(entry));
  }
  bool shows(Word word) { return ui().frameText().find(text(word)) != std::string::npos; }
};

// Every message of the window shows on the one line under its inputs, and
// neither its coming nor its going moves the table; each ends at the next
// edit or action of the window.
TEST_F(ExactWindowMessagesTest, OneLineForEveryMessageAndNoneOutlivesTheNextAction) {
  writeTextBuffer(appState.targetText, "3.14159");
  open();
  calcola();
  ASSERT_TRUE(exactPanel.result.has_value());
  const float top = tableTop();
  ASSERT_GT(top, ui().windowArea(exactWindowName()).Min.y);

  // A copy confirms on the line; the table stays where it was.
  copyRow(0, Word::kExactCopyRow);
  EXPECT_TRUE(shows(Word::kExactRowCopied));
  EXPECT_EQ(tableTop(), top);
  // Clicking a row is the next action: the confirmation ends.
  ui().click(rowId(0));
  EXPECT_FALSE(shows(Word::kExactRowCopied));
  EXPECT_EQ(tableTop(), top);

  copyRow(1, Word::kExactCopyRowCsv);
  EXPECT_TRUE(shows(Word::kExactRowCopiedCsv));
  // Any edit of an input ends it too.
  ui().replaceText(field(kExactNumToId), "5");
  EXPECT_FALSE(shows(Word::kExactRowCopiedCsv));
  ui().click(field(kExactNumToId));
  ui().pressKey(ImGuiKey_A, true);
  ui().pressKey(ImGuiKey_Backspace);
  ui().pressKey(ImGuiKey_Enter);
  ASSERT_STREQ(exactPanel.numTo, "");

  // Why "Calcola" gave nothing, on the same line, until the field is edited.
  const float inputsBottom =
      ui().find(widget(Word::kExactTolerance), ui().windowArea(exactWindowName()))->y;
  ui().replaceText(field(kExactDenToId), "1e9");
  calcola();
  EXPECT_FALSE(exactPanel.result.has_value());
  ui().frame();
  const DrawnGlyphs withNote = drawnGlyphs(exactWindowName());
  const auto note = withNote.find("Max Den non valido");
  ASSERT_TRUE(note.has_value()) << withNote.text;
  EXPECT_GT(note->Min.y, inputsBottom);  // under the inputs
  EXPECT_LT(note->Min.y, top);           // where the summary starts with results
  ui().replaceText(field(kExactDenToId), "10^30");
  EXPECT_EQ(ui().frameText().find("Max Den non valido"), std::string::npos);

  // "Annulla" of the window's own "Calcola": the line says so, and the
  // earlier results stay, until the window's next action.
  calcola();
  ASSERT_TRUE(exactPanel.result.has_value());
  const size_t rows = exactPanel.cells.size();
  replaceTargetText(appState, computePi(8000));
  const float earlier = tableTop();  // under "Risultati per un target precedente"
  ui().replaceText(field(kExactDenToId), "10^1000000");
  ui().click(widget(Word::kExactCompute));
  ASSERT_TRUE(appState.actions.busy());
  appState.actions.cancel();  // what "Annulla" does
  ui().waitForAction();
  EXPECT_EQ(exactPanel.cells.size(), rows);
  EXPECT_TRUE(shows(Word::kCancelled));
  EXPECT_EQ(tableTop(), earlier);
  // Another area's action leaves it; the window's next action ends it.
  ui().click(ui().mainId("Genera Pi Greco"));
  EXPECT_TRUE(shows(Word::kCancelled));
  ui().replaceText(field(kExactDenToId), "1000");
  EXPECT_FALSE(shows(Word::kCancelled));

  // A row too long for Num and Den says so on the line, until the next click.
  writeTextBuffer(appState.targetText, ("0." + std::string(599, '0') + "1").c_str());
  ui().replaceText(field(kExactDenToId), "10^600");
  calcola();
  ASSERT_TRUE(exactPanel.result.has_value());
  ui().click(rowId(0));
  EXPECT_NE(ui().frameText().find("Frazione troppo lunga per Num e Den"), std::string::npos);
  ui().replaceText(field(kExactDenToId), "10^601");
  EXPECT_EQ(ui().frameText().find("Frazione troppo lunga"), std::string::npos);
}

// The lock area's row of buttons and its path field, and the action row,
// stay uncovered where the window first opens, at the usual size and at the
// smallest display, with the real layout; the window stays on the display.
TEST_F(ExactWindowMessagesTest, FirstPlaceCoversNeitherTheLockButtonsNorTheActionRow) {
  writeTextBuffer(appState.targetText, "3.14159");
  ui().click(ui().mainId("1+2. ESEGUI PIPELINE COMPLETA"));
  ui().waitForAction();
  ASSERT_FALSE(appState.lock.ratio.empty());
  for (const ImVec2 display : {ImVec2(1380, 860), ImVec2(900, 700)}) {
    SCOPED_TRACE(display.x);
    // A context of its own for each display, in which the window is new.
    exactPanel.open = false;
    ui_.reset();
    ui_ = std::make_unique<HeadlessUi>();
    const ImGuiStyle& style = ImGui::GetStyle();  // the new context's
    frameAt(display);
    const DrawnGlyphs drawn = drawnGlyphs();
    const auto copy = drawn.find("Copia Report Completo");
    const auto exportButton = drawn.find("Esporta su File (.txt / .csv)");
    const auto path = drawn.find("report_velmora.txt");
    const auto action = drawn.find("1+2. ESEGUI PIPELINE COMPLETA");
    ASSERT_TRUE(copy && exportButton && path && action) << drawn.text;
    // The buttons as their frames, the path field as wide as it is drawn,
    // the action row and the lock row's message line under it as bands.
    const ImVec2 pad = style.FramePadding;
    const auto framed = [&](const ImRect& text) {
      return ImRect(text.Min.x - pad.x, text.Min.y - pad.y, text.Max.x + pad.x, text.Max.y + pad.y);
    };
    const ImRect copyButton = framed(*copy);
    const ImRect exportFrame = framed(*exportButton);
    const ImRect pathField(path->Min.x - pad.x, path->Min.y - pad.y, path->Min.x + 220.0f,
                           path->Max.y + pad.y);
    const ImRect actionRow(0, action->Min.y - pad.y, display.x, action->Max.y + pad.y);
    const float lineHeight = ImGui::GetFrameHeightWithSpacing();
    const ImRect lockLine(0, copyButton.Max.y, display.x, copyButton.Max.y + lineHeight);

    exactPanel.open = true;
    frameAt(display);
    const ImRect window = ui().windowArea(exactWindowName());
    ASSERT_GT(window.GetWidth(), 0.0f);
    for (const ImRect& kept : {copyButton, exportFrame, pathField, actionRow, lockLine}) {
      EXPECT_FALSE(window.Overlaps(kept)) << window.Min.y << ": " << kept.Min.x << "," << kept.Min.y
                                          << " " << kept.Max.x << "," << kept.Max.y;
    }
    EXPECT_TRUE(ImRect(0, 0, display.x, display.y).Contains(window))
        << window.Min.x << "," << window.Min.y << " " << window.Max.x << "," << window.Max.y;
    // Tall enough for its inputs, its line and a few rows of the table.
    EXPECT_GE(window.GetHeight(), 250.0f);
  }
}

// Every control of the window says what it does on hover; "Lato" and
// "Tolleranza ±" give their words, unit and range.
TEST_F(ExactWindowMessagesTest, EveryControlHasItsHelp) {
  exactPanel.source = 1;  // the expression's fields show too
  open();
  struct Case {
    ImGuiID control;
    Word help;
  };
  const Case cases[] = {
      {field(kExactDenFromId), Word::kHelpExactDenFrom},
      {field(kExactDenToId), Word::kHelpExactMaxDen},
      {widget(Word::kExactDigits), Word::kHelpExactMeaning},
      {widget(Word::kExactCompute), Word::kHelpExactCompute},
      {widget(Word::kExactSource), Word::kHelpExactSource},
      {widget(Word::kExactExpression), Word::kHelpExactExpression},
      {widget(Word::kExactMaxPrecision), Word::kHelpExactMaxPrecision},
      {widget(Word::kExactTolerance), Word::kHelpExactTolerance},
      {widget(Word::kExactOpenInterval), Word::kHelpExactOpenInterval},
      {widget(Word::kExactSide), Word::kHelpExactSideChoice},
      {widget(Word::kExactErrorUnit), Word::kHelpExactErrorUnit},
      {field(kExactNumFromId), Word::kHelpExactNumFrom},
      {field(kExactNumToId), Word::kHelpExactNumTo},
      {widget(Word::kExactDenSet), Word::kHelpExactDenSet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text(c.help));
    const auto point = ui().find(c.control, ui().windowArea(exactWindowName()));
    ASSERT_TRUE(point.has_value());
    ImGui::GetIO().MousePos = *point;
    ui().frame();
    // The tooltip's first words, as the glyphs read them (blanks left out).
    std::string help = text(c.help);
    help = help.substr(0, help.find_first_of(",:;."));
    std::string shown = ui().frameText();
    help.erase(std::remove(help.begin(), help.end(), ' '), help.end());
    shown.erase(
        std::remove_if(shown.begin(), shown.end(), [](char ch) { return ch == ' ' || ch == '\n'; }),
        shown.end());
    EXPECT_NE(shown.find(help), std::string::npos) << shown;
  }
  // The side's words, the tolerance's unit and format.
  EXPECT_NE(std::string(text(Word::kHelpExactSideChoice)).find("per difetto"), std::string::npos);
  EXPECT_NE(std::string(text(Word::kHelpExactSideChoice)).find("per eccesso"), std::string::npos);
  EXPECT_NE(std::string(text(Word::kHelpExactTolerance)).find("unità"), std::string::npos);
  EXPECT_NE(std::string(text(Word::kHelpExactTolerance)).find("2e-4"), std::string::npos);
}

// One word for each side, in the combo, the table and the help; "Copia riga"
// copies the row as the table shows it, "Copia riga (CSV)" the csv line.
TEST_F(ExactWindowMessagesTest, OneWordForEachSideAndTwoRowCopies) {
  writeTextBuffer(appState.targetText, "3.14159");
  open();
  calcola();
  ASSERT_TRUE(exactPanel.result.has_value());
  const std::string shown = ui().frameText();
  for (const char* gone : {" sotto ", " sopra "}) {
    EXPECT_EQ(shown.find(gone), std::string::npos) << gone;
  }
  EXPECT_NE(shown.find("convergente 0 per difetto"), std::string::npos) << shown;
  EXPECT_NE(shown.find("convergente 1 per eccesso"), std::string::npos) << shown;
  EXPECT_EQ(std::string(text(Word::kExactSideBelow)), text(kExactSideLabels[1]));
  EXPECT_NE(std::string(text(Word::kHelpExactSide)).find("Per difetto"), std::string::npos);
  // The two ideas of "certain" read apart.
  EXPECT_EQ(shown.find("Termini certi"), std::string::npos);
  EXPECT_NE(shown.find("Termini della frazione continua fissati dalle cifre: "), std::string::npos);

  // 22/7, convergent 1 of pi's digits, above them and certain: the
  // table's words, tab-separated, with the whole numbers; then the csv.
  const auto expected = computeExactApproximations("3.14159", ExactOptions{});
  int row = -1;
  for (size_t i = 0; i < expected->rows.size(); ++i) {
    if (BigInt::toIntegerText(expected->rows[i].numerator) == "22") row = static_cast<int>(i);
  }
  ASSERT_GE(row, 0);
  const ExactRow& r = expected->rows[static_cast<size_t>(row)];
  copyRow(row, Word::kExactCopyRow);
  EXPECT_EQ(std::string(ImGui::GetClipboardText()),
            "22\t7\tconvergente 1\tper eccesso\t" + r.error + "\t" + r.q2Error + "\tsì");
  copyRow(row, Word::kExactCopyRowCsv);
  EXPECT_EQ(std::string(ImGui::GetClipboardText()), exactCsvLine(r));

  setLanguage(Language::kEnglish);
  ui().frame();
  copyRow(row, Word::kExactCopyRow);
  EXPECT_EQ(std::string(ImGui::GetClipboardText()),
            "22\t7\tconvergent 1\tabove\t" + r.error + "\t" + r.q2Error + "\tyes");
}

// In English the window shows no Italian word, and the texts made on the
// worker change language at once, with no new "Calcola".
TEST_F(ExactWindowMessagesTest, TheWindowInEnglish) {
  replaceTargetText(appState, computePi(60));
  // The plot's words are the plot's own.
  plotPanels.exact.shown = false;
  open();
  ui().replaceText(field(kExactDenToId), "10^40");
  calcola();
  ASSERT_TRUE(exactPanel.result.has_value());
  ASSERT_TRUE(exactPanel.cells.back().cut);
  ui().frame();
  const std::string italian = drawnGlyphs(exactWindowName()).text;
  EXPECT_NE(italian.find("cifre)"), std::string::npos) << italian;

  setLanguage(Language::kEnglish);
  // The table's region is a window of its own, named after the window's
  // name: made anew in the first frame.
  ui().frame();
  ui().frame();
  const std::string english = drawnGlyphs(exactWindowName()).text;
  for (const char* word : {"Cifre",
                           "Calcola",
                           "Sorgente",
                           "Tolleranza",
                           "Lato",
                           "Intervallo",
                           "troncate",
                           "Termini",
                           "Frazione",
                           "Righe",
                           "Tipo",
                           "Scarto",
                           "Certa",
                           "convergente",
                           "intermedia",
                           "per difetto",
                           "per eccesso",
                           "cifre",
                           "sì",
                           "APPROSSIMAZIONI",
                           "target principale"}) {
    EXPECT_FALSE(containsWord(english, word)) << word << "\n" << english;
  }
  for (const char* word : {"EXACT APPROXIMATIONS (CONTINUED FRACTION)", "Digits", "Compute",
                           "Source", "Tolerance", "Side", "Interval (truncated or rounded)",
                           "Terms of the continued fraction fixed by the digits", "Rows: ", "Kind",
                           "Error", "Certain", "convergent", "digits)"}) {
    EXPECT_NE(english.find(word), std::string::npos) << word << "\n" << english;
  }

  // A note in English, and back in Italian at once.
  ui().replaceText(field(kExactDenToId), "x");
  ui().click(widget(Word::kExactCompute));
  EXPECT_NE(ui().frameText().find("Max Den not valid"), std::string::npos);
  setLanguage(Language::kItalian);
  EXPECT_NE(ui().frameText().find("Max Den non valido"), std::string::npos);
}

}  // namespace
