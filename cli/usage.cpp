/*
 * Holds the command-line help and version texts as string literals, handed out as string views.
 * usageText describes the pipeline run, the choice of target, the parameters with their ranges and
 * defaults, the output options, the exact stage with a worked example, how option values are read,
 * the progress line and the exit statuses 0, 1 and 2. Nothing here checks the text against the
 * option parsing. A changed option, range, default or exit status has to be edited into this text
 * by hand. versionText joins the program's name to the build's version macro.
 */
#include "cli/usage.h"

// The view points at a string literal, which has static storage, so a caller may keep it for the
// whole run; nothing is allocated or copied.
std::string_view usageText() {
  // A raw literal with the delimiter "usage", so the many double quotes and the "|" signs need no
  // escapes. The text begins at "Usage:" right after the opening parenthesis and ends with the
  // line feed before the closing one, so it prints as whole lines. Its alignment is made of spaces
  // inside the literal. The example table follows the layout of exact/exact_output.cpp:
  // kTextHeader's names, two spaces between columns, Num and Den right-aligned. With --max-rows 4
  // and "Rows omitted: 10", fourteen rows qualified up to denominator 1000.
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
                      link, another user's file, a read-only file, a device)
                      is written in place, as the shell's > writes it
  --plot PATH         also write the window's plots to PATH as an SVG file,
                      safely as --report: the error plot |p/q - t| against q
                      of Stage 1's rows and the lock's convergence (exact
                      decimals and forbice against the cycle); with --exact,
                      the error plot of its rows. Each row is one <circle>
                      whose <title> reads p/q (N/D for the lock's rows)
  --help              this text
  --version           the program's version

Exact stage (--exact): instead of the pipeline, the best approximations of the
target by integer fractions of any size, straight from its continued fraction,
as "Frazioni Esatte" shows them in the window. The target must be a decimal
number (an optional sign, digits, at most one point; blanks removed and ","
read as "."); it is taken exactly, and the rows are the fractions p/q, q = 1,
2, 3, ..., whose error |p/q - t| beats every smaller denominator. Each row is
a convergent k or an intermediate fraction k,j of the continued fraction, and
is "certain" when the digits given fix it: it is also a row of both ends of
the interval the digits can mean.
  --exact             run the exact stage
  --max-den N         the largest denominator: digits of any length, or 10^K
                      with K up to 1000000 (default 10^30)
  --max-rows N        keep only the last N rows, the closest ones, and count
                      the others as omitted; at least 1 (default 100000)
  --digits-mean M     what the decimals mean, with u one unit of the last
                      place: truncated [t, t+u], rounded [t-u/2, t+u/2],
                      either [t-u/2, t+u] (default), exact [t, t]
  --convergents-only  every convergent with q <= max-den instead of the rows
  --format F          text (default, an aligned table), csv (";" as in the
                      report, a header line, then one line per row) or json
                      (one object: target, interval, continued_fraction,
                      certain_terms, simplest, rows_omitted, rows)
  --report PATH       writes that output to PATH, safely as above
--threshold, --cycles, --divisor, --num, --den and --summary belong to the
pipeline and are refused with --exact; the options above, but --max-den and
--report, need it (--plot goes with both). For example:

  $ velmora-cli --exact --target 3.14159 --max-den 1000 --max-rows 4
  Target:             3.14159
  Interval (either):  [3.141585, 3.14160]
  Continued fraction: [3; 7, 15, 1, 25, 1, 7, 4]
  Terms:              8, certain 2
  Simplest:           355/113
  Rows omitted:       10

  Num  Den  Kind               Side   Error         q^2 Error     Certain
  289   92  intermediate 2,13  below  2.856521e-04  2.417760e+00  yes
  311   99  intermediate 2,14  below  1.758585e-04  1.723590e+00  yes
  333  106  convergent 2       below  8.056603e-05  9.052400e-01  yes
  355  113  convergent 3       above  2.920353e-06  3.729000e-02  yes

Values: every option takes its value as the next argument (even when it starts
with "-", as in --num -3) or joined with "=" (--cycles=200). Whole numbers are
read as strtoll does in base 10 (leading blanks and a sign allowed, "010" is
ten); the threshold as strtod does (1e-7, 0x1p-4). Empty values, trailing
characters and numbers too large for the C library are refused. A target text
is never refused by the pipeline: it is read as leniently as in the window.

While Stage 2 runs and standard error is a terminal, a progress line
"Stage 2: cycle J of C, elapsed Xs" is shown there and erased at the end.

Exit status:
  0  success
  1  the report or the plot could not be written (to PATH or to standard
     output); one line on standard error names the destination and the
     system's reason
  2  a bad command line: an unknown option, a missing value, a value that is
     not a number or is out of its range, two target options, --num without
     --den or the reverse, an option that the others would leave without
     effect (--digits without --generate, --max-den or --threshold with
     --num, --report or --plot with --print-target), a value longer than
     its field, a target file that cannot be read, is longer than 8191 bytes
     or holds a NUL byte, a pipeline option with --exact or an exact-stage
     option without it, and with --exact a target that is not a decimal
     number; one line on standard error names the option or the target,
     nothing is written to standard output
)usage";
}

// Like usageText, a view of a literal with static storage.
std::string_view versionText() {
  // Adjacent literals are joined at compile time, so VELMORA_VERSION has to expand to a string
  // literal; the result ends in a line feed and prints as is.
  return "velmora-cli " VELMORA_VERSION "\n";
}
