/*
 * Supplies the fixed help and version texts of the command line.
 */
#include "cli/usage.h"

// Returns a view of a raw string literal, which has static storage, so callers may keep the view
// for the whole run without copying it. The usage delimiter lets the text hold quotes, backslashes
// and parentheses unescaped, and the text ends with a line feed before the closing delimiter.
std::string_view usageText() {
  // Nothing in this text is derived from the option parsing: every option, range, default and exit
  // status it states must be changed here whenever the parsing or the stages change, or the help
  // will describe behaviour the program no longer has.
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
  --expr E            the value of the expression E (see Expressions below)
                      with --digits decimals, cut toward zero, never rounded;
                      every decimal is proven, or the command fails

Parameters (defaults as in the window):
  --digits N          decimals of --generate or --expr (only with one of
                      them), 10 to 8000 (default 1000)
  --max-precision D   with --expr or --interval: the highest working precision,
                      in decimal digits, 10 to 1000000 (default 100000)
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
  --tolerance X       the interval is [t - X, t + X] for a decimal X >= 0,
                      with an optional exponent (1e-6), instead of what the
                      digits mean; each row then says whether it lies inside;
                      t may be an expression (--expr)
  --interval A B      the interval [A, B], A <= B, each a decimal or an
                      expression (1/3, pi/9); the rows are those of its
                      midpoint
  --max-num N         only fractions with |p| <= N (digits or 10^K): the rows
                      beat every such fraction with a smaller denominator
  --side S            both (default), below or above: the rows are the best
                      fractions p/q <= t (below) or >= t (above), each beating
                      every fraction on its side with a smaller denominator;
                      an exact hit belongs to both sides
  --den-range A..B    only denominators A..B, 1 <= A <= B, each digits or
                      10^K; 1..N is --max-den N
  --num-range A..B    only numerators A..B, A <= B, signs allowed (-32768..
                      32767); -N..N is --max-num N
  --den-set LIST      only the denominators of LIST, items separated by
                      commas: a number (12), a range (100..200), a stepped
                      range (100..200/5: 100, 105, ...), powers (2^0..15: 1,
                      2, 4, ... 32768; base >= 2); no two items may share a
                      number, at most 1000000 numbers listed one by one
                      With a range not from 1, a set, or numerators not -N..N,
                      the rows are the records over the allowed denominators
                      in increasing order, each with its closest allowed
                      numerator (kind "shaped"), not reduced: 9.73 with
                      --den-set 162 gives 1576/162
  --open              --tolerance and --interval leave out their ends: a row
                      on an end is not inside, and the simplest fraction is
                      the simplest strictly between them (2/3 between 1/2
                      and 1)
                      Shapes as people need them (the last row is the
                      answer):
                      a Q15 scale factor: --expr 'sqrt(2)/2' --den-set
                        2^0..15 --num-range -32768..32767 gives 11585/16384
                      the nearest 64th: --expr 7/25.4 --den-set 2^0..6
                        gives 9/32 (18/64)
                      a UART divisor and its error in percent: --expr
                        '16000000/(16*115200)' --den-set 1 --error-unit rel
                        gives 9, 3.680000e-02 (3.68 %)
                      a fractional-N PLL, 2441.406 MHz from 26 MHz: the
                        integer part 93, then --expr '2441.406/26 - 93'
                        --den-range 1..8192 gives 6632/7367
                      a table of baud rates: --targets-file with a line
                        16000000/(16*B) per rate, --den-set 1 --error-unit
                        rel --max-rows 1 --format csv
  --error-unit U      the unit of the errors: abs |p/q - t| (default), rel
                      |p/q - t| / |t|, ppm (10^6 rel) or cents, the signed
                      1200 log2((p/q) / t) for t > 0, cut to 7 digits; the
                      text's Error column and the csv's error column hold it
                      and name it ("Error (ppm)", error_ppm); json keeps the
                      absolute "error" and adds "error_unit" and each row's
                      "error_in_unit"; rel and ppm refuse t = 0; an
                      undecided row's is a bound, rounded up (its cents
                      unsigned). Goes with --gears too
  --targets-file PATH many targets in one run, one a line: a decimal, or
                      else an expression; blank lines and lines starting
                      with # are skipped, and each target's output is written
                      before the next line is read. csv gains a first column
                      line under one header; json becomes JSON Lines, one
                      object a target starting with "line" and "target"; text
                      prints "Line N:" and the target's block. A line that
                      fails is named with its number on standard error and
                      is {"line", "target", "error"} in json, "Error: ..." in
                      text, left out of csv; the other lines go on, and the
                      exit status is 2. Goes with --gears too; not with
                      --tolerance, --interval or --plot
The summary's "Simplest" is the fraction with the smallest denominator in the
interval among those within the limits, the shapes and --side (cut at t); when
several integers fit, the one nearest t, a half going away from 0. It is
"none" (json null) when no such fraction lies in the interval, or when none is
proven to: a point (an expression's value, t +- 0, --interval A A) has one only
when its value is an exact rational, the value itself, since no precision
proves a value irrational; and at the precision cap.
With --expr E, the exact stage runs on the value of E: an exact rational keeps
its finite continued fraction ("355/113" ends on itself); any other value is
enclosed in an Arb ball whose ends, as exact decimals, are the interval. The
precision starts at about 2 log2(max-den) + 64 bits and doubles until the list
is proven: every row certain, and no row of the value missing (each end of the
ball has as many rows, and the ball is narrower than 1/max-den^2), up to
--max-precision digits; there the rows are listed as they stand, the uncertain
ones marked, and one line says so (on standard error for csv and json). A row
whose fraction lies in the ball has the side "undecided": its error and q^2
error are then bounds, from the ball's farther end, rounded up ("<=" before
them in the text table). The continued fraction shows only the terms the ball
fixes; the output gives the precision used and whether the list is proven.
--digits and --digits-mean do not go with it. With --tolerance, or an
--interval end that is an expression whose value is no terminating decimal,
the ends are enclosed the same way: the precision doubles until each row's
certainty, whether it lies inside and the simplest fraction are the same for
every value the enclosures allow, so proven for the true interval; the
output names the expression, the precision and whether all of it is proven.
The new outputs appear only with their options: json gains "expression",
"precision_digits" and "certified" (--expr), "side" (--side), "max_num"
(--max-num) and "inside" in each row (--tolerance, --interval); csv gains an
inside column and the text table an Inside column with those two; the text
summary names the expression, its precision, whether it is certified, the
side and the numerator limit. A row whose numerator is the limit itself, when
even q = 1 has none within it, is of kind "limit".
--threshold, --cycles, --divisor, --num, --den and --summary belong to the
pipeline and are refused with --exact; the exact-stage options above, but
--max-den, --format, --error-unit and --report, need it (--format and
--error-unit go with --gears too;
--plot goes with the pipeline and --exact). For example:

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

Expressions (--expr): numbers such as 2, 0.75, .5 or 1.5e-3; the operators
+ - * / and ^ (a power, right-associative: 2^3^2 is 2^9; -2^2 is -4), with
parentheses; the constants pi, e, phi (the golden ratio), euler (Euler's
gamma, 0.5772...) and catalan; the functions sqrt cbrt exp ln log log2 log10
sin cos tan asin acos atan sinh cosh tanh gamma zeta, root(x, n) for a whole
n and log(x, b) to base b (log(x) alone is ln x). Names are lower case;
blanks are free; there is no implicit multiplication (2pi is an error, write
2*pi) and no "**". At most 8191 bytes and 200 levels of nesting.
An expression of numbers, + - * / and whole powers is a rational and is
computed exactly ("1/3", "0.1+0.2"), as is a logarithm of rationals whose
value is rational (log10(0.001) = -3, log(8, 4) = 3/2); any other is computed
in ball arithmetic (Arb), each result an interval proven to hold the true
value, at a precision raised until the answer is decided, up to
--max-precision; a ball still wider than a unit of the last decimal there
fails, saying that the precision ran out. So
  $ velmora-cli --expr 'log(3)/log(2)' --digits 20 --print-target
  1.58496250072115618145
A value on a boundary of the cut, such as sin(pi/6) = 0.5, cannot be decided
by any precision and fails, naming how many decimals are certain. Errors name
the column: "--expr: column 1: unknown function 'sqr'"; a domain error
(ln(0), 1/0, sqrt(-1), asin(2)), a domain edge that no precision separates
(1/(pi-pi): "cannot decide whether the divisor is 0 at 100000 digits") and a
value too large to build (10^10^10, exp(1e30)) fail at once.
Gear trains (--gears K): instead of the pipeline, the ratios closest to the
target that K stages of real gears can make, (a1 a2 ... aK) / (b1 b2 ... bK)
with a1 ... aK the teeth of the driving gears and b1 ... bK those of the
driven ones. The target must be a decimal number above zero (read exactly, as
by --exact); --expr E gives it the --digits decimals of E. The results are
the distinct ratio values nearest the target, closest first; a tie in error
goes to the smaller total of teeth. Each shows one train that makes it, the
one with the fewest teeth in all, then the smallest sorted list of its
counts: the reduced ratio p/q, the teeth of each
stage as a/b (drivers and drivens each ascending, paired in that order; the
stages joined by a middle dot), the error |p/q - t| and the error in parts per
million (7 digits, cut), the side (below, above or exact) and the total of
teeth. Above the table, the best train of 1, 2, ..., K stages.
  --gears K           run the gear search with K stages, 1 to 4
  --teeth LO..HI      any tooth count from LO to HI, as often as wanted,
                      5 <= LO <= HI <= 400 (default 12..100)
  --teeth-set LIST    only these gears, each used at most once: counts from
                      5 to 400 separated by commas, a count given twice being
                      two gears (at most 100 gears, at least 2K)
  --stage-ratio M     every stage's a/b within [1/M, M]; M from 1 to 400, at
                      most 6 decimals
  --top N             the N closest ratio values, 1 to 100000 (default 20)
  --format F          text (default: the settings, the best train per number
                      of stages, then an aligned table), csv (a header line
                      num;den;teeth;error;ppm;side;total_teeth, then one line
                      per result) or json (one object: target, stages, teeth,
                      results, per_stage)
  --report PATH       writes that output to PATH, safely as above
  --error-unit U      abs, rel, ppm or cents, as with --exact: the Error
                      columns and the csv's error column in that unit
  --targets-file PATH one target a line, as with --exact
The pipeline's and the exact stage's own options are refused with --gears;
the target options, --format, --error-unit, --targets-file and --report go
with it. Four stages over a wide
range are refused when the products to sort pass 40000000 (12..150 is
accepted, 12..200 is not). For example, the 127-tooth gear that turns inches
into millimetres:

  $ velmora-cli --gears 1 --teeth-set 20,25,30,40,50,60,100,127 --target 1.27 --top 3
  Target:       1.27
  Stages:       1
  Gear set:     20,25,30,40,50,60,100,127

  Best train by number of stages:
  Stages    Ratio  Teeth    Error         PPM           Side   Total
       1  127/100  127/100  0.000000e+00  0.000000e+00  exact  227

  Num  Den  Teeth    Error         PPM           Side   Total
  127  100  127/100  0.000000e+00  0.000000e+00  exact  227
    5    4  25/20    2.000000e-02  1.574803e+04  below  45
    4    3  40/30    6.333333e-02  4.986876e+04  above  70

One denominator for several targets (--simultaneous or --edo): instead of
the pipeline, every q from 1 to --max-den with p_i the integer nearest q x_i
(a tie away from zero), kept when its measure is strictly below that of every
smaller q. The measure is max_i w_i |p_i/q - x_i| (error, the default; with
one target, the exact stage's rows) or max_i w_i |q x_i - p_i| (distance, the
classical best simultaneous approximations; with one target, the
convergents). Rational targets are exact; any other is enclosed in Arb balls,
and the precision doubles until every row is certain and none can be missing,
up to --max-precision ("Certified: no" when it runs out).
  --simultaneous 'E1; E2; ...'
                      1 to 16 targets, decimals or expressions, separated by
                      ";" (expressions hold commas)
  --edo 'R1, R2, ...' equal temperaments: the targets are log2 of the ratios
                      R_i (expressions above 0, separated by commas outside
                      parentheses); q is the steps per period and p_i the
                      steps of R_i. Each row adds each interval's error in
                      cents, 1200 log2(P) (p_i/q - x_i), and in steps,
                      q x_i - p_i, both signed and rounded
  --period P          the period of --edo, an expression above 0 other than 1
                      (default 2, the octave; 3 for the tritave)
  --weights 'w1; ...' one weight a target, each a number above 0 (2, 0.5,
                      1/3); default 1
  --measure M         error (default) or distance
  --max-den N         the largest q, 1 to 10^10 (digits or 10^K; default
                      1000): beyond it no scan lists every row in reasonable
                      time, and a list that might miss a row is not given
  --max-rows N        only the last N rows
  --max-precision D   the cap of the balls' precision, as with --expr
  --format F          text (default: the settings, then an aligned table),
                      csv (den;num_1;...;num_d;measure;error_1;...;error_d;
                      then with --edo cents_1..cents_d;steps_1..steps_d;
                      then certain) or json (one object: targets, weights,
                      measure, rows with den, nums, measure, errors, cents
                      and steps with --edo, certain; certified)
  --report PATH       writes that output to PATH, safely as above
  --plot PATH         the rows as an SVG file: the measure against q on
                      log-log axes, each row a <circle> titled "q = Q"
                      (filled when certain), and Dirichlet's line q^(-1-1/d)
                      (error) or q^(-1/d) (distance)
Errors and measures are cut to 7 digits, as the exact stage's. The scan runs
in double precision on both cores, with a proven margin: a q within it of a
record is decided on exact rationals. For example, the equal temperaments of
the fifth, the major third and the harmonic seventh:

  $ velmora-cli --edo '3/2, 5/4, 7/4' --max-den 100 --max-rows 3
  Targets:      3/2; 5/4; 7/4
  Weights:      1; 1; 1
  Measure:      error
  Rows omitted: 15
  Certified:    yes, every row is certain and none is missing

  Den  Num 1  Num 2  Num 3  Measure       Error 1        Error 2        Error 3        Cents 1  Cents 2  Cents 3  Steps 1  Steps 2  Steps 3  Certain
   72     42     23     58  2.483650e-03  -1.629167e-03  -2.483650e-03  -1.799366e-03  -1.955   -2.980   -2.159   +0.1173  +0.1788  +0.1296  yes
   84     49     27     68  2.168887e-03  -1.629167e-03  -4.995234e-04  2.168887e-03   -1.955   -0.599   +2.603   +0.1369  +0.0420  -0.1822  yes
   99     58     32     80  1.304228e-03  8.960851e-04   1.304228e-03   7.258860e-04   +1.075   +1.565   +0.871   -0.0887  -0.1291  -0.0719  yes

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
     effect (--digits without --generate or --expr, --max-precision without
     --expr or --interval, --max-den or --threshold with --num, --report or
     --plot with --print-target), a value longer than its field, a target
     file that cannot be read, is longer than 8191 bytes or holds a NUL byte,
     a pipeline option with --exact or an exact-stage option without it,
     with --exact a target that is not a decimal number, an
     expression that fails (syntax, domain, a value too large, or a value
     not decided at --max-precision); with --gears a stage count, range,
     set or limit out of its bounds, a set too small for the stages, a
     pipeline or exact-stage option, or a target that is not a decimal
     number above zero; with --simultaneous or --edo no target or more than
     16, a weight not above 0, --max-den past 10^10, or a ratio or period not
     above 0; one line on standard error names the option or the
     target, nothing is written to standard output
)usage";
}

// VELMORA_VERSION must expand to a string literal, since adjacent literals join at compile time
// into one static string with a trailing line feed.
std::string_view versionText() {
  return "velmora-cli " VELMORA_VERSION "\n";
}
