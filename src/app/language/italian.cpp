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

    // The plots.

    // Expression errors.
};

}  // namespace

WordTable italianWords() {
  return WordTable{kItalian, static_cast<int>(sizeof kItalian / sizeof kItalian[0])};
}
