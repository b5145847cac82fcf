#include "cli/usage.h"

std::string_view usageText() {
  return R"usage(Usage: velmora-cli [OPTIONS]

Runs the full pipeline, as "1+2. ESEGUI PIPELINE COMPLETA" does in the window
(Stage 1 "Braccia", then Stage 2 "Mano" from its best fraction), and prints the
report, the same bytes that "Esporta su File (.txt / .csv)" writes, to standard
output.

Target (at most one; default: the window's initial target, pi to 120 decimals):
  --target TEXT       the target text exactly as given (at most 8191 bytes)
  --target-file PATH  the target text read from the file byte for byte, line
                      breaks included, as if pasted into the target box
                      (at most 8191 bytes, no NUL byte)
  --generate NAME     NAME is pi, e, phi or sqrt2: that constant with --digits
                      decimals, from the generators of the window's buttons

Parameters (defaults as in the window):
  --digits N          decimals of --generate (only with it), 10 to 8000
                      (default 1000)
  --max-den N         largest Stage 1 denominator, "Max Den (Braccia)",
                      1 to 2147483647 (default 100000)
  --threshold X       "Soglia Range", above 0 (default 0.05); held in single
                      precision as in the window, so it must stay above 0 and
                      at most 3.4e38 as a float
  --cycles N          "Cicli (Mano)", the minimum Stage 2 cycles,
                      1 to 2147483647 (default 80)
  --divisor N         "Divisore Forbice", 2 to 2147483647 (default 10)
  --num TEXT --den TEXT
                      Stage 2 only, from this fraction, as "Solo Mano" does;
                      the report's Stage 1 section then has 0 rows. Both are
                      needed; each at most 511 bytes, as the window's fields.
                      --max-den and --threshold do not go with them

Output:
  --print-target      print the target text and a line feed, then exit (with
                      --generate: the generated constant); nothing is run, so
                      --report does not go with it
  --summary           print, instead of the report, the four lines of
                      "Copia Report Completo", then "cifre esatte: E / N" with
                      the exact decimals of the lock and its decimals
  --report PATH       write the report to PATH as the export does, instead of
                      printing it; with --summary the summary is still printed.
                      A new file, or a plain file of yours with no other name,
                      is swapped in whole once written; anything else (a hard
                      link, another user's file, a device) is written in place
  --help              this text
  --version           the program's version

Values: every option takes its value as the next argument (even when it starts
with "-", as in --num -3) or joined with "=" (--cycles=200). Whole numbers are
read as strtoll does in base 10 (leading blanks and a sign allowed, "010" is
ten); the threshold as strtod does (1e-7, 0x1p-4). Empty values, trailing
characters and numbers too large for the C library are refused. A target text
is never refused: it is read as leniently as in the window.

While Stage 2 runs and standard error is a terminal, a progress line
"Stage 2: cycle J of C, elapsed Xs" is shown there and erased at the end.

Exit status:
  0  success
  1  the report could not be written (to PATH or to standard output); one line
     on standard error names the destination and the system's reason
  2  a bad command line: an unknown option, a missing value, a value that is
     not a number or is out of its range, two target options, --num without
     --den or the reverse, an option that the others would leave without
     effect (--digits without --generate, --max-den or --threshold with
     --num, --report with --print-target), a value longer than its field, a
     target file that cannot be read, is longer than 8191 bytes or holds a
     NUL byte; one line on standard error names the option, nothing is
     written to standard output
)usage";
}

std::string_view versionText() {
  return "velmora-cli " VELMORA_VERSION "\n";
}
