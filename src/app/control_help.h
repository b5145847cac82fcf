#pragma once

// Help on hover: every control of the window says, in a short tooltip, what
// it does and its unit and range. The texts live here, together, so that
// they read as one voice.

// The tooltip of the item just drawn, wrapped at a readable width.
void controlHelp(const char* text);

// The header row of the current table, as ImGui::TableHeadersRow draws it,
// with help on the headers whose entry in `helps` is not null.
void tableHeadersWithHelp(const char* const* helps);

inline constexpr char kHelpTarget[] =
    "Il numero da approssimare: cifre con un punto (o una virgola) decimale e un segno "
    "facoltativo, fino a 8000 cifre. Spazi e a capo non contano.";
inline constexpr char kHelpConstantDigits[] =
    "Quante cifre decimali scrivono nel target i pulsanti Genera: da 10 a 8000.";
inline constexpr char kHelpGeneratePi[] =
    "Scrive nel target pi greco con le cifre di \"Cifre Costante\". I risultati restano finché "
    "non rilanci un calcolo.";
inline constexpr char kHelpGenerateE[] =
    "Scrive nel target e (numero di Eulero) con le cifre di \"Cifre Costante\".";
inline constexpr char kHelpGeneratePhi[] =
    "Scrive nel target la sezione aurea (1 + radice di 5) / 2 con le cifre di \"Cifre "
    "Costante\".";
inline constexpr char kHelpGenerateSqrt2[] =
    "Scrive nel target la radice quadrata di 2 con le cifre di \"Cifre Costante\".";
inline constexpr char kHelpMaxDen[] =
    "Lo Stadio 1 (Braccia) prova ogni denominatore intero da 1 a questo valore, in doppia "
    "precisione: da 1 a 2147483647.";
inline constexpr char kHelpThreshold[] =
    "Scarto assoluto massimo |p/q - target| perché una frazione entri nella tabella dello "
    "Stadio 1; maggiore di 0 (0 diventa 0,0001). È assoluto, non relativo: per un target "
    "minuscolo, come 0,00000001, anche 0,05 è più grande del target, e ogni denominatore si "
    "qualifica.";
inline constexpr char kHelpHandCycles[] =
    "Quanti cicli di rifinitura fa lo Stadio 2 (Mano): almeno 1. Ne fa comunque almeno "
    "20 + 1,15 per ogni cifra decimale del target, e si ferma prima quando la frazione smette "
    "di cambiare.";
inline constexpr char kHelpScissorDivisor[] =
    "Per quanto lo Stadio 2 divide il passo di numeratore e denominatore quando un passo non "
    "migliora più: da 2 a 2147483647. Più è grande, meno valori intermedi prova.";
inline constexpr char kHelpPipeline[] =
    "Stadio 1 fino a \"Max Den\", poi Stadio 2 dalla sua frazione migliore, scritta in Num e "
    "Den. Gira in sottofondo: \"Annulla\" la ferma e lascia i risultati di prima.";
inline constexpr char kHelpPerpetualStart[] =
    "Stadio 1 senza limite di denominatore, in sottofondo: la tabella cresce finché non premi "
    "STOP o trova una frazione esatta.";
inline constexpr char kHelpPerpetualStop[] =
    "Ferma la ricerca senza limite; le righe trovate restano nella tabella.";
inline constexpr char kHelpNum[] =
    "Il numeratore da cui parte \"Solo Mano\": un intero o un decimale, fino a 511 caratteri.";
inline constexpr char kHelpDen[] =
    "Il denominatore da cui parte \"Solo Mano\": un intero o un decimale, fino a 511 "
    "caratteri; 0 vale 1.";
inline constexpr char kHelpHandOnly[] =
    "Solo lo Stadio 2, da Num / Den, sul target attuale; in sottofondo, con \"Annulla\".";
inline constexpr char kHelpExactButton[] =
    "Apre la finestra delle frazioni esatte: le migliori approssimazioni del target, dalla sua "
    "frazione continua, di qualsiasi grandezza.";
inline constexpr char kHelpGearsButton[] =
    "Apre la finestra dei treni di ingranaggi: i rapporti più vicini al target che pochi stadi "
    "di ingranaggi reali possono fare.";
inline constexpr char kHelpCancel[] =
    "Ferma l'azione in corso; i risultati di prima restano come erano.";
inline constexpr char kHelpCopyReport[] =
    "Copia negli appunti le quattro righe dell'aggancio: numeratore, denominatore, rapporto e "
    "target.";
inline constexpr char kHelpExport[] =
    "Scrive il report completo (Stadio 1 e Stadio 2, colonne separate da ;) nel file indicato "
    "a destra.";
inline constexpr char kHelpExportPath[] =
    "Il file del report: un nome, scritto nella cartella in cui gira il programma, o un "
    "percorso completo.";
inline constexpr char kHelpReplace[] = "Scrive il report al posto del file che c'è già.";
inline constexpr char kHelpKeep[] = "Lascia il file com'è e non esporta.";
