#pragma once

// Runs the real velmora-cli as a user does: arguments, standard input from
// /dev/null, standard output and error captured.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

inline constexpr char kCliPath[] = VELMORA_BINARY_DIR "/velmora-cli";

// The lines of an output, without their line ends.
inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    const size_t end = text.find('\n', i);
    out.push_back(text.substr(i, end - i));
    i = end == std::string::npos ? text.size() : end + 1;
  }
  return out;
}

struct CliRun {
  int exitCode = -1;
  std::string out;
  std::string err;
  long peakKilobytes = 0;  // the child's peak resident set, as the kernel counted it
};

// Where the child's standard output and error go; empty means a fresh
// temporary file whose contents are returned.
struct CliStreams {
  std::string stdoutPath;
  std::string stderrPath;
};

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The standard output of a shell command (a checker script, say).
inline std::string commandOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) out += static_cast<char>(c);
  pclose(pipe);
  return out;
}

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = testing::TempDir() + "velmora_cli_XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) != nullptr) path_ = buffer.data();
  }
  ~ScratchDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Runs velmora-cli with `args`, standard input from /dev/null, and waits.
inline CliRun runCli(const std::vector<std::string>& args, const CliStreams& streams = {}) {
  ScratchDir scratch;
  const std::string outPath = streams.stdoutPath.empty() ? scratch.file("out") : streams.stdoutPath;
  const std::string errPath = streams.stderrPath.empty() ? scratch.file("err") : streams.stderrPath;

  std::vector<std::string> argvText = {kCliPath};
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& text : argvText) argv.push_back(text.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY, 0600);
  CliRun run;
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, kCliPath, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << kCliPath << ": " << std::strerror(spawned);
    return run;
  }
  int status = 0;
  struct rusage usage = {};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.peakKilobytes = usage.ru_maxrss;
  if (streams.stdoutPath.empty()) run.out = readFile(outPath);
  if (streams.stderrPath.empty()) run.err = readFile(errPath);
  return run;
}

// Each command line is refused as a bad command line: exit status 2, one
// line on standard error, nothing on standard output.
inline void expectRefused(const std::vector<std::vector<std::string>>& lines) {
  for (const auto& line : lines) {
    const CliRun run = runCli(line);
    std::string shown;
    for (const std::string& a : line) shown += a + " ";
    EXPECT_EQ(run.exitCode, 2) << shown;
    EXPECT_EQ(run.out, "") << shown;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << shown << run.err;
  }
}

// The example of --help that runs velmora-cli with `args` shows, below its
// "  $ velmora-cli ..." line, the output of that run, indented by two.
inline void expectHelpExample(const std::vector<std::string>& args) {
  const std::string help = runCli({"--help"}).out;
  std::string command = "  $ velmora-cli";
  for (const std::string& a : args) command += " " + a;
  command += "\n";
  const size_t start = help.find(command);
  ASSERT_NE(start, std::string::npos) << command;
  const CliRun run = runCli(args);
  std::string indented;
  for (size_t i = 0; i < run.out.size();) {
    const size_t end = run.out.find('\n', i);
    const std::string line = run.out.substr(i, end - i);
    indented += line.empty() ? "\n" : "  " + line + "\n";
    i = end + 1;
  }
  EXPECT_EQ(help.substr(start + command.size(), indented.size()), indented);
}
