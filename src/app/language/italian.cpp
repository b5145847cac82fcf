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
    {Word::kControlTitle,
     "STADIO 1: BRACCIA (MAPPATURA MATRICIALE INTERI)  --->  STADIO 2: MANO "
     "(SNIFFING DECIMALE BIGINT BASE 10^9)"},
    {Word::kTargetLabel, "Target (Costante o funzione fino a 8000 cifre):"},
    {Word::kTargetDecimalsOne, "1 cifra decimale"},
    {Word::kTargetDecimals, "%d cifre decimali"},
    {Word::kTargetNoteName, "Target"},
    {Word::kConstantDigits, "Cifre Costante"},
    {Word::kGeneratePi, "Genera Pi Greco"},
    {Word::kGenerateE, "Genera Eulero (e)"},
    {Word::kGeneratePhi, "Genera Phi (Aureo)"},
    {Word::kGenerateSqrt2, "Genera Radice(2)"},
    {Word::kMaxDen, "Max Den (Braccia)"},
    {Word::kRangeThreshold, "Soglia Range"},
    {Word::kHandCycles, "Cicli (Mano)"},
    {Word::kScissorDivisor, "Divisore Forbice"},
    {Word::kRunPipeline, "1+2. ESEGUI PIPELINE COMPLETA"},
    {Word::kPerpetualStart, "AVVIA RANGE PERPETUO"},
    {Word::kPerpetualStop, "STOP PERPETUO"},
    {Word::kPerpetualCounter, "Den: %lld"},
    {Word::kNum, "Num"},
    {Word::kDen, "Den"},
    {Word::kHandOnly, "Solo Mano"},
    {Word::kHelpTarget,
     "Il numero da approssimare: cifre con un punto (o una virgola) decimale e un segno "
     "facoltativo, fino a 8000 cifre. Spazi e a capo non contano."},
    {Word::kHelpConstantDigits,
     "Quante cifre decimali scrivono nel target i pulsanti Genera: da 10 a 8000."},
    {Word::kHelpGeneratePi,
     "Scrive nel target pi greco con le cifre di \"Cifre Costante\". I risultati restano finché "
     "non rilanci un calcolo."},
    {Word::kHelpGenerateE,
     "Scrive nel target e (numero di Eulero) con le cifre di \"Cifre Costante\"."},
    {Word::kHelpGeneratePhi,
     "Scrive nel target la sezione aurea (1 + radice di 5) / 2 con le cifre di \"Cifre "
     "Costante\"."},
    {Word::kHelpGenerateSqrt2,
     "Scrive nel target la radice quadrata di 2 con le cifre di \"Cifre Costante\"."},
    {Word::kHelpMaxDen,
     "Lo Stadio 1 (Braccia) prova ogni denominatore intero da 1 a questo valore, in doppia "
     "precisione: da 1 a 2147483647."},
    {Word::kHelpThreshold,
     "Scarto assoluto massimo |p/q - target| perché una frazione entri nella tabella dello "
     "Stadio 1; maggiore di 0 (0 diventa 0,0001). È assoluto, non relativo: per un target "
     "minuscolo, come 0,00000001, anche 0,05 è più grande del target, e ogni denominatore si "
     "qualifica."},
    {Word::kHelpHandCycles,
     "Quanti cicli di rifinitura fa lo Stadio 2 (Mano): almeno 1. Ne fa comunque almeno "
     "20 + 1,15 per ogni cifra decimale del target, e si ferma prima quando la frazione smette "
     "di cambiare."},
    {Word::kHelpScissorDivisor,
     "Per quanto lo Stadio 2 divide il passo di numeratore e denominatore quando un passo non "
     "migliora più: da 2 a 2147483647. Più è grande, meno valori intermedi prova."},
    {Word::kHelpPipeline,
     "Stadio 1 fino a \"Max Den\", poi Stadio 2 dalla sua frazione migliore, scritta in Num e "
     "Den. Gira in sottofondo: \"Annulla\" la ferma e lascia i risultati di prima."},
    {Word::kHelpPerpetualStart,
     "Stadio 1 senza limite di denominatore, in sottofondo: la tabella cresce finché non premi "
     "STOP o trova una frazione esatta."},
    {Word::kHelpPerpetualStop,
     "Ferma la ricerca senza limite; le righe trovate restano nella tabella."},
    {Word::kHelpNum,
     "Il numeratore da cui parte \"Solo Mano\": un intero o un decimale, fino a 511 caratteri."},
    {Word::kHelpDen,
     "Il denominatore da cui parte \"Solo Mano\": un intero o un decimale, fino a 511 "
     "caratteri; 0 vale 1."},
    {Word::kHelpHandOnly,
     "Solo lo Stadio 2, da Num / Den, sul target attuale; in sottofondo, con \"Annulla\"."},
    {Word::kHelpExactButton,
     "Apre la finestra delle frazioni esatte: le migliori approssimazioni del target, dalla sua "
     "frazione continua, di qualsiasi grandezza."},
    {Word::kHelpGearsButton,
     "Apre la finestra dei treni di ingranaggi: i rapporti più vicini al target che pochi stadi "
     "di ingranaggi reali possono fare."},
    {Word::kHelpCancel, "Ferma l'azione in corso; i risultati di prima restano come erano."},
    {Word::kCancelButton, "Annulla"},
    {Word::kProgressCancelling, "annullamento..."},
    {Word::kProgressCycles, "ciclo %lld di %lld, righe %lld"},
    {Word::kProgressRows, "righe %lld"},
    {Word::kProgressRunning, "in corso..."},
    {Word::kJobPipeline, "Pipeline"},
    {Word::kJobHand, "Mano"},
    {Word::kJobExpression, "Espressione"},
    {Word::kJobExact, "Frazioni Esatte"},
    {Word::kJobGears, "Ingranaggi"},
    {Word::kPerpetualExactHit, "Colpo esatto a Den %lld: nessuna frazione può fare meglio"},
    {Word::kPerpetualDoubleZero,
     "Errore zero in doppia precisione a Den %lld: lo Stadio 1 non può andare oltre; per più "
     "cifre usa Mano o Frazioni Esatte"},
    {Word::kPasteRefused, "Non incollato: %zu caratteri"},
    {Word::kPasteRefusedStripped, " (%zu senza spazi)"},
    {Word::kPasteRefusedLimit, ", limite %zu"},
    {Word::kPasteRefusedFree, ", liberi %zu su %zu"},
    {Word::kTargetNotDecimal, "Target non decimale: Stadio 1 legge %s, Stadio 2 legge %s"},
    {Word::kNumAndDenNotNumbers, "Num e Den non sono numeri: lo Stadio 2 legge %s / %s"},
    {Word::kNumNotNumber, "Num non è un numero: lo Stadio 2 legge %s"},
    {Word::kDenNotNumber, "Den non è un numero: lo Stadio 2 legge %s"},

    // The lock area, the Stage 1 table and the Mano panel.

    // The exact stage's window.

    // The gear-train window.

    // The plots.

    // Expression errors.
};

}  // namespace

WordTable italianWords() {
  return WordTable{kItalian, static_cast<int>(sizeof kItalian / sizeof kItalian[0])};
}
