/*
 * Draws one self-overwriting Stage 2 status line. openProgressLine turns drawing on only for a
 * terminal, progressCallback hands runRadar a callback bound to the ProgressLine's address, and
 * clearProgressLine blanks it afterwards. That ProgressLine is shared state, so it must stay alive
 * and in place while the run calls back.
 */
#include "cli/progress.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "report/write_all.h"

namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

void reportCycle(void* context, int32_t cycle, int32_t cycles) {
  ProgressLine& line = *static_cast<ProgressLine*>(context);
  auto now = std::chrono::steady_clock::now();
  // The first call always draws; later calls within 100 ms of the last draw are skipped.
  if (line.drawn && now - line.lastDraw < kRedrawInterval) return;
  double elapsed = std::chrono::duration<double>(now - line.start).count();
  char text[96];
  int length = std::snprintf(text, sizeof text, "Stage 2: cycle %d of %d, elapsed %.1fs", cycle,
                             cycles, elapsed);
  if (length < 0) return;
  // snprintf returns the untruncated length, so shown caps it at 95 characters: a longer line is
  // cut, not read past the buffer.
  size_t shown =
      static_cast<size_t>(length) < sizeof text ? static_cast<size_t>(length) : sizeof text - 1;
  std::string out(1, '\r');
  out.append(text, shown);
  // Blanks over the tail of a longer previous line.
  if (line.width > shown) out.append(line.width - shown, ' ');
  writeAll(line.fd, out);  // a courtesy: a failed write does not fail the run
  // width keeps the widest line ever drawn, so that clearProgressLine blanks all of it.
  line.width = shown > line.width ? shown : line.width;
  line.lastDraw = now;
  line.drawn = true;
}

}  // namespace

ProgressLine openProgressLine(int fd) {
  ProgressLine line;
  line.fd = fd;
  line.enabled = ::isatty(fd) == 1;
  line.start = std::chrono::steady_clock::now();
  return line;
}

RadarProgress progressCallback(ProgressLine& line) {
  RadarProgress progress;
  if (line.enabled) {
    progress.report = reportCycle;
    progress.context = &line;
  }
  return progress;
}

void clearProgressLine(ProgressLine& line) {
  if (!line.drawn) return;
  std::string blank(1, '\r');
  blank.append(line.width, ' ');
  blank += '\r';
  writeAll(line.fd, blank);
  line.drawn = false;
  line.width = 0;
}
