#pragma once

// The helps are words of the window's language: controlHelp(text(Word::kHelp...)).
#include "app/language/language.h"

// Help on hover: every control of the window says, in a short tooltip, what
// it does and its unit and range.

// The tooltip of the item just drawn, wrapped at a readable width. It goes
// above the item, off the line under it, where a click on the item may bring
// a progress line and "Annulla"; below the item only where there is no room
// above, and never past the screen's edges.
void controlHelp(const char* text);

// The header row of the current table, as ImGui::TableHeadersRow draws it,
// with help on the headers whose entry in `helps` is not null.
void tableHeadersWithHelp(const char* const* helps);

inline constexpr char kHelpExactMaxDen[] =
    "Il denominatore più grande delle frazioni elencate: cifre di qualsiasi lunghezza, oppure "
    "10^K (per esempio 10^30).";
inline constexpr char kHelpExactMeaning[] =
    "Che cosa sono le cifre del target: troncate, arrotondate, l'una o l'altra, o esatte. Ne "
    "segue l'intervallo in cui può stare il numero vero.";
inline constexpr char kHelpExactCalcola[] =
    "Calcola le migliori frazioni fino a \"Max Den\" (al più 100000 righe, le ultime), in "
    "sottofondo.";
inline constexpr char kHelpCertain[] =
    "Sì quando la riga è una migliore approssimazione di ogni numero dell'intervallo delle "
    "cifre date, non solo del target come è scritto: le cifre mancanti non la cambierebbero. "
    "Le righe incerte sono in grigio.";
inline constexpr char kHelpCertainTerms[] =
    "Termini della frazione continua uguali per i due estremi dell'intervallo delle cifre "
    "date: quelli che le cifre fissano davvero. I termini dopo dipendono dalle cifre mancanti.";
inline constexpr char kHelpExactKind[] =
    "Convergente k: la frazione della frazione continua troncata al termine k. Intermedia k,j: "
    "una frazione fra due convergenti, con j al posto del termine k.";
inline constexpr char kHelpExactSide[] =
    "Se la frazione sta sotto o sopra il target, o coincide con esso.";
inline constexpr char kHelpExactError[] = "|p/q - target|, a 7 cifre significative, troncato.";
inline constexpr char kHelpExactQ2Error[] =
    "q² per lo scarto: sotto 1 per ogni convergente; più è piccolo, più la frazione è buona per "
    "la sua grandezza.";
