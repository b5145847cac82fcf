#pragma once

// A whole process as the benchmarks time it: the real velmora-cli, or a
// reference program, from spawn to exit.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

struct ChildTimes {
  double cpu = 0;
  double wall = 0;
  long peakKilobytes = 0;  // the child's peak resident set
  bool ok = false;
};

// Runs argv with standard input from `input` and standard output to
// `output`, and returns its CPU time (user + system) and wall time.
inline ChildTimes runChild(const std::vector<std::string>& args, const std::string& input,
                           const std::string& output) {
  std::vector<std::string> text = args;
  std::vector<char*> argv;
  for (std::string& arg : text) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ChildTimes times;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return times;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return times;
  times.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  times.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
              1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
  times.peakKilobytes = usage.ru_maxrss;
  times.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return times;
}
