/*
 * Maps a text set to its constant table, returned by reference so that callers share one copy; a
 * value outside the enumerators gets English.
 */
#include "localization/LanguageTexts.h"

#include "localization/texts/TextSets.h"

namespace dunk {

const LanguageTexts& LanguageTexts::For(TextSet set) {
    switch (set) {
        case TextSet::EN: return kEnglishTexts;
        case TextSet::ES: return kSpanishTexts;
        case TextSet::FR: return kFrenchTexts;
        case TextSet::DE: return kGermanTexts;
        case TextSet::RU: return kRussianTexts;
        case TextSet::UK: return kUkrainianTexts;
    }
    return kEnglishTexts;
}

}  // namespace dunk
