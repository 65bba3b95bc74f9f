// The Russian texts (RU), drawn in the Cyrillic labels.
#include "localization/texts/TextSets.h"

namespace dunk {

// Supplies the Russian wording as one constant table, with gameLabels filled by position and the
// remaining groups by field name. The title is split over two fields, "ГРОМОВОЕ" and "ШТОРМ", so
// both have to be shown to give the whole name. rateUsRequest holds a real request here, written
// as two adjacent literals that the compiler joins; the space at the end of the first one keeps
// "о" and "ней" apart. A Cyrillic letter takes two bytes in UTF-8, so "ШТОРМ" is five letters but
// ten bytes, and a width or a cut must not be worked out from the byte length.
extern const LanguageTexts kRussianTexts = {
    .gameLabels = {
        "ПАУЗА",               // pause title
        "ПРОДОЛЖИТЬ",          // continue (pause panel)
        "НАЧАТЬ ЗАНОВО",       // restart (pause panel)
        "ГЛАВНОЕ МЕНЮ",        // main menu (pause panel)
        "СТАРТ!",              // GO
        "ВНИМАНИЕ",            // READY
        "РЕЗУЛЬТАТ УРОВНЯ:",   // level score caption
        "ЛУЧШИЙ РЕЗУЛЬТАТ:",   // best score caption
        "БРОСКОВ В УРОВНЕ:",   // shots caption
        "ПОПАДАНИЙ В УРОВНЕ:", // baskets caption
        "ТОЧНОСТЬ:",           // accuracy caption
        "ГЛАВНОЕ МЕНЮ",        // main menu (result panel)
        "ДАЛЕЕ",               // next level
        "ПОВТОРИТЬ",           // play again
    },
    .menuLabels = {
        .title = "ГРОМОВОЕ",
        .titleLine2 = "ШТОРМ",
        .play = "ИГРАТЬ",
        .results = "РЕЗУЛЬТАТЫ",
        .more = "ЕЩЕ ИГРЫ",
        .myResults = "МОИ РЕЗУЛЬТАТЫ",
        .totalShots = "ВСЕГО БРОСКОВ:",
        .totalBaskets = "ВСЕГО ПОПАДАНИЙ:",
        .ratio = "ТОЧНОСТЬ:",
        .moreGames = "ВЫБЕРИТЕ ИГРУ",
        .firstOtherGame = "ГАЛЬКА 2",
        .secondOtherGame = "КРОВЕЛЬЩИК",
    },
    .menu = {
        .spreeMode = "РЕЖИМ СЕРИИ",
        .rateUs = "ОЦЕНИТЬ",
        .leaderboard = "ЛИДЕРЫ",
        .privacy = "ПРИВАТНОСТЬ",
        .quit = "ВЫХОД",
        .close = "ЗАКРЫТЬ",
        .recordsTitle = "РЕКОРДЫ",
        .standardMode = "ОБЫЧНЫЙ РЕЖИМ",
        .spreeModeCaption = "РЕЖИМ СЕРИИ",
        .bestScore = "ЛУЧШИЙ СЧЁТ",
        .levelsPassed = "УРОВНИ",
        .myResultsTitle = "МОИ РЕЗУЛЬТАТЫ",
        .allGames = "ВСЕ НАШИ ИГРЫ",
        .rateUsTitle = "ОЦЕНИТЕ НАС",
        .rateButton = "ОЦЕНИТЬ",
        .leaderboardTitle = "ТАБЛИЦА ЛИДЕРОВ",
        .leaderboardEmpty = "Таблицы лидеров пока нет: побейте свой рекорд!",
    },
    .game = {
        .youWin = "ПОБЕДА!",
        .score = "СЧЁТ",
        .playAgain = "ИГРАТЬ СНОВА",
        .mainMenu = "ГЛАВНОЕ МЕНЮ",
        .extraTime = "ДОП. ВРЕМЯ!",
        .extraTimeHint = "ПОПАДАНИЯ ДАЮТ СЕКУНДЫ",
        .plusTime = "+ ВРЕМЯ",
        .target = "ЦЕЛЬ",
        .boardTime = "ВРЕМЯ",
        .boardLevel = "УРОВЕНЬ",
        .boardScore = "СЧЁТ",
    },
    .tutor = {
        .hint = "Коснитесь мяча и смахните его к кольцу",
        .close = "ПОНЯТНО",
    },
    .recordsNotice = "Этот браузер не может сохранить ваши рекорды",
    .rateUsRequest =
        "Дорогой друг! Я прошу тебя поддержать наш бесплатный проект. Если тебе понравилась наша игра, оставь о "
        "ней положительный отзыв. Ты поможешь сделать эту игру более интересной и увлекательной.",
};

}  // namespace dunk
