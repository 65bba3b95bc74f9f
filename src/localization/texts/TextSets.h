#pragma once
// The six tables, one per file in this folder; LanguageTexts::For picks one.
#include "localization/LanguageTexts.h"

namespace dunk {

extern const LanguageTexts kEnglishTexts;
extern const LanguageTexts kSpanishTexts;
extern const LanguageTexts kFrenchTexts;
extern const LanguageTexts kGermanTexts;
extern const LanguageTexts kRussianTexts;
extern const LanguageTexts kUkrainianTexts;

}  // namespace dunk
