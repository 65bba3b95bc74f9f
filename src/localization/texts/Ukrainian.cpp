// The Ukrainian texts (UK), drawn in the Cyrillic labels.
#include "localization/texts/TextSets.h"

namespace dunk {

// Supplies the Ukrainian wording as one constant table, reached from other files through the
// extern declaration in TextSets.h; a const object without extern would stay private to this file.
// gameLabels depends on the order of its fourteen lines, the other groups on their field names.
// The texts need letters that Russian lacks, such as "І" in "РІВЕНЬ" and "Ї" in "МОЇ", so a font
// checked only against the Russian table may not cover them. The title takes both fields, and
// rateUsRequest is three literals joined by the compiler, where the spaces at the line ends keep
// "тобі" and "сподобалась" from running together.
extern const LanguageTexts kUkrainianTexts = {
    .gameLabels = {
        "ПАУЗА",             // pause title
        "ПРОДОВЖИТИ",        // continue (pause panel)
        "ПОЧАТИ З ПОЧАТКУ",  // restart (pause panel)
        "ГОЛОВНЕ МЕНЮ",      // main menu (pause panel)
        "СТАРТ!",            // GO
        "УВАГА",             // READY
        "РЕЗУЛЬТАТ РІВНЯ:",  // level score caption
        "КРАЩИЙ РЕЗУЛЬТАТ:", // best score caption
        "КИДКІВ У РІВНІ:",   // shots caption
        "ВЛУЧЕНЬ У РІВНІ:",  // baskets caption
        "ВЛУЧНІСТЬ:",        // accuracy caption
        "ГОЛОВНЕ МЕНЮ",      // main menu (result panel)
        "ДАЛІ",              // next level
        "ГРАТИ ЩЕ",          // play again
    },
    .menuLabels = {
        .title = "ГРОМОВЕ",
        .titleLine2 = "БУРЯ",
        .play = "ГРАТИ",
        .results = "РЕЗУЛЬТАТИ",
        .more = "ЩЕ ІГРИ",
        .myResults = "МОЇ РЕЗУЛЬТАТИ",
        .totalShots = "ВСЬОГО КИДКІВ:",
        .totalBaskets = "ВСЬОГО ПОПАДАНЬ:",
        .ratio = "ВЛУЧНІСТЬ:",
        .moreGames = "ВИБЕРІТЬ ГРУ",
        .firstOtherGame = "ГАЛЬКА 2",
        .secondOtherGame = "ПОКРІВЕЛЬНИК",
    },
    .menu = {
        .spreeMode = "РЕЖИМ СЕРІЇ",
        .rateUs = "ОЦІНИТИ",
        .leaderboard = "ЛІДЕРИ",
        .privacy = "ПРИВАТНІСТЬ",
        .quit = "ВИХІД",
        .close = "ЗАКРИТИ",
        .recordsTitle = "РЕКОРДИ",
        .standardMode = "ЗВИЧАЙНИЙ РЕЖИМ",
        .spreeModeCaption = "РЕЖИМ СЕРІЇ",
        .bestScore = "КРАЩИЙ РАХУНОК",
        .levelsPassed = "РІВНІ",
        .myResultsTitle = "МОЇ РЕЗУЛЬТАТИ",
        .allGames = "УСІ НАШІ ІГРИ",
        .rateUsTitle = "ОЦІНІТЬ НАС",
        .rateButton = "ОЦІНИТИ",
        .leaderboardTitle = "ТАБЛИЦЯ ЛІДЕРІВ",
        .leaderboardEmpty = "Таблиці лідерів поки немає: побийте свій рекорд!",
    },
    .game = {
        .youWin = "ПЕРЕМОГА!",
        .score = "РАХУНОК",
        .playAgain = "ГРАТИ ЩЕ",
        .mainMenu = "ГОЛОВНЕ МЕНЮ",
        .extraTime = "ДОДАТКОВИЙ ЧАС!",
        .extraTimeHint = "ВЛУЧАННЯ ДОДАЮТЬ СЕКУНДИ",
        .plusTime = "+ ЧАС",
        .target = "ЦІЛЬ",
        .boardTime = "ЧАС",
        .boardLevel = "РІВЕНЬ",
        .boardScore = "РАХУНОК",
    },
    .tutor = {
        .hint = "Торкніться м'яча і змахніть його до кошика",
        .close = "ЗРОЗУМІЛО",
    },
    .recordsNotice = "Цей браузер не може зберегти ваші рекорди",
    .rateUsRequest =
        "Любий друже! Це вітчизняний безкоштовний ігровий проект. Я прошу тебе підтримати його. Якщо тобі "
        "сподобалась ця гра, будь-ласка залиш добрий відгук про неї або просто лайкни. Цим ти допоможеш зробити "
        "цю та багато інших вітчизняних ігор ще кращими. Дякую!",
};

}  // namespace dunk
