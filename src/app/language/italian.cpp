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
    {Word::kFinalLockTitle, "AGGANCIO FINALE:"},
    {Word::kExactDigitsCount, "[%d / %d cifre esatte]"},
    {Word::kCopyReport, "Copia Report Completo"},
    {Word::kExportToFile, "Esporta su File (.txt / .csv)"},
    {Word::kFileExists, "Il file esiste già:"},
    {Word::kReplace, "Sostituisci"},
    {Word::kKeep, "No"},
    {Word::kSavedIn, "Salvato in %s"},
    {Word::kNotSaved, "Non salvato: %s"},
    {Word::kCopiedReport, "Copiato negli appunti: numeratore, denominatore, rapporto e target"},
    {Word::kEarlierTargetMark, " (risultati per un target precedente)"},
    {Word::kEarlierTargetNote, "Risultati per un target precedente"},
    {Word::kNumeratorLine, "Numeratore:   "},
    {Word::kDenominatorLine, "Denominatore: "},
    {Word::kRatioLine, "Rapporto:     "},
    {Word::kTargetLine, "Target:       "},
    {Word::kHelpCopyReport,
     "Copia negli appunti le quattro righe dell'aggancio: numeratore, denominatore, rapporto e "
     "target."},
    {Word::kHelpExport,
     "Scrive il report completo (Stadio 1 e Stadio 2, colonne separate da ;) nel file indicato "
     "a destra."},
    {Word::kHelpExportPath,
     "Il file del report: un nome, scritto nella cartella in cui gira il programma, o un "
     "percorso completo."},
    {Word::kHelpReplace, "Scrive il report al posto del file che c'è già."},
    {Word::kHelpKeep, "Lascia il file com'è e non esporta."},
    {Word::kFileNameMissing, "manca il nome del file: scrivilo nel campo accanto al pulsante"},
    {Word::kErrorPermission, "permesso negato"},
    {Word::kErrorNoFolder, "la cartella non esiste"},
    {Word::kErrorCannotCreate, "questa cartella non accetta file nuovi"},
    {Word::kErrorNotFolder, "una parte del percorso non è una cartella"},
    {Word::kErrorIsFolder, "al suo posto c'è una cartella"},
    {Word::kErrorDiskFull, "disco pieno"},
    {Word::kErrorReadOnly, "file system di sola lettura"},
    {Word::kErrorNameTooLong, "il nome o il percorso è troppo lungo"},
    {Word::kErrorWrite, "errore di scrittura"},
    {Word::kRangeTableTitle, "MATRICE RANGE POSITIVI (%d)"},
    {Word::kRangeTableTitleDropped, "MATRICE RANGE POSITIVI (ultime %d, omesse %llu)"},
    {Word::kRangeRowHint, "Clicca una riga per testarla nella Mano"},
    {Word::kColumnNum, "Num"},
    {Word::kColumnDen, "Den"},
    {Word::kColumnRatio, "Rapporto"},
    {Word::kColumnError, "Scarto"},
    {Word::kRangeRowTooltip, "Rapporto: %s\nScarto:   %s"},
    {Word::kCopyRow, "Copia riga"},
    {Word::kCopyValue, "Copia valore"},
    {Word::kTooltipCut, "... (il testo intero: tasto destro, Copia)"},
    {Word::kNoStage1Rows,
     "Nessuna riga dello Stadio 1 sotto la soglia %s fino a Den %d: alza \"Soglia Range\" o \"Max "
     "Den (Braccia)\"."},
    {Word::kFirstRunHint,
     "Premi \"1+2. ESEGUI PIPELINE COMPLETA\" per cercare le frazioni del target, o \"Genera Pi "
     "Greco\" per un target di prova."},
    {Word::kHandTitle, "SNIFFING DECIMALE (RADAR BIGINT BASE 10^9)"},
    {Word::kHandStart, "Rifinitura progressiva a partire da %s / %s"},
    {Word::kColumnCycle, "Ciclo"},
    {Word::kColumnNumeratorVector, "Vettore Numeratore"},
    {Word::kColumnDenominatorVector, "Vettore Denominatore"},
    {Word::kColumnRatioNumDen, "Rapporto (Num / Den)"},

    // The exact stage's window.

    // The gear-train window.
    {Word::kGearsWindowTitle, "TRENI DI INGRANAGGI"},
    {Word::kGearsButton, "Ingranaggi"},
    {Word::kGearsStages, "Stadi"},
    {Word::kGearsModeRange, "Intervallo"},
    {Word::kGearsModeSet, "Set di ingranaggi"},
    {Word::kGearsLowTeeth, "Denti min"},
    {Word::kGearsHighTeeth, "Denti max"},
    {Word::kGearsSet, "Set"},
    {Word::kGearsLimitStages, "Rapporto per stadio al massimo"},
    {Word::kGearsTop, "N"},
    {Word::kGearsCompute, "Calcola"},
    {Word::kGearsHelpStages,
     "Quanti stadi (coppie di ingranaggi) ha il treno: da 1 a %d. Il risultato dà anche il treno "
     "migliore per ogni numero di stadi più piccolo."},
    {Word::kGearsHelpModeRange,
     "Ingranaggi di ogni numero di denti da \"Denti min\" a \"Denti max\", ciascuno quante volte "
     "serve."},
    {Word::kGearsHelpModeSet,
     "Solo gli ingranaggi scritti in \"Set\", ciascuno al più una volta: come in una cassetta di "
     "ingranaggi vera."},
    {Word::kGearsHelpLowTeeth, "I denti dell'ingranaggio più piccolo dell'intervallo: da %d a %d."},
    {Word::kGearsHelpHighTeeth,
     "I denti dell'ingranaggio più grande dell'intervallo: da %d a %d. Minore di \"Denti min\", i "
     "due si scambiano."},
    {Word::kGearsHelpSet,
     "Denti da %d a %d separati da virgole; ogni ingranaggio si usa una volta"},
    {Word::kGearsHelpLimitStages,
     "Limita ogni stadio: il rapporto fra i denti di una coppia, il più grande sul più piccolo, "
     "non supera il valore a destra."},
    {Word::kGearsHelpLimit,
     "Il rapporto massimo di uno stadio: un numero da 1 a %d con al più 6 decimali (3, 2.5). Vale "
     "solo con la casella a sinistra spuntata."},
    {Word::kGearsHelpTop,
     "Quanti rapporti diversi elencare, i più vicini al target per primi: da 1 a %d."},
    {Word::kGearsHelpCompute,
     "Cerca i treni il cui rapporto è più vicino al target, in sottofondo: \"Annulla\" la ferma e "
     "lascia i risultati di prima."},
    {Word::kGearsHelpNum,
     "Il numeratore del rapporto, ridotto ai minimi termini. Un clic sulla riga lo scrive in Num."},
    {Word::kGearsHelpDen,
     "Il denominatore del rapporto, ridotto ai minimi termini. Un clic sulla riga lo scrive in "
     "Den."},
    {Word::kGearsHelpTeeth,
     "Gli stadi del treno, a/b ciascuno (denti della conduttrice / della condotta): il rapporto è "
     "il prodotto delle a diviso il prodotto delle b."},
    {Word::kGearsHelpError, "|p/q - target|, a 7 cifre significative, troncato."},
    {Word::kGearsHelpPpm,
     "Lo scarto in parti per milione del target: |p/q - target| / target x 10^6, a 7 cifre "
     "significative."},
    {Word::kGearsHelpSide,
     "Per difetto: il rapporto sta sotto il target; per eccesso: sopra; esatta: coincide con il "
     "target."},
    {Word::kGearsHelpTotal,
     "I denti di tutti gli ingranaggi del treno, sommati: di ogni rapporto si mostra il treno con "
     "il totale più piccolo."},
    {Word::kGearsTarget, "Target: "},
    {Word::kGearsBestPerStages, "Migliore per numero di stadi:"},
    {Word::kGearsRowHint, "Clicca una riga per copiarne il rapporto in Num e Den"},
    {Word::kGearsEmptyHint,
     "Calcola: i rapporti più vicini al target che ingranaggi reali possono fare"},
    {Word::kGearsHeaderNum, "Num"},
    {Word::kGearsHeaderDen, "Den"},
    {Word::kGearsHeaderTeeth, "Denti"},
    {Word::kGearsHeaderError, "Scarto"},
    {Word::kGearsHeaderPpm, "ppm"},
    {Word::kGearsHeaderSide, "Lato"},
    {Word::kGearsHeaderTotal, "Totale denti"},
    {Word::kGearsSideBelow, "per difetto"},
    {Word::kGearsSideAbove, "per eccesso"},
    {Word::kGearsSideExact, "esatta"},
    {Word::kGearsOneStage, "%d stadio"},
    {Word::kGearsManyStages, "%d stadi"},
    {Word::kGearsPerStageLine, "%s: %s/%s = %s, scarto %s (%s ppm), %s, %s denti"},
    {Word::kGearsCopyRow, "Copia riga"},
    {Word::kGearsCopyRowCsv, "Copia riga (CSV)"},
    {Word::kGearsRowCopied, "Riga copiata negli appunti"},
    {Word::kGearsRowChosen, "In Num e Den: %s/%s"},
    {Word::kGearsRowBusy, "Num e Den restano: un'azione è in corso"},
    {Word::kGearsBadSet,
     "Set non valido: servono numeri di denti da %d a %d separati da virgole, al massimo %d"},
    {Word::kGearsSetTooSmall, "%s chiedono almeno %d ingranaggi: il set ne ha %d"},
    {Word::kGearsBadLimit,
     "Rapporto per stadio non valido: un numero da 1 a %d con al più 6 decimali"},
    {Word::kGearsTooWide,
     "Ricerca troppo ampia per %s con questi ingranaggi: restringi l'intervallo o il rapporto per "
     "stadio, o togli ingranaggi (%s)"},
    {Word::kGearsBadTarget, "Il target non è un numero decimale maggiore di zero"},
    {Word::kGearsNoTrain,
     "Nessun treno di questi ingranaggi tiene ogni stadio entro il rapporto massimo"},

    // The plots.

    // Expression errors.
};

}  // namespace

WordTable italianWords() {
  return WordTable{kItalian, static_cast<int>(sizeof kItalian / sizeof kItalian[0])};
}
