#pragma once

#include <string>

#include "pipeline/action_worker.h"

// The line of a running action: its name, how far it has gone and an
// "Annulla" button that stops it. Drawn while the worker is busy.
void drawActionProgressLine(ActionWorker& worker);

// The text of that line in the window's language ("Mano: ciclo 120 di 9220,
// righe 31"); `name` is the job's name, which the line shows as a word.
std::string actionProgressText(const std::string& name, const ActionProgress& progress,
                               bool cancelling);
