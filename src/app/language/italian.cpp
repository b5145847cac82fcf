// The window's words in Italian, the default language: the texts the window
// has always shown. Keep the order of words.h.

#include "app/language/language.h"

namespace {

constexpr WordText kItalian[] = {
    // The language switch and what every area shares.
    {Word::kLanguageLabel, "Lingua"},
    {Word::kLanguageItalian, "Italiano"},
    {Word::kLanguageEnglish, "English"},
    {Word::kLanguageHelp,
     "La lingua della finestra. Il report, gli appunti e velmora-cli restano come sono."},
    {Word::kWindowTitle, "Velmora // Braccia (Interi) + Mano (BigInt Base 10^9)"},
    {Word::kMainWindowName, "Pipeline Integrata: Matrice Interi -> Radar Decimale BigInt"},
    {Word::kCancelled, "Annullato: i risultati di prima restano."},

    // The control panel.

    // The lock area, the Stage 1 table and the Mano panel.

    // The exact stage's window.
    {Word::kExactWindowTitle, "APPROSSIMAZIONI ESATTE (FRAZIONE CONTINUA)"},
    {Word::kExactMaxDen, "Max Den"},
    {Word::kExactDigits, "Cifre"},
    {Word::kExactMeaningTruncated, "troncate"},
    {Word::kExactMeaningRounded, "arrotondate"},
    {Word::kExactMeaningEither, "troncate o arrotondate"},
    {Word::kExactMeaningExact, "esatte"},
    {Word::kExactCompute, "Calcola"},
    {Word::kExactSource, "Sorgente"},
    {Word::kExactSourceTarget, "target principale"},
    {Word::kExactExpression, "Espressione"},
    {Word::kExactMaxPrecision, "Precisione max"},
    {Word::kExactTolerance, "Tolleranza ±"},
    {Word::kExactMaxNum, "Max Num"},
    {Word::kExactSide, "Lato"},
    {Word::kExactSideBoth, "entrambi"},
    {Word::kExactSideBelow, "per difetto"},
    {Word::kExactSideAbove, "per eccesso"},
    {Word::kExactSideExact, "esatta"},
    {Word::kExactSideUndecided, "indecisa"},
    {Word::kExactHint, "Calcola: le migliori frazioni del target, dalla sua frazione continua"},
    {Word::kExactEarlierTarget, "Risultati per un target precedente"},
    {Word::kExactTargetLine, "Target: "},
    {Word::kExactIntervalLine, "Intervallo (%s): "},
    {Word::kExactIntervalTolerance, "tolleranza"},
    {Word::kExactIntervalBall, "palla"},
    {Word::kExactSimplestLine, "Frazione più semplice nell'intervallo: "},
    {Word::kExactSimplestNone, "nessuna"},
    {Word::kExactCertainTermsLine, "Termini della frazione continua fissati dalle cifre: %s su %s"},
    {Word::kExactTermsLine, "Frazione continua: "},
    {Word::kExactRowCount,
     "Righe: %s, omesse prima: %s. Clicca una riga per copiarla in Num e Den"},
    {Word::kExactPrecisionRational, "Precisione: esatta (un razionale)"},
    {Word::kExactPrecisionDigits, "Precisione: %s cifre"},
    {Word::kExactEveryRowCertain, "; tutte le righe sono certe"},
    {Word::kExactLimitRowsDimmed,
     "; limite di precisione raggiunto: le righe non certe sono attenuate"},
    {Word::kExactProvenEveryRow, "; Certa e Dentro sono provate per ogni riga"},
    {Word::kExactLimitUnproven, "; limite di precisione raggiunto: ciò che non è provato vale no"},
    {Word::kExactDigitCount, "... (%s cifre)"},
    {Word::kExactHeaderNum, "Num"},
    {Word::kExactHeaderDen, "Den"},
    {Word::kExactHeaderKind, "Tipo"},
    {Word::kExactHeaderError, "Scarto"},
    {Word::kExactHeaderQ2Error, "q²·Scarto"},
    {Word::kExactHeaderCertain, "Certa"},
    {Word::kExactHeaderInside, "Dentro"},
    {Word::kExactYes, "sì"},
    {Word::kExactNo, "no"},
    {Word::kExactKindConvergent, "convergente %s"},
    {Word::kExactKindIntermediate, "intermedia %s,%s"},
    {Word::kExactKindLimit, "limite"},
    {Word::kExactCopyRow, "Copia riga"},
    {Word::kExactCopyRowCsv, "Copia riga (CSV)"},
    {Word::kExactRowCopied, "Riga copiata negli appunti."},
    {Word::kExactRowCopiedCsv, "Riga copiata negli appunti come CSV."},
    {Word::kExactBadMaxDen,
     "Max Den non valido: servono cifre (almeno 1) oppure 10^K con K fino a %s"},
    {Word::kExactBadMaxNum,
     "Max Num non valido: servono cifre (almeno 1) oppure 10^K con K fino a %s"},
    {Word::kExactBadTolerance, "Tolleranza non valida: serve un numero decimale da 0"},
    {Word::kExactTargetNotDecimal,
     "Il target non è un numero decimale: servono un segno facoltativo, cifre e al più un punto"},
    {Word::kExactExpressionError, "Espressione: %s"},
    {Word::kExactRowTooLong,
     "Frazione troppo lunga per Num e Den (al massimo %s caratteri): non copiata"},
    {Word::kHelpExactMaxDen,
     "Il denominatore più grande delle frazioni elencate: cifre di qualsiasi lunghezza, oppure 10^K (per esempio 10^30)."},
    {Word::kHelpExactMeaning,
     "Che cosa sono le cifre del target: troncate, arrotondate, l'una o l'altra, o esatte. Ne segue l'intervallo in cui può stare il numero vero."},
    {Word::kHelpExactCompute,
     "Calcola le migliori frazioni fino a \"Max Den\" (al più 100000 righe, le ultime), in sottofondo."},
    {Word::kHelpExactSource,
     "Il numero da approssimare: il target della finestra principale, o un'espressione (come log(3)/log(2)) calcolata con la precisione che serve."},
    {Word::kHelpExactExpression,
     "L'espressione da approssimare: numeri, + - * / ^, parentesi, costanti come pi, e (il numero di Eulero) e phi, funzioni come sqrt, log, exp e sin; fino a 8191 caratteri."},
    {Word::kHelpExactMaxPrecision,
     "Le cifre decimali oltre le quali il calcolo dell'espressione si arrende: da %s a %s. Le righe che quella precisione non prova restano incerte."},
    {Word::kHelpExactTolerance,
     "La mezza ampiezza dell'intervallo intorno al target, nell'unità del target: il numero vero sta fra target - tolleranza e target + tolleranza. Un decimale da 0 in su, anche con esponente (0.0002 o 2e-4). Vuota: l'intervallo delle cifre."},
    {Word::kHelpExactMaxNum,
     "Il numeratore più grande (in valore assoluto) delle frazioni elencate: cifre di qualsiasi lunghezza, oppure 10^K con K fino a %s. Vuoto: nessun limite."},
    {Word::kHelpExactSideChoice,
     "Quali frazioni elencare: entrambi i lati, solo quelle per difetto (sotto il target) o solo quelle per eccesso (sopra il target)."},
    {Word::kHelpCertain,
     "Sì quando la riga è una migliore approssimazione di ogni numero dell'intervallo delle cifre date, non solo del target come è scritto: le cifre mancanti non la cambierebbero. Le righe incerte sono in grigio."},
    {Word::kHelpCertainTerms,
     "Termini della frazione continua uguali per i due estremi dell'intervallo delle cifre date: quelli che le cifre fissano davvero. I termini dopo dipendono dalle cifre mancanti."},
    {Word::kHelpExactKind,
     "Convergente k: la frazione della frazione continua troncata al termine k. Intermedia k,j: una frazione fra due convergenti, con j al posto del termine k."},
    {Word::kHelpExactSide,
     "Per difetto se la frazione sta sotto il target, per eccesso se sta sopra, esatta se coincide con esso."},
    {Word::kHelpExactError, "|p/q - target|, a 7 cifre significative, troncato."},
    {Word::kHelpExactQ2Error,
     "q² per lo scarto: sotto 1 per ogni convergente; più è piccolo, più la frazione è buona per la sua grandezza."},
    {Word::kHelpExactInside, "Sì quando la frazione sta dentro l'intervallo target ± tolleranza."},
    {Word::kHelpExactCopyRow,
     "Copia negli appunti la riga come la mostra la tabella, con i numeri interi, separati da tabulazioni."},
    {Word::kHelpExactCopyRowCsv,
     "Copia negli appunti la riga come una riga del CSV di velmora-cli: parole inglesi, separate da punto e virgola."},

    // The gear-train window.

    // The plots.

    // Expression errors.
};

}  // namespace

WordTable italianWords() {
  return WordTable{kItalian, static_cast<int>(sizeof kItalian / sizeof kItalian[0])};
}
