/*
 * Builds and draws the line that reports a running job. The job's name becomes a word of the
 * window's language. It is followed by the cancelling note, cycles with rows, rows alone, or a
 * plain running word, then a cancel button with its help. actionProgressText only builds text;
 * drawActionProgressLine reads the worker every frame and disables the button once a cancel is
 * under way.
 */
#include "app/action_progress_line.h"

#include <imgui.h>

#include <cstdio>
#include <string_view>

#include "app/app.h"
#include "app/control_help.h"
#include "app/exact_panel.h"
#include "app/expression_generator.h"
#include "app/gears_panel.h"
#include "pipeline/pipeline_jobs.h"

namespace {

// A job's name is a key, the same in every language; the line shows its word.
std::string jobWord(const std::string& name) {
  const struct {
    std::string_view name;
    Word word;
  } jobs[] = {{kPipelineJobName, Word::kJobPipeline}, {kHandJobName, Word::kJobHand},
              {kExpressionJobName, Word::kJobExpression}, {kExactJobName, Word::kJobExact},
              {kGearsJobName, Word::kJobGears}};
  for (const auto& job : jobs) {
    if (job.name == name) return text(job.word);
  }
  // A name not in the table is shown as it stands.
  return name;
}

}  // namespace

std::string actionProgressText(const std::string& name, const ActionProgress& progress,
                               bool cancelling) {
  std::string line = jobWord(name) + ": ";
  if (cancelling) return line + text(Word::kProgressCancelling);
  char part[160];
  // A known step count wins. Step 120 of 9220 with 31 rows fills all three fields of the cycles
  // format; the rows format is used only when there are no steps.
  if (progress.steps > 0) {
    std::snprintf(part, sizeof part, text(Word::kProgressCycles),
                  static_cast<long long>(progress.step), static_cast<long long>(progress.steps),
                  static_cast<long long>(progress.rows));
  } else if (progress.rows > 0) {
    std::snprintf(part, sizeof part, text(Word::kProgressRows),
                  static_cast<long long>(progress.rows));
  } else {
    std::snprintf(part, sizeof part, "%s", text(Word::kProgressRunning));
  }
  return line + part;
}

void drawActionProgressLine(ActionWorker& worker) {
  const std::string line =
      actionProgressText(worker.name(), worker.progress(), worker.cancelling());
  ImGui::AlignTextToFramePadding();
  ImGui::TextColored(kTextBlue, "%s", line.c_str());
  ImGui::SameLine(0, 10);
  // Disabled while cancelling, so repeated clicks do not cancel again.
  ImGui::BeginDisabled(worker.cancelling());
  if (ImGui::SmallButton(label(Word::kCancelButton))) worker.cancel();
  ImGui::EndDisabled();
  controlHelp(text(Word::kHelpCancel));
}
