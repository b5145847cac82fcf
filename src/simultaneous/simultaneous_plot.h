#pragma once

#include <string>

#include "simultaneous/simultaneous_scan.h"

// The rows as a log-log SVG plot: each row one <circle> at (q, measure),
// filled when certain, whose <title> reads "q = Q"; a measure of 0 sits on
// the floor with class="errore-zero". The dashed line is Dirichlet's bound,
// q^(-1-1/d) for the error and q^(-1/d) for the distance: every target list
// has infinitely many q on or below it. In Italian, as velmora-cli's plots.
std::string simultaneousPlotSvg(const SimultaneousResult& result, size_t targets,
                                SimultaneousMeasure measure);
