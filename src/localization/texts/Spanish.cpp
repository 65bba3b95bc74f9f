// The Spanish texts (ES), drawn in the Latin labels.
#include "localization/texts/TextSets.h"

namespace dunk {

// Supplies the Spanish wording as one constant table that is only read. A new line inside
// gameLabels shifts every later entry to the next slot, because that group is filled by position;
// the named groups instead need their fields in the order in which the struct declares them, or
// the file does not compile. gameLabels and menuLabels are written without accents, while the
// later groups use letters such as "Ó" and the opening "¡", so the font that draws those later
// groups needs these signs too. The title fits in one field, which leaves titleLine2 null, and
// rateUsRequest is null as well; neither may be read as text unchecked.
extern const LanguageTexts kSpanishTexts = {
    .gameLabels = {
        "PAUSA",            // pause title
        "CONTINUAR",        // continue (pause panel)
        "REANUDAR",         // restart (pause panel)
        "menu PRINCIPAL",   // main menu (pause panel)
        "ir!",              // GO
        "preparado",        // READY
        "SUS RESULTADOS:",  // level score caption
        "MEJOR RESULTADO:", // best score caption
        "SHOOTS TOTALES:",  // shots caption
        "CESTAS:",          // baskets caption
        "PROPORCION:",      // accuracy caption
        "MENU PRINCIPAL",   // main menu (result panel)
        "SIGUIENTE NIVEL",  // next level
        "JUGAR DE NUEVO",   // play again
    },
    .menuLabels = {
        .title = "DUNK STORM",
        .titleLine2 = nullptr,
        .play = "JUGAR",
        .results = "RESULTADOS",
        .more = "MAS",
        .myResults = "MIS RESULTADOS",
        .totalShots = "SHOOTS TOTALES:",
        .totalBaskets = "CESTAS TOTALES:",
        .ratio = "PROPORCION:",
        .moreGames = "MAS JUEGOS",
        .firstOtherGame = "PEBBLE POP 2",
        .secondOtherGame = "ROOFTOP RANGER",
    },
    .menu = {
        .spreeMode = "MODO RACHA",
        .rateUs = "VALÓRANOS",
        .leaderboard = "LÍDERES",
        .privacy = "PRIVACIDAD",
        .quit = "SALIR",
        .close = "CERRAR",
        .recordsTitle = "RÉCORDS",
        .standardMode = "MODO ESTÁNDAR",
        .spreeModeCaption = "MODO RACHA",
        .bestScore = "MEJOR PUNTUACIÓN",
        .levelsPassed = "NIVELES",
        .myResultsTitle = "MIS RESULTADOS",
        .allGames = "TODOS LOS JUEGOS",
        .rateUsTitle = "VALÓRANOS",
        .rateButton = "VALORAR",
        .leaderboardTitle = "CLASIFICACIÓN",
        .leaderboardEmpty = "Aún no hay clasificación: ¡supera tu propio récord!",
    },
    .game = {
        .youWin = "¡HAS GANADO!",
        .score = "PUNTOS",
        .playAgain = "JUGAR DE NUEVO",
        .mainMenu = "MENÚ PRINCIPAL",
        .extraTime = "¡TIEMPO EXTRA!",
        .extraTimeHint = "LAS CANASTAS SUMAN SEGUNDOS",
        .plusTime = "+ TIEMPO",
        .target = "META",
        .boardTime = "TIEMPO",
        .boardLevel = "NIVEL",
        .boardScore = "PUNTOS",
    },
    .tutor = {
        .hint = "Pulsa el balón y lánzalo hacia el aro",
        .close = "ENTENDIDO",
    },
    .recordsNotice = "Este navegador no puede guardar tus récords",
    .rateUsRequest = nullptr,
};

}  // namespace dunk
