/*
 * Sends text to standard output and one-line messages to standard error, reporting a failed write
 * by errno's reason, or "write error" when errno stayed zero; saveReportText returns 0 or
 * kExitWriteFailed.
 */
#include "cli/output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/exit_codes.h"
#include "cli/options.h"
#include "report/report_file.h"

bool writeStandardOutput(std::string_view text, std::string& error) {
  // Cleared first so a stale errno from an earlier call is not blamed.
  errno = 0;
  size_t wrote = std::fwrite(text.data(), 1, text.size(), stdout);
  if (wrote == text.size() && std::fflush(stdout) == 0) return true;
  error = errno != 0 ? std::strerror(errno) : "write error";
  return false;
}

void printError(const std::string& message) {
  std::fprintf(stderr, "velmora-cli: %s\n", message.c_str());
  std::fflush(stderr);
}

int saveReportText(const std::string& path, const std::string& text) {
  errno = 0;
  if (saveTextFile(path, text)) return 0;
  const char* reason = errno != 0 ? std::strerror(errno) : "write error";
  printError("cannot write report " + quoteForMessage(path, path.size()) + ": " + reason);
  return kExitWriteFailed;
}
