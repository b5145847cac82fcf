#pragma once

// Whole processes timed beside each other: a benchmark that compares
// velmora-cli with another program runs both through here.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

struct ChildTimes {
  double cpu = 0;
  double wall = 0;
  bool ok = false;
  long peakKilobytes = 0;  // the child's peak resident set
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

inline std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The best CPU and wall times of `runs` alternating runs of a and b, each
// writing to /dev/null.
inline void bestAlternating(const std::vector<std::string>& a, const std::string& aInput,
                            const std::vector<std::string>& b, const std::string& bInput, int runs,
                            ChildTimes& bestA, ChildTimes& bestB) {
  bestA = bestB = ChildTimes{1e9, 1e9, true};
  for (int run = 0; run < runs; ++run) {
    const ChildTimes x = runChild(a, aInput, "/dev/null");
    const ChildTimes y = runChild(b, bInput, "/dev/null");
    bestA = {std::min(bestA.cpu, x.cpu), std::min(bestA.wall, x.wall), true};
    bestB = {std::min(bestB.cpu, y.cpu), std::min(bestB.wall, y.wall), true};
  }
}
