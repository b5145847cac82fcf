// The gear-train window's words: its one message line, which moves nothing
// when a message comes or goes, how long each message lasts, a tooltip on
// every control, and the whole window in English.
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "app/app.h"
#include "app/gears_panel.h"
#include "app/language/language.h"
#include "headless_ui.h"
#include "panel_test_fixture.h"
#include "pipeline/pipeline_actions.h"
#include "pipeline/pipeline_jobs.h"

namespace {

class GearsWindowMessagesTest : public PanelTestFixture {
 protected:
  void open() { ui().click(ui().mainId(label(Word::kGearsButton))); }
  ImGuiID widget(Word word) { return widget(label(word)); }
  ImGuiID widget(const char* name) { return ui().windowWidgetId(gearsWindowName(), name); }
  void compute() { ui().click(widget(Word::kGearsCompute)); }
  void waitForSearch() {
    ui().waitForAction();
    ui().frame();
  }
  // A search of 2 stages over 12..100, done: the window shows its table.
  void searchDone() {
    open();
    gearsPanel.stages = 2;
    compute();
    waitForSearch();
    ASSERT_TRUE(gearsPanel.result.has_value());
  }
  // Four stages over 12..150 run for seconds: long enough to act meanwhile.
  void startLongSearch() {
    gearsPanel.mode = 0;
    gearsPanel.stages = 4;
    gearsPanel.high = 150;
    compute();
    ASSERT_TRUE(appState.actions.busy());
  }
  ImRect table() { return ui().windowArea(gearsWindowName(), "TabellaIngranaggi"); }
  ImGuiID rowId(int index) {
    const std::string name =
        gearsPanel.cells[static_cast<size_t>(index)].num + "##g" + std::to_string(index);
    return ui().windowTableRowId(gearsWindowName(), "TabellaIngranaggi", name.c_str());
  }

  // The text one frame draws in the gear window (its table included) and in
  // tooltips and popups, read from the glyphs as frameText reads them, so
  // that the main window's words do not mix in.
  std::string windowText() {
    ui().frame();
    const ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    std::map<std::pair<float, float>, const ImFontGlyph*> glyphs;
    for (const ImFontGlyph& glyph : font->Glyphs) {
      if (glyph.Visible) glyphs[{glyph.U0, glyph.V0}] = &glyph;
    }
    const std::string window = gearsWindowName();
    std::string text;
    const ImDrawData* data = ImGui::GetDrawData();
    for (int list = 0; list < data->CmdListsCount; ++list) {
      const ImDrawList* drawList = data->CmdLists[list];
      const std::string owner = drawList->_OwnerName != nullptr ? drawList->_OwnerName : "";
      if (owner.rfind(window, 0) != 0 && owner.rfind("##Tooltip", 0) != 0 &&
          owner.rfind("##Popup", 0) != 0) {
        continue;
      }
      const ImVector<ImDrawVert>& v = drawList->VtxBuffer;
      float lineY = 0.0f;
      float nextX = 0.0f;
      text += '\n';
      for (int i = 0; i + 3 < v.Size; ++i) {
        const auto found = glyphs.find({v[i].uv.x, v[i].uv.y});
        if (found == glyphs.end()) continue;
        const ImFontGlyph* glyph = found->second;
        if (v[i + 2].uv.x != glyph->U1 || v[i + 2].uv.y != glyph->V1) continue;
        const float penX = v[i].pos.x - glyph->X0;
        const float penY = v[i].pos.y - glyph->Y0;
        if (penY != lineY || penX < nextX - 0.5f) {
          text += '\n';
        } else if (penX > nextX + 0.5f) {
          text += ' ';
        }
        char utf8[5] = {};
        ImTextCharToUtf8(utf8, glyph->Codepoint);
        text += utf8;
        lineY = penY;
        nextX = penX + glyph->AdvanceX;
        i += 3;
      }
    }
    return text;
  }
  bool shows(const std::string& part) {
    std::string text = windowText();
    for (char& c : text) c = c == '\n' ? ' ' : c;  // wrapped lines read on
    return text.find(part) != std::string::npos;
  }
};

// The summary and the table stay where they are while an error comes and
// goes, a search runs on the message line and "Annulla" leaves its note.
TEST_F(GearsWindowMessagesTest, MessagesMoveNothing) {
  searchDone();
  gearsPanel.mode = 1;
  ui().frame();
  const ImRect before = table();
  ASSERT_GT(before.GetHeight(), 0.0f);
  const auto sameTable = [&](const char* when) {
    const ImRect now = table();
    EXPECT_EQ(now.Min.x, before.Min.x) << when;
    EXPECT_EQ(now.Min.y, before.Min.y) << when;
    EXPECT_EQ(now.Max.y, before.Max.y) << when;
  };

  ui().replaceText(widget(Word::kGearsSet), "20,25,x");
  compute();
  EXPECT_TRUE(shows("Set non valido"));
  sameTable("with the set error");
  ui().replaceText(widget(Word::kGearsSet), "20,25,30,40,50,60,100,127");
  EXPECT_FALSE(shows("Set non valido"));
  sameTable("after the set error");

  startLongSearch();
  EXPECT_TRUE(shows("Ingranaggi: in corso..."));
  sameTable("while the search runs");
  ui().click(widget("Annulla"));
  waitForSearch();
  EXPECT_TRUE(shows(text(Word::kCancelled)));
  sameTable("after Annulla");
}

// A message lasts until the next edit or action of its field; a cancel's
// note until the window's next action, whatever other areas do meanwhile.
TEST_F(GearsWindowMessagesTest, EachMessageEndsWithItsField) {
  open();
  // A bad set: other inputs leave it, the set field ends it.
  gearsPanel.mode = 1;
  ui().replaceText(widget(Word::kGearsSet), "20,25,x");
  compute();
  EXPECT_EQ(gearsPanel.message.kind, GearsMessageKind::kBadSet);
  ui().replaceText(widget(Word::kGearsTop), "30");
  EXPECT_EQ(gearsPanel.message.kind, GearsMessageKind::kBadSet);
  ui().replaceText(widget(Word::kGearsSet), "20,25,30");
  EXPECT_EQ(gearsPanel.message.kind, GearsMessageKind::kNone);

  // Too few gears for the stages: editing the stages ends it.
  compute();
  EXPECT_TRUE(shows("3 stadi chiedono almeno 6 ingranaggi: il set ne ha 3"));
  ui().replaceText(widget(Word::kGearsStages), "1");
  EXPECT_EQ(gearsPanel.message.kind, GearsMessageKind::kNone);

  // A bad stage ratio: the tooth range leaves it, the ratio field ends it.
  gearsPanel.mode = 0;
  gearsPanel.limitStages = true;
  ui().replaceText(widget("##limite"), "0.5");
  compute();
  EXPECT_TRUE(shows("Rapporto per stadio non valido: un numero da 1 a 400"));
  ui().replaceText(widget(Word::kGearsHighTeeth), "90");
  EXPECT_EQ(gearsPanel.message.kind, GearsMessageKind::kBadLimit);
  ui().replaceText(widget("##limite"), "3");
  EXPECT_EQ(gearsPanel.message.kind, GearsMessageKind::kNone);

  // A bad target: a new target ends it.
  replaceTargetText(appState, "-3.5");
  compute();
  EXPECT_TRUE(shows("Il target non è un numero decimale maggiore di zero"));
  replaceTargetText(appState, "3.5");
  EXPECT_FALSE(shows("Il target non"));

  // A bad stage ratio again, then "Calcola" with the box unticked: the new
  // action ends the old error.
  ui().replaceText(widget("##limite"), "x");
  compute();
  EXPECT_EQ(gearsPanel.message.kind, GearsMessageKind::kBadLimit);
  gearsPanel.limitStages = false;
  compute();
  waitForSearch();
  EXPECT_EQ(gearsPanel.message.kind, GearsMessageKind::kNone);
  ASSERT_TRUE(gearsPanel.result.has_value());

  // A row into Num and Den: said until Num or Den change.
  ui().click(rowId(0));
  const std::string chosen =
      std::string("In Num e Den: ") + appState.numText + "/" + appState.denText;
  EXPECT_TRUE(shows(chosen)) << chosen;
  writeTextBuffer(appState.numText, "3");
  EXPECT_FALSE(shows(chosen));

  // A row clicked while an action runs says why nothing happened; the
  // cancel's note follows and outlives another area's job.
  startLongSearch();
  ui().click(rowId(0));
  EXPECT_EQ(gearsPanel.message.kind, GearsMessageKind::kRowBusy);
  EXPECT_STREQ(appState.numText, "3");
  ui().click(widget("Annulla"));
  waitForSearch();
  EXPECT_TRUE(shows("Annullato: i risultati di prima restano."));
  ASSERT_TRUE(startHandOnlyJob(appState));
  waitForSearch();
  EXPECT_TRUE(shows("Annullato: i risultati di prima restano."));
  gearsPanel.stages = 1;
  compute();
  waitForSearch();
  EXPECT_FALSE(shows("Annullato"));
}

// Every control of the window, and the table's headers, say what they do
// with their unit and range.
TEST_F(GearsWindowMessagesTest, EveryControlExplainsItself) {
  searchDone();
  struct Case {
    const char* label;
    const char* part;  // a part of its tooltip
  };
  const Case controls[] = {
      {"Stadi", "da 1 a 4"},
      {"Intervallo", "ciascuno quante volte serve"},
      {"Set di ingranaggi", "ciascuno al più una volta"},
      {"Denti min", "più piccolo dell'intervallo: da 5 a 400"},
      {"Denti max", "più grande dell'intervallo: da 5 a 400"},
      {"Set", "Denti da 5 a 400 separati da virgole"},
      {"Rapporto per stadio al massimo", "il più grande sul più piccolo"},
      {"##limite", "un numero da 1 a 400 con al più 6 decimali"},
      {"N", "da 1 a 100000"},
      {"Calcola", "\"Annulla\" la ferma"},
  };
  for (const Case& c : controls) {
    SCOPED_TRACE(c.label);
    gearsPanel.mode = std::strcmp(c.label, "Set") == 0 ? 1 : 0;
    ui().frame();
    ASSERT_TRUE(ui().find(widget(c.label), ui().windowArea(gearsWindowName())).has_value());
    ui().frame();  // tooltips show after the hover delay of one frame
    EXPECT_TRUE(shows(c.part));
  }

  gearsPanel.mode = 0;
  ui().frame();
  const ImGuiTable* t = ImGui::TableFindByID(widget("TabellaIngranaggi"));
  ASSERT_NE(t, nullptr);
  const char* headers[] = {"minimi termini. Un clic sulla riga lo scrive in Num",
                           "minimi termini. Un clic sulla riga lo scrive in Den",
                           "il prodotto delle a diviso il prodotto delle b",
                           "a 7 cifre significative, troncato",
                           "parti per milione",
                           "Per difetto: il rapporto sta sotto il target",
                           "il treno con il totale più piccolo"};
  for (int column = 0; column < 7; ++column) {
    SCOPED_TRACE(column);
    ImGui::GetIO().MousePos =
        ImVec2(t->Columns[column].MinX + 6, t->OuterRect.Min.y + ImGui::GetFontSize() / 2 + 2);
    ui().frame();
    ui().frame();
    EXPECT_TRUE(shows(headers[column]));
  }
}

// In English every word of the window is English, at once, the words made
// from a search's numbers too; back in Italian they are Italian again.
TEST_F(GearsWindowMessagesTest, TheWindowSpeaksEnglish) {
  setLanguage(Language::kEnglish);
  ui().frame();  // the main window under its English name
  searchDone();
  gearsPanel.limitStages = true;
  ui().replaceText(widget("##limite"), "x");
  compute();
  std::string shown = windowText();
  for (const char* part :
       {"GEAR TRAINS", "Stages", "Range", "Gear set", "Min teeth", "Max teeth",
        "Stage ratio at most", "Compute", "Invalid stage ratio: a number from 1 to 400",
        "Target: ", "Best per number of stages:", "1 stage: 22/7 = 44/14, error",
        "Click a row to copy its ratio into Num and Den", "Teeth", "Error", "Side",
        "Total teeth"}) {
    EXPECT_NE(shown.find(part), std::string::npos) << part << "\n" << shown;
  }
  EXPECT_TRUE(shown.find(" below, ") != std::string::npos ||
              shown.find(" above, ") != std::string::npos)
      << shown;
  for (const char* italian :
       {"TRENI",   "Stadi",    "stadio", "Intervallo", "Denti", "denti",     "Rapporto",
        "Calcola", "Migliore", "scarto", "Scarto",     "Lato",  "Totale",    "difetto",
        "eccesso", "esatta",   "Clicca", "sotto",      "sopra", "non valido"}) {
    EXPECT_EQ(shown.find(italian), std::string::npos) << italian << "\n" << shown;
  }

  // A tooltip and a menu, in English too.
  ASSERT_TRUE(ui().find(widget(Word::kGearsCompute), ui().windowArea(gearsWindowName())));
  ui().frame();
  EXPECT_TRUE(shows("Searches for the trains whose ratio is closest to the target"));
  ui().frame();
  const auto row = ui().find(rowId(0), table());
  ASSERT_TRUE(row.has_value());
  EXPECT_NE(ui().rightClickAt(*row), 0u);
  shown = windowText();
  EXPECT_NE(shown.find("Copy row (CSV)"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Copia"), std::string::npos) << shown;
  ui().clickMenuItem("Copy row");
  EXPECT_TRUE(shows("Row copied to the clipboard"));

  setLanguage(Language::kItalian);
  EXPECT_TRUE(shows("1 stadio: 22/7 = 44/14, scarto"));
  EXPECT_TRUE(shows("Riga copiata negli appunti"));
}

}  // namespace
