/*
 * Sends a command's finished text either to a report file through saveTextFile or to standard
 * output, and turns any failure into one prefixed line on standard error plus kExitWriteFailed.
 * Each writer clears errno before its call, so a failure that sets no errno reads "write error"
 * instead of some older reason.
 */
#include "cli/output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/exit_codes.h"
#include "cli/options.h"
#include "report/safe_file.h"

bool writeStandardOutput(std::string_view text, std::string& error) {
  errno = 0;
  size_t wrote = std::fwrite(text.data(), 1, text.size(), stdout);
  // A short write and a failed flush both count as failure; without the flush, buffered bytes
  // could fail later, after true was returned.
  if (wrote == text.size() && std::fflush(stdout) == 0) return true;
  error = errno != 0 ? std::strerror(errno) : "write error";
  return false;
}

void printError(const std::string& message) {
  std::fprintf(stderr, "velmora-cli: %s\n", message.c_str());
  std::fflush(stderr);
}

int reportWriteFailed(const std::string& path, int reason) {
  printError("cannot write report " + quoteForMessage(path, path.size()) + ": " +
             (reason != 0 ? std::strerror(reason) : "write error"));
  return kExitWriteFailed;
}

int saveReportText(const std::string& path, const std::string& text) {
  errno = 0;
  // errno is read right after the failed save, before printError can change it.
  if (saveTextFile(path, text)) return 0;
  return reportWriteFailed(path, errno);
}

int emitStandardOutput(std::string_view text) {
  std::string error;
  if (writeStandardOutput(text, error)) return 0;
  printError("standard output: " + error);
  return kExitWriteFailed;
}

int emitCommandText(const std::optional<std::string>& reportPath, const std::string& text) {
  if (reportPath) return saveReportText(*reportPath, text);
  return emitStandardOutput(text);
}
