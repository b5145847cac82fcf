#!/bin/bash
# compare_cli_outputs.sh BASE NEW: runs each command line below with both velmora-cli
# binaries, each in a fresh scratch directory, and compares standard output,
# standard error, the exit code and every file the run wrote (report, plot).
# Lines starting with "new:" are expected to differ: refused (exit 2) by NEW
# only; they are listed, not compared.
set -u
if (($# != 2)); then echo "usage: $0 BASE_CLI NEW_CLI" >&2; exit 2; fi
base=$(realpath "$1") new=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
same=0 differ=0 expected=0
run() {  # run BIN DIR ARGS...
  local bin=$1 dir=$2; shift 2
  mkdir -p "$dir"
  (cd "$dir" && "$bin" "$@" >stdout 2>stderr; echo $? >status)
}
while IFS= read -r line; do
  [[ -z $line || $line == \#* ]] && continue
  refusal=0
  if [[ $line == new:* ]]; then refusal=1; line=${line#new:}; fi
  eval "args=($line)"
  rm -rf "$work/a" "$work/b"
  run "$base" "$work/a" "${args[@]}"
  run "$new" "$work/b" "${args[@]}"
  if ((refusal)); then
    if [[ $(cat "$work/b/status") == 2 && ! -s $work/b/stdout ]] &&
       [[ $(find "$work/b" -type f | wc -l) == 3 ]]; then
      expected=$((expected + 1))
      printf "new refusal: %s\n  was: exit %s %s  now: %s\n" "$line" "$(cat "$work/a/status")" \
        "$(head -c 100 "$work/a/stderr" | head -1)" "$(cat "$work/b/stderr")"
    else
      differ=$((differ + 1)); echo "NOT REFUSED: $line"
    fi
    continue
  fi
  if diff -r "$work/a" "$work/b" >/dev/null; then
    same=$((same + 1))
  else
    differ=$((differ + 1)); echo "DIFFERS: $line"; diff -r "$work/a" "$work/b" | head -5
  fi
done <<'LIST'
# The pipeline, its report, summary, Stage 2 only, plot
--target 3.14159 --max-den 2000
--generate e --digits 200 --summary
--target 0.0001 --max-den 20000 --report out.txt
--target 0.0001 --max-den=20000 --threshold 1e-7 --cycles=25 --divisor 3
--target=3.14159 --num 22 --den=7 --cycles 30
--target -2 --num -1 --den 1 --summary
--target 0.0001 --max-den 6000 --plot p.svg
--target 0.0001 --max-den 6000 --plot p.svg --report r.txt --summary
--expr 'log(3)/log(2)' --digits 30 --print-target
--expr 'sqrt(2)' --digits 40 --max-precision 50 --print-target
--generate phi --digits 40 --print-target
--target ' 3,5 	' --print-target
--expr 'pi/4' --digits 60 --max-den 5000
# The exact stage in each format, with its options
--exact --target 3.14159 --max-den 1000 --max-rows 4
--exact --generate sqrt2 --digits 60 --max-den 10^12 --max-rows 6
--exact --generate sqrt2 --digits 60 --max-den 10^12 --format csv
--exact --generate sqrt2 --digits 60 --max-den 10^12 --format json
--exact --target 0.000000001 --max-den 1000000000 --max-rows 5 --format csv --report rows.csv
--exact --target 3.14159 --digits-mean rounded --convergents-only --format json
--exact --target 5.9 --max-den 25 --digits-mean truncated --max-num 5 --side below
--exact --target 3.14159 --max-den 255 --max-num 255 --format csv
--exact --target 0.7071 --tolerance 0.0002 --max-den 100 --max-rows 3
--exact --target 0.7071 --tolerance 0.0002 --max-den 100 --format json
--exact --interval 0.70 0.71 --max-den 1000 --format csv
--exact --interval 1/3 'pi/9' --max-den 1000
--exact --interval=1/3 'pi/9' --max-den 1000 --max-precision 200 --format json
--exact --expr 'log(3)/log(2)' --max-den 10^6 --max-rows 3
--exact --expr 'log(3)/log(2)' --max-den 10^6 --format csv
--exact --expr 'log(3)/log(2)' --max-den 10^6 --format json
--exact --expr 355/113 --max-den 10^6 --format json
--exact --expr 'sqrt(2)' --tolerance 0.001 --max-den 1000 --format json
--exact --expr 'sin(1e100)' --max-den 10^30 --max-precision 10
--exact --expr 'sin(1e100)' --max-den 10^30 --max-precision 10 --format csv
# --exact --plot: a decimal target, an expression, a tolerance, an interval
--exact --target 3.14159 --max-den 10^6 --plot p.svg
--exact --target 3.14159 --max-den 10^6 --plot p.svg --format csv --report r.csv
--exact --generate sqrt2 --digits 60 --max-den 10^12 --plot sqrt2.svg
--exact --target 3.14159 --max-den 10^6 --max-rows 3 --plot p.svg
--exact --expr 'log(3)/log(2)' --max-den 10^6 --plot p.svg
--exact --expr 'log(3)/log(2)' --max-den 10^6 --plot p.svg --format json --report r.json
--exact --target 0.7071 --tolerance 0.0002 --max-den 1000 --plot p.svg
--exact --expr 'sqrt(2)' --tolerance 0.001 --max-den 1000 --plot p.svg
--exact --interval 0.70 0.71 --max-den 1000 --plot p.svg
--exact --interval 1/3 'pi/9' --max-den 1000 --plot p.svg --format csv
--exact --target 2 --max-den 10 --plot p.svg
--exact --target 3.14159 --plot /nonexistent/p.svg
--exact --target 3.14159 --plot p.svg --report /nonexistent/r.txt
# Gear trains (README and --help examples)
--gears 3 --top 5
--gears 1 --teeth-set 20,25,30,40,50,60,100,127 --target 1.27 --top 3
--gears 2 --teeth 20..60 --stage-ratio 3 --target 0.7071 --top 4 --format csv
--gears 3 --generate e --digits 50 --format json
--gears 2 --generate e --digits 50 --format json --report trains.json
--gears 1 --expr 18/25.4 --teeth 20..127 --top 3
--gears 1 --expr 'pi' --digits 30 --max-precision 100 --top 3
# Help and version
--help
--version
# Bad command lines: exit 2, one line
--bogus
-x
3.14
--digits
--max-den 0
--digits abc
--digits=12x
--threshold nan
--summary=yes
--exact=yes
--report
--plot
--plot ''
--target-file ''
--gears 2 --teeth
--exact --interval 1
--cycles=
--divisor=1
--max-rows 3 --exact=1
--num 22
--den 7
--target 1 --generate pi
--generate tau
--interval 1
--interval 1 --exact
--print-target --report r.txt
--print-target --plot p.svg
--digits 50
--target 2 --digits 50
--num 22 --den 7 --max-den 10
--threshold 0.1 --num 22 --den 7
--max-precision 50
--target 2 --max-precision 50
--exact --threshold 0.1
--cycles 9 --exact
--exact --divisor 3
--exact --num 1 --den 2
--exact --summary
--exact --print-target
--max-rows 3
--digits-mean exact
--convergents-only
--format json
--tolerance 0.1
--interval 1 2
--max-num 5
--side below
--max-den 10^5
--exact --max-den 0
--exact --max-den 10^1000001
--exact --max-rows 0
--exact --digits-mean cut
--exact --format xml
--exact --target 3.14abc
--exact --target ''
--exact --expr pi --digits 50
--exact --side below --convergents-only
--exact --tolerance 0.1 --interval 1 2
--exact --expr pi --interval 1 2
--exact --expr pi --digits-mean exact
--exact --target 3.1 --tolerance 0.1 --digits-mean exact
--exact --expr 'sqr(2)'
--exact --expr pi --tolerance 1e-6
--exact --target 3.1 --tolerance -1
--teeth 12..50
--teeth-set 20,25
--stage-ratio 3
--top 5
--exact --teeth 12..50
--exact --top 5
--gears 0
--gears 5
--gears 2 --teeth 4..100
--gears 2 --teeth 12..50 --teeth-set 20,25,30,40
--gears 4 --teeth 5..400
--gears 2 --stage-ratio 0.5
--gears 2 --top 0
--gears 2 --format xml
--gears 2 --exact
--exact --gears 2
--gears 2 --max-den 100
--gears 2 --threshold 0.1
--gears 2 --cycles 9
--gears 2 --divisor 3
--gears 2 --num 1 --den 2
--gears 2 --summary
--gears 2 --print-target
--gears 2 --max-rows 3
--gears 2 --digits-mean exact
--gears 2 --convergents-only
--gears 2 --tolerance 0.1
--gears 2 --interval 1 2
--gears 2 --max-num 5
--gears 2 --side below
--gears 2 --target 2 --digits 50
--gears 2 --target 0
--gears 2 --target pi
--gears 2 --target 1e5
--gears 2 --max-den 100 --exact
--gears 2 --cycles 9 --print-target --max-rows 3
--print-target --report r.txt --digits 20
--print-target --report r.txt --num 3
# New refusals: options that were accepted and left without effect
new:--gears 1 --target 1.27 --plot x.svg
new:--gears 1 --target 1.27 --max-precision 50
new:--gears 1 --expr pi --digits 30 --plot x.svg
new:--print-target --max-den 100
new:--print-target --threshold 0.1
new:--print-target --cycles 9
new:--print-target --divisor 3
new:--print-target --num 1 --den 2
new:--print-target --summary
LIST
echo "same: $same, differ: $differ, new refusals as expected: $expected"
((differ == 0))
