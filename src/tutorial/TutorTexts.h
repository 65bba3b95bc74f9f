#pragma once
// The tutorial overlay's texts, one row per text set, so a language replaces them together.
#include "localization/LanguageRule.h"

namespace dunk {

struct TutorTexts {
    const char* hint;
    const char* close;

    // The texts of `set`, the text set LanguageRule picks when the scene is built.
    static const TutorTexts& For(TextSet set) {
        static constexpr TutorTexts kTexts[kTextSetCount] = {
            {"Press on the ball and flick it up to the hoop", "GOT IT"},
            {"Pulsa el balón y lánzalo hacia el aro", "ENTENDIDO"},
            {"Appuyez sur le ballon et lancez-le vers le panier", "COMPRIS"},
            {"Tippe auf den Ball und wirf ihn zum Korb", "ALLES KLAR"},
            {"Коснитесь мяча и смахните его к кольцу", "ПОНЯТНО"},
            {"Торкніться м'яча і змахніть його до кошика", "ЗРОЗУМІЛО"},
        };
        return kTexts[static_cast<int>(set)];
    }
};

}  // namespace dunk
