// The window's words in Italian, the default language: the texts the window
// has always shown. Keep the order of words.h.

#include "app/language/language.h"

namespace {

// Besides being the default, this table supplies the part after "###" in every English label, so a
// widget keeps one identity in both languages. Changing an Italian text here therefore changes
// that widget's identity as well. As in the English table, formats must keep the same values in
// the same order.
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

    // The gear-train window.

    // The plots.

    // Expression errors.
    {Word::kGenerateExpression, "Genera Espressione"},
    {Word::kHelpExpressionField,
     "Una formula, calcolata esattamente e con cifre garantite: numeri decimali (anche 1.5e-3), "
     "+ - * / ^ e parentesi; le costanti pi, e (il numero di Eulero, 2,718...), phi (la sezione "
     "aurea), euler (la costante di Eulero-Mascheroni, 0,577...) e catalan; le funzioni sqrt "
     "cbrt exp ln log log2 log10 sin cos tan asin acos atan sinh cosh tanh gamma zeta, root(x, "
     "n) e log(x, b), con gli angoli in radianti. Nomi in minuscolo, nessuna moltiplicazione "
     "implicita (2*pi, non 2pi); fino a %d byte."},
    {Word::kHelpGenerateExpression,
     "Scrive nel target il valore dell'espressione con le cifre di \"Cifre Costante\" (da 10 a "
     "8000 decimali), troncato e mai arrotondato. Gira in sottofondo: \"Annulla\" la ferma e "
     "lascia il target com'era."},
    {Word::kExprAtColumn, "colonna %s: %s"},
    {Word::kExprTooLong, "più lunga di %s byte"},
    {Word::kExprEmptyExpression, "espressione vuota"},
    {Word::kExprDoubleStar, "'**' non è un operatore; una potenza si scrive '^'"},
    {Word::kExprEndsEarly, "l'espressione finisce dove si attende un numero, un nome o '('"},
    {Word::kExprUnexpectedExpectedOperator, "trovato %s, atteso un operatore o la fine"},
    {Word::kExprUnexpectedExpectedOperand, "trovato %s, atteso un numero, un nome o '('"},
    {Word::kExprUnexpectedExpectedClosing, "trovato %s, atteso ')'"},
    {Word::kExprMissingOperator,
     "manca un operatore prima di %s (non c'è moltiplicazione implicita)"},
    {Word::kExprNumberWithoutDigits, "un numero vuole almeno una cifra"},
    {Word::kExprExponentOutOfRange,
     "l'esponente di %s è fuori intervallo (al più %s in valore assoluto)"},
    {Word::kExprUpperCaseName, "i nomi sono in minuscolo: %s"},
    {Word::kExprConstantCalled, "%s è una costante, non una funzione"},
    {Word::kExprUnknownFunction, "funzione sconosciuta %s"},
    {Word::kExprUnknownName, "nome sconosciuto %s"},
    {Word::kExprNeedsParentheses, "%s vuole il suo argomento fra parentesi"},
    {Word::kExprTakesArgument, "%s prende %s argomento, non %s"},
    {Word::kExprTakesArguments, "%s prende %s argomenti, non %s"},
    {Word::kExprTakesArgumentsRange, "%s prende %s o %s argomenti, non %s"},
    {Word::kExprNeverClosed, "'(' non è mai chiusa"},
    {Word::kExprTooDeep, "annidata oltre %s livelli"},
    {Word::kExprValueTooLarge, "il valore è troppo grande (oltre 2^%s)"},
    {Word::kExprDivisionByZero, "divisione per zero"},
    {Word::kExprZeroToNegativePower, "divisione per zero: 0 elevato a una potenza negativa"},
    {Word::kExprZeroToNonPositivePower, "0 elevato a una potenza non maggiore di 0"},
    {Word::kExprNegativeToFractionalPower, "un numero negativo elevato a una potenza non intera"},
    {Word::kExprPowerTooLarge, "la potenza è troppo grande (oltre 2^%s)"},
    {Word::kExprPowerTooSmall, "la potenza è troppo piccola (sotto 2^-%s)"},
    {Word::kExprExponentialOutOfRange, "l'esponenziale è fuori intervallo (|x| oltre %s)"},
    {Word::kExprDefinedAboveZero, "%s è definita solo sopra 0"},
    {Word::kExprLogBaseDefinedAboveZero, "la base di log è definita solo sopra 0"},
    {Word::kExprLogToBaseOne, "log in base 1"},
    {Word::kExprArcDefinedFromMinusOneToOne, "%s è definita solo da -1 a 1"},
    {Word::kExprRootDegree, "il grado di root deve essere un intero da 1 a %s"},
    {Word::kExprSqrtDefinedFromZero, "sqrt è definita solo da 0 in su"},
    {Word::kExprEvenRootDefinedFromZero, "una radice di grado pari è definita solo da 0 in su"},
    {Word::kExprGammaOutOfRange, "gamma è fuori intervallo (|x| oltre %s)"},
    {Word::kExprGammaPole, "gamma ha un polo in 0, -1, -2, ..."},
    {Word::kExprZetaPole, "zeta ha un polo in 1"},
    {Word::kExprZetaOutOfRange, "zeta è fuori intervallo (x sotto -%s)"},
    {Word::kExprExactTooLarge, "il valore esatto richiede più di %s bit"},
    {Word::kExprWhetherValueBelowLimit, "se il valore è sotto 2^%s"},
    {Word::kExprWhetherDivisorIsZero, "se il divisore è 0"},
    {Word::kExprWhetherPowerOfZeroIsPositive, "se la potenza di 0 è maggiore di 0"},
    {Word::kExprWhetherFractionalPowerBaseIsPositive,
     "se la base di una potenza frazionaria è maggiore di 0"},
    {Word::kExprWhetherNegativePowerBaseIsZero, "se la base di una potenza negativa è 0"},
    {Word::kExprWhetherPowerBaseIsZero, "se la base della potenza è 0"},
    {Word::kExprWhetherTanArgumentIsPole, "se l'argomento di tan è un polo"},
    {Word::kExprWhetherArcArgumentInRange, "se l'argomento di %s sta in [-1, 1]"},
    {Word::kExprWhetherExponentialInRange, "se l'esponenziale è nell'intervallo"},
    {Word::kExprWhetherArgumentIsPositive, "se l'argomento di %s è maggiore di 0"},
    {Word::kExprWhetherLogBaseIsPositive, "se la base di log è maggiore di 0"},
    {Word::kExprWhetherLogBaseIsOne, "se la base di log è 1"},
    {Word::kExprWhetherSqrtArgumentIsNegative, "se l'argomento di sqrt è sotto 0"},
    {Word::kExprWhetherEvenRootArgumentIsNegative,
     "se l'argomento di una radice di grado pari è sotto 0"},
    {Word::kExprWhetherGammaArgumentInRange, "se l'argomento di gamma è nell'intervallo"},
    {Word::kExprWhetherGammaArgumentIsPole, "se l'argomento di gamma è un polo"},
    {Word::kExprWhetherZetaArgumentIsOne, "se l'argomento di zeta è 1"},
    {Word::kExprWhetherZetaArgumentInRange, "se l'argomento di zeta è nell'intervallo"},
    {Word::kExprCannotDecide, "impossibile decidere %s a %s cifre"},
    {Word::kExprPrecisionRanOut,
     "impossibile troncare il valore a %s decimali a %s cifre: la precisione è finita, il "
     "valore sta soltanto fra %s e %s; %s decimali sono certi"},
    {Word::kExprPrecisionRanOutAtLargest,
     "impossibile troncare il valore a %s decimali a %s cifre: la precisione è finita, il "
     "valore sta soltanto fra %s e %s; %s decimali sono certi"},
    {Word::kExprOnCutBoundary,
     "impossibile troncare il valore a %s decimali a %s cifre: sta sul confine fra %s e %s, o "
     "troppo vicino; %s decimali sono certi"},
    {Word::kExprTargetTooLong,
     "il valore a %s decimali occupa %s byte; il riquadro del target ne contiene al più %s"},
};

}  // namespace

// Built the same way as englishWords; the lookup for Italian is made first and is never given
// another table's labels.
WordTable italianWords() {
  return WordTable{kItalian, static_cast<int>(sizeof kItalian / sizeof kItalian[0])};
}
