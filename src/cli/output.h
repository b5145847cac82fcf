#pragma once

#include <optional>
#include <string>
#include <string_view>

// Writes all of `text` to standard output and flushes it. On failure (a full
// disk, a closed pipe) `error` holds the system's reason.
bool writeStandardOutput(std::string_view text, std::string& error);

// One line "velmora-cli: <message>" on standard error.
void printError(const std::string& message);

// One line naming the report file `path` and the system's reason (errno
// `reason`, "write error" for 0). Returns the exit status.
int reportWriteFailed(const std::string& path, int reason);

// Saves `text` to the report file `path` as the export does; on failure one
// line names the file and the system's reason. Returns the exit status.
int saveReportText(const std::string& path, const std::string& text);

// Writes `text` to standard output; on failure one line gives the system's
// reason. Returns the exit status.
int emitStandardOutput(std::string_view text);

// A command's whole output: saved to --report PATH when there is one, else
// written to standard output. Returns the exit status.
int emitCommandText(const std::optional<std::string>& reportPath, const std::string& text);
