#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pipeline/app_state.h"

// The actions behind the buttons, as functions over the state they read and
// write. Each runs synchronously on the caller's thread.

// Writes `text` into a character buffer as "%s" would, keeping at most
// size - 1 characters and always the terminator.
void writeTextBuffer(char* buffer, size_t size, std::string_view text);

template <size_t N>
void writeTextBuffer(char (&buffer)[N], std::string_view text) {
  writeTextBuffer(buffer, N, text);
}

// "1+2. ESEGUI PIPELINE COMPLETA": stops the worker and empties its rows,
// runs Stage 1, selects the best row, seeds Num and Den, then runs Stage 2.
// `progress` is handed to Stage 2 (velmora-cli draws its progress line with it).
void runFullPipeline(AppState& state, const RadarProgress& progress = RadarProgress{});

// "Solo Mano": Stage 2 on the target, Num and Den as they stand.
void runHandOnly(AppState& state, const RadarProgress& progress = RadarProgress{});

// The first half of a row click: selects row `index` and writes its fraction
// into Num and Den. False, changing nothing, for an index past the rows.
bool markRangeRow(AppState& state, int32_t index);

// A click on Stage 1 row `index`: selects it, writes its fraction into Num and
// Den and runs Stage 2 with `cycles` (the count evaluated this frame).
void selectRangeRow(AppState& state, int32_t index, int32_t cycles);

// A generator button: the generated text replaces the target text.
void replaceTargetText(AppState& state, std::string_view text);

// "Esporta su File (.txt / .csv)": writes the report of the last run to
// `fileName` and stores the result in reportSaved, and the reason of a
// failure in reportError.
bool exportReport(AppState& state, const char* fileName);
