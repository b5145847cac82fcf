#!/usr/bin/env python3
"""Checks one velmora-cli --exact --format json output (file argv[1]).

Parses it with Python's json module, checks the keys, their order and their
types, and recomputes every row's error and q2_error exactly with fractions,
cut to 7 significant digits. Prints "terms certain rows omitted" on success;
exits 1 with a message otherwise.
"""
import json
import re
import sys
from fractions import Fraction

TOP = ["target", "interval", "continued_fraction", "certain_terms", "simplest",
       "rows_omitted", "rows"]
SCIENTIFIC = re.compile(r"^\d\.\d{6}e[+-]\d{2,}$")


def fail(message):
    print(message)
    sys.exit(1)


def cut_scientific(value):
    """value (a non-negative Fraction) as %.6e would print it, but cut."""
    if value == 0:
        return "0.000000e+00"
    exponent = len(str(value.numerator)) - len(str(value.denominator))
    while value >= Fraction(10) ** (exponent + 1):
        exponent += 1
    while value < Fraction(10) ** exponent:
        exponent -= 1
    digits = str(int(value / Fraction(10) ** (exponent - 6)))
    sign = "-" if exponent < 0 else "+"
    return f"{digits[0]}.{digits[1:]}e{sign}{abs(exponent):02d}"


def main():
    sys.set_int_max_str_digits(0)  # numbers of thousands of digits are the point
    with open(sys.argv[1], encoding="ascii") as f:
        data = json.load(f, object_pairs_hook=lambda pairs: pairs)
    top = dict(data)
    if [k for k, _ in data] != TOP:
        fail(f"keys {[k for k, _ in data]}")
    interval = dict(top["interval"])
    if [k for k, _ in top["interval"]] != ["mode", "low", "high"]:
        fail("interval keys")
    if not all(isinstance(interval[k], str) for k in interval):
        fail("interval values")
    terms = top["continued_fraction"]
    if not all(isinstance(t, str) and t.isdigit() for t in terms):
        fail("continued_fraction")
    if not isinstance(top["certain_terms"], int) or not isinstance(top["rows_omitted"], int):
        fail("counts")
    if top["simplest"] is not None and [k for k, _ in top["simplest"]] != ["num", "den"]:
        fail("simplest keys")
    target = Fraction(top["target"])
    for i, pairs in enumerate(top["rows"]):
        row = dict(pairs)
        keys = [k for k, _ in pairs]
        expected = ["num", "den", "kind", "index"] + (["j"] if row["kind"] == "intermediate" else [])
        expected += ["side", "error", "q2_error", "certain"]
        if keys != expected:
            fail(f"row {i} keys {keys}")
        if not (isinstance(row["index"], int) and isinstance(row["certain"], bool)):
            fail(f"row {i} types")
        if row["side"] not in ("below", "above", "exact"):
            fail(f"row {i} side")
        q = int(row["den"])
        error = abs(Fraction(int(row["num"]), q) - target)
        for key, value in (("error", error), ("q2_error", q * q * error)):
            if not SCIENTIFIC.match(row[key]) and row[key] != "0.000000e+00":
                fail(f"row {i} {key} format {row[key]}")
            if row[key] != cut_scientific(value):
                fail(f"row {i} {key} {row[key]} != {cut_scientific(value)}")
    print(len(terms), top["certain_terms"], len(top["rows"]), top["rows_omitted"])


main()
