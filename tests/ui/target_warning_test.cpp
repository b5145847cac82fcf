/*
 * Checks shortDecimalText's compact decimal form and the amber warning line under the target box.
 * The fixture finds that line in the frame's text by its opening words, so each case needs only
 * the target typed and the text compared. An empty result stands for no warning. The values the
 * warning names for each stage come from the shown cases.
 */
#include "app/target_warning.h"

#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "headless_ui.h"
#include "panel_test_fixture.h"
#include "pipeline/pipeline_actions.h"

namespace {

// Short values keep their plain form but lose trailing zeros: "-12.500" becomes "-12.5" and
// "0.000" becomes "0". Values whose plain form runs long switch to exponent form with at most
// seventeen significant digits, as 1.2345678901234567e+29 shows.
TEST(ShortDecimalText, KeepsShortValuesAndCutsLongOnesToSeventeenDigits) {
  EXPECT_EQ(shortDecimalText("0.0031415"), "0.0031415");
  EXPECT_EQ(shortDecimalText("-12.500"), "-12.5");
  EXPECT_EQ(shortDecimalText("15"), "15");
  EXPECT_EQ(shortDecimalText("0.000"), "0");
  EXPECT_EQ(shortDecimalText("0.00000000000000000000003141592"), "3.141592e-23");
  EXPECT_EQ(shortDecimalText("123456789012345678901234567890"), "1.2345678901234567e+29");
  EXPECT_EQ(shortDecimalText("-0.0000000000000000000000000001"), "-1e-28");
}

class TargetWarningTest : public PanelTestFixture {
 protected:
  // Returns the frame's text from the warning's first word up to its newline, or the rest of the
  // text if no newline follows; it returns "" when no warning is drawn.
  std::string shownWarning() {
    const std::string shown = ui().frameText();
    const size_t start = shown.find("Target non decimale");
    if (start == std::string::npos) return "";
    return shown.substr(start, shown.find('\n', start) - start);
  }
};

// Typed or written by any other means, a target that is not a plain decimal
// number gets one amber line with the value each stage reads; a plain one
// gets none.
TEST_F(TargetWarningTest, NamesWhatEachStageReadsFromANonDecimalTarget) {
  struct Case {
    const char* typed;
    const char* line;
  };
  // An empty expected line means no warning: "3,14159" with a comma and "-0.5" both count as plain
  // decimals.
  const Case cases[] = {
      {"abc", "Target non decimale: Stadio 1 legge 0, Stadio 2 legge 0"},
      {"3.141592 circa, il valore di pi greco",
       "Target non decimale: Stadio 1 legge 3.141592, Stadio 2 legge 3.141592e-23"},
      {"1e5", "Target non decimale: Stadio 1 legge 100000, Stadio 2 legge 15"},
      {"1e400", "Target non decimale: Stadio 1 legge inf, Stadio 2 legge 1400"},
      {"2e-30", "Target non decimale: Stadio 1 legge 2e-30, Stadio 2 legge 230"},
      {"3,14159", ""},
      {"-0.5", ""},
  };
  EXPECT_EQ(shownWarning(), "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ui().replaceText(ui().mainId("##target"), c.typed);
    EXPECT_EQ(shownWarning(), c.line);
  }

  ui().click(ui().mainId("Cifre Costante"));  // out of the target box, which now takes writes
  replaceTargetText(appState, "");
  // An empty target is not a plain decimal either, so both stages read 0.
  EXPECT_EQ(shownWarning(), "Target non decimale: Stadio 1 legge 0, Stadio 2 legge 0");
  ui().click(ui().mainId("Genera Pi Greco"));
  EXPECT_EQ(shownWarning(), "");
}

}  // namespace
