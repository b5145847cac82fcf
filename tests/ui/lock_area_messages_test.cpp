#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/language/language.h"
#include "app/plot_panels.h"
#include "app/system_error_text.h"
#include "constants/constants.h"
#include "headless_ui.h"
#include "panel_test_fixture.h"
#include "pipeline/pipeline_actions.h"
#include "report/lock_summary.h"
#include "stage1/range_entry.h"

namespace {

std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class LockAreaTest : public PanelTestFixture {
 protected:
  void TearDown() override {
    setLanguage(Language::kItalian);
    PanelTestFixture::TearDown();
  }

  // A lock without Stage 1 rows, as "Solo Mano" leaves it.
  void runHandOnly() {
    ui().click(ui().mainId("Solo Mano"));
    ui().waitForAction();
    ASSERT_FALSE(appState.lock.ratio.empty());
  }
  void runFullPipeline() {
    ui().click(ui().mainId("1+2. ESEGUI PIPELINE COMPLETA"));
    ui().waitForAction();
  }
  void exportTo(const std::string& path) {
    std::snprintf(exportField.path, sizeof exportField.path, "%s", path.c_str());
    ui().click(ui().mainId(label(Word::kExportToFile)));
  }

  // Where the regions under the message line are: any message coming or
  // going that moved them would move every control inside them.
  struct Layout {
    ImRect summary, stage1, hand;
    bool operator==(const Layout& other) const {
      const auto same = [](const ImRect& a, const ImRect& b) {
        return a.Min.x == b.Min.x && a.Min.y == b.Min.y && a.Max.x == b.Max.x && a.Max.y == b.Max.y;
      };
      return same(summary, other.summary) && same(stage1, other.stage1) && same(hand, other.hand);
    }
  };
  Layout layout() {
    ui().frame();
    return Layout{ui().childArea("RiepilogoAggancio"), ui().childArea("PannelloBraccia"),
                  ui().childArea("PannelloMano")};
  }
};

// Every message of the area shows on its one line under the row of buttons,
// and none of them, coming or going, moves what is below.
TEST_F(LockAreaTest, MessagesShowOnTheReservedLineAndMoveNothing) {
  runHandOnly();
  const Layout quiet = layout();
  ASSERT_GT(quiet.summary.GetHeight(), 0.0f);

  exportTo("report_velmora.txt");
  const std::string saved = "Salvato in " + (workDir_ / "report_velmora.txt").string();
  EXPECT_TRUE(contains(ui().frameText(), saved));
  EXPECT_TRUE(layout() == quiet);

  exportTo("report_velmora.txt");  // the file is there now
  EXPECT_TRUE(contains(ui().frameText(), "Il file esiste già: Sostituisci No"));
  EXPECT_TRUE(layout() == quiet);
  ui().click(ui().mainId("No"));
  EXPECT_FALSE(contains(ui().frameText(), "Il file esiste"));
  EXPECT_TRUE(layout() == quiet);

  exportTo("manca/r.txt");
  EXPECT_TRUE(contains(ui().frameText(), "Non salvato: la cartella non esiste"));
  EXPECT_TRUE(layout() == quiet);

  ui().click(ui().mainId(label(Word::kCopyReport)));
  const std::string shown = ui().frameText();
  EXPECT_TRUE(contains(shown, "Copiato negli appunti")) << shown;
  EXPECT_FALSE(contains(shown, "Non salvato")) << shown;  // the copy ends the older message
  EXPECT_TRUE(layout() == quiet);
}

// A message ends at the next edit or action of its field, and when a run or
// another target makes it untrue; an unrelated edit leaves a true one.
TEST_F(LockAreaTest, MessagesEndWhenTheyStopBeingTrue) {
  runHandOnly();
  const std::string saved = "Salvato in " + (workDir_ / "report_velmora.txt").string();

  exportTo("report_velmora.txt");
  ui().replaceText(ui().mainId("Max Den (Braccia)"), "5000");
  EXPECT_TRUE(contains(ui().frameText(), saved)) << "an unrelated edit";
  ui().replaceText(ui().mainId("##percorso"), "altro.txt");
  EXPECT_FALSE(contains(ui().frameText(), "Salvato in")) << "an edit of the path";

  exportTo("altro.txt");
  ASSERT_TRUE(contains(ui().frameText(), "Salvato in"));
  runHandOnly();
  EXPECT_FALSE(contains(ui().frameText(), "Salvato in")) << "a new run";

  exportTo("report_velmora.txt");  // exists: the prompt
  ASSERT_TRUE(contains(ui().frameText(), "Il file esiste già"));
  ui().replaceText(ui().mainId("##percorso"), "r2.txt");
  EXPECT_FALSE(contains(ui().frameText(), "Il file esiste già")) << "an edit of the path";

  ui().click(ui().mainId(label(Word::kCopyReport)));
  ASSERT_TRUE(contains(ui().frameText(), "Copiato negli appunti"));
  ui().click(ui().mainId("Genera Eulero (e)"));
  ui().waitForAction();
  EXPECT_FALSE(contains(ui().frameText(), "Copiato negli appunti")) << "a generated target";

  exportTo("terzo.txt");
  ASSERT_TRUE(contains(ui().frameText(), "Salvato in"));
  ui().click(ui().mainId("Genera Pi Greco"));
  ui().waitForAction();
  EXPECT_FALSE(contains(ui().frameText(), "Salvato in")) << "a generated target";
}

// Each failing export names the system's reason for it, found by the step
// that failed; an empty path asks for a name.
TEST_F(LockAreaTest, ExportErrorsGiveTheirCause) {
  runHandOnly();
  std::ofstream(workDir_ / "file.txt") << "x";
  std::filesystem::create_directory(workDir_ / "cartella");
  struct Case {
    std::string path;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"", "manca il nome del file"},
      {"   ", "manca il nome del file"},
      {"/proc/velmora_r.txt", "questa cartella non accetta file nuovi"},
      {"manca/r.txt", "la cartella non esiste"},
      {"file.txt/r.txt", "una parte del percorso non è una cartella"},
      {"cartella", "al suo posto c'è una cartella"},
      {std::string(300, 'n') + ".txt", "il nome o il percorso è troppo lungo"},
  };
  for (const Case& c : cases) {
    exportTo(c.path);
    const std::string shown = ui().frameText();
    EXPECT_TRUE(contains(shown, std::string("Non salvato: ") + c.reason))
        << "path \"" << c.path << "\": " << shown;
    EXPECT_FALSE(contains(shown, "Salvato in"));
  }
}

// The common reasons in both languages; an uncommon one is the system's text.
TEST_F(LockAreaTest, SystemReasonsInTheWindowsLanguage) {
  const std::string path = (workDir_ / "r.txt").string();
  struct Case {
    int error;
    const char* italian;
    const char* english;
  };
  const std::vector<Case> cases = {
      {EACCES, "permesso negato", "permission denied"},
      {EPERM, "permesso negato", "permission denied"},
      {ENOSPC, "disco pieno", "the disk is full"},
      {EROFS, "file system di sola lettura", "read-only file system"},
      {ENOENT, "questa cartella non accetta file nuovi", "this folder does not accept new files"},
      {0, "errore di scrittura", "write error"},
      {EIO, std::strerror(EIO), std::strerror(EIO)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fileErrorText(c.error, path), c.italian) << c.error;
    setLanguage(Language::kEnglish);
    EXPECT_EQ(fileErrorText(c.error, path), c.english) << c.error;
    setLanguage(Language::kItalian);
  }
  EXPECT_EQ(fileErrorText(ENOENT, (workDir_ / "manca" / "r.txt").string()),
            "la cartella non esiste");
}

// After another target is generated, the copy and the export still give the
// earlier lock's bytes, and their confirmations say whose results they are.
TEST_F(LockAreaTest, ResultsOfAnEarlierTargetAreMarkedButKeepTheirBytes) {
  runFullPipeline();
  exportTo("prima.txt");
  ui().click(ui().mainId(label(Word::kCopyReport)));
  const std::string copiedBefore = ImGui::GetClipboardText();
  const std::string shownBefore = ui().frameText();
  EXPECT_FALSE(contains(shownBefore, "precedente")) << shownBefore;

  ui().click(ui().mainId("Genera Eulero (e)"));
  ui().waitForAction();
  ASSERT_NE(appState.lockTargetText, std::string(appState.targetText));
  ImGui::SetClipboardText("");
  ui().click(ui().mainId(label(Word::kCopyReport)));
  EXPECT_EQ(ImGui::GetClipboardText(), copiedBefore);
  EXPECT_EQ(ImGui::GetClipboardText(), lockSummaryText(appState.lock));
  EXPECT_TRUE(contains(ui().frameText(),
                       "Copiato negli appunti: numeratore, denominatore, rapporto e target "
                       "(risultati per un target precedente)"));

  exportTo("dopo.txt");
  EXPECT_TRUE(contains(ui().frameText(), "Salvato in " + (workDir_ / "dopo.txt").string() +
                                             " (risultati per un target precedente)"));
  EXPECT_EQ(fileBytes(workDir_ / "dopo.txt"), fileBytes(workDir_ / "prima.txt"));
}

// "Annulla" on the Stage 2 run a Stage 1 row started: the area's line says
// that the earlier results remain, until the area's next action.
TEST_F(LockAreaTest, ACancelledRowClickSaysTheEarlierResultsRemain) {
  runHandOnly();
  const LockResult before = appState.lock;
  // 8000 digits from 355/113: minutes of Stage 2 uncancelled.
  replaceTargetText(appState, computePi(8000));
  appState.rangeRows = {RangeEntry{355, 113, 355.0 / 113.0, 2.667641894049666e-07}};
  const Layout quiet = layout();
  ui().clickRangeRow("355##r0");
  ASSERT_TRUE(appState.actions.busy());
  appState.actions.cancel();
  ui().waitForAction();
  EXPECT_EQ(appState.lock.ratio, before.ratio);
  const std::string cancelled = "Annullato: i risultati di prima restano.";
  EXPECT_TRUE(contains(ui().frameText(), cancelled));
  EXPECT_TRUE(layout() == quiet);

  ui().click(ui().mainId(label(Word::kCopyReport)));
  const std::string shown = ui().frameText();
  EXPECT_TRUE(contains(shown, "Copiato negli appunti")) << shown;
  EXPECT_FALSE(contains(shown, cancelled)) << shown;
}

// A full run that found no Stage 1 row says so where the table is; "Solo
// Mano" alone, which runs no Stage 1, does not.
TEST_F(LockAreaTest, AnEmptyStageOneSaysWhy) {
  appState.maxDen = 5;  // 3/1 is the best, 0.14 away from pi
  appState.rangeThreshold = 0.0001f;
  runHandOnly();
  EXPECT_FALSE(contains(ui().frameText(), "Nessuna riga"));
  const Layout withoutNote = layout();

  runFullPipeline();
  ASSERT_TRUE(appState.rangeRows.empty());
  ASSERT_FALSE(appState.lock.ratio.empty());
  const std::string note = "Nessuna riga dello Stadio 1 sotto la soglia 0.0001 fino a Den";
  EXPECT_TRUE(contains(ui().frameText(), note)) << ui().frameText();
  EXPECT_TRUE(layout() == withoutNote) << "the note stays inside the Stage 1 panel";

  setLanguage(Language::kEnglish);
  EXPECT_TRUE(contains(ui().frameText(), "No Stage 1 row under the threshold 0.0001 up to Den"));
  setLanguage(Language::kItalian);

  appState.maxDen = 1000;
  runFullPipeline();
  ASSERT_FALSE(appState.rangeRows.empty());
  EXPECT_FALSE(contains(ui().frameText(), "Nessuna riga"));
}

// Before any result the results area says what to press first.
TEST_F(LockAreaTest, FirstFrameShowsWhatToPress) {
  const std::string hint = "Premi \"1+2. ESEGUI PIPELINE COMPLETA\" per cercare le frazioni";
  EXPECT_TRUE(contains(ui().frameText(), hint));
  setLanguage(Language::kEnglish);
  EXPECT_TRUE(contains(ui().frameText(), "Press \"1+2. RUN FULL PIPELINE\""));
  setLanguage(Language::kItalian);
  runHandOnly();
  EXPECT_FALSE(contains(ui().frameText(), hint));
}

// In English the results area shows its English words and none of the
// Italian ones; the widgets keep their identity.
TEST_F(LockAreaTest, ResultsAreaInEnglish) {
  runFullPipeline();
  // The plots speak for themselves elsewhere.
  plotPanels.main.shown = false;
  plotPanels.convergence.shown = false;
  setLanguage(Language::kEnglish);
  ui().frame();
  exportTo("report_velmora.txt");
  exportTo("report_velmora.txt");  // the replace prompt
  const std::string shown = ui().frameText();
  for (const char* english :
       {"FINAL LOCK:", "exact digits]", "Copy Full Report", "Export to File (.txt / .csv)",
        "The file already exists: Replace No", "POSITIVE RANGE MATRIX (161)",
        "Click a row to try it in Mano", "Ratio", "Error", "DECIMAL SNIFFING",
        "Progressive refinement starting from", "Cycle", "Numerator Vector", "Denominator Vector",
        "Numerator:", "Denominator:"}) {
    EXPECT_TRUE(contains(shown, english)) << english << " in " << shown;
  }
  for (const char* italian :
       {"AGGANCIO", "cifre esatte", "Copia Report", "Esporta su File", "Il file esiste",
        "Sostituisci", "MATRICE", "Clicca una riga", "Rapporto", "Scarto", "Rifinitura",
        "RADAR BIGINT", "Ciclo", "Vettore", "Numeratore", "Denominatore"}) {
    EXPECT_FALSE(contains(shown, italian)) << italian << " in " << shown;
  }
  ui().click(ui().mainId(label(Word::kReplace)));
  EXPECT_TRUE(contains(ui().frameText(), "Saved to " + (workDir_ / "report_velmora.txt").string()));
}

}  // namespace
