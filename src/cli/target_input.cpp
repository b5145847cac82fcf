/*
 * Fills state.targetText from whichever target source the options chose: literal text, a file read
 * with open and read, a generated constant, or an expression turned into decimals. loadTargetText
 * stores --digits in state.constantDigits before choosing, so the generator branch uses the
 * requested count.
 */
#include "cli/target_input.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "constants/constants.h"
#include "expr/precision_loop.h"
#include "pipeline/app_state.h"
#include "pipeline/expression_target.h"
#include "pipeline/pipeline_actions.h"

namespace {

std::string generateConstant(GeneratedConstant constant, int32_t digits) {
  switch (constant) {
    case GeneratedConstant::kPi:
      return computePi(digits);
    case GeneratedConstant::kE:
      return computeE(digits);
    case GeneratedConstant::kPhi:
      return computePhi(digits);
    case GeneratedConstant::kSqrt2:
      return computeSqrt(2, digits);
  }
  // Reached only when constant holds none of the four listed values.
  return std::string();
}

}  // namespace

bool readTargetFile(const std::string& path, size_t limit, std::string& text, std::string& error) {
  const std::string prefix =
      "--target-file: cannot read " + quoteForMessage(path, path.size()) + ": ";
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = prefix + std::strerror(errno);
    return false;
  }
  // One byte more than the limit tells a full file from a longer one.
  text.assign(limit + 1, '\0');
  size_t length = 0;
  // Loops because read may return fewer bytes than asked; EINTR retries, and 0 marks the end of
  // the file. With limit 8191 the buffer holds 8192 bytes, so a file of 8192 bytes or more stops
  // with length 8192 and is refused below.
  while (length < text.size()) {
    ssize_t got = ::read(fd, text.data() + length, text.size() - length);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = prefix + std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    length += static_cast<size_t>(got);
  }
  ::close(fd);
  if (length > limit) {
    error = "--target-file: " + quoteForMessage(path, path.size()) + " is longer than " +
            std::to_string(limit) + " bytes";
    return false;
  }
  text.resize(length);
  return true;
}

bool loadTargetText(const CliOptions& options, AppState& state, std::string& error) {
  if (options.digits) state.constantDigits = *options.digits;
  switch (options.targetSource) {
    case TargetSource::kInitial:
      break;
    case TargetSource::kText:
      writeTextBuffer(state.targetText, options.targetText);
      break;
    case TargetSource::kFile: {
      std::string text;
      // kTargetTextSize - 1 leaves room in the target box for the C string's terminating NUL.
      if (!readTargetFile(options.targetFile, kTargetTextSize - 1, text, error)) return false;
      // The target box holds a C string: a NUL would silently cut the target there.
      if (const size_t nul = text.find('\0'); nul != std::string::npos) {
        error = "--target-file: " + quoteForMessage(options.targetFile, options.targetFile.size()) +
                " holds a NUL byte at offset " + std::to_string(nul) + "; a target is text";
        return false;
      }
      writeTextBuffer(state.targetText, text);
      break;
    }
    case TargetSource::kGenerate:
      replaceTargetText(state, generateConstant(options.constant, state.constantDigits));
      break;
    case TargetSource::kExpression: {
      // The exact stage encloses the expression itself, at the precision its rows need.
      if (options.exact) break;
      if (!generateExpressionTarget(state, options.expression,
                                    options.maxPrecisionDigits.value_or(kDefaultMaxPrecisionDigits),
                                    error)) {
        // The prefix names the option, as the file failures name --target-file.
        error = "--expr: " + error;
        return false;
      }
      break;
    }
  }
  return true;
}
