#pragma once
// The rate-us request, on the label that shows it: when it starts it picks the request for the device's
// language (Ukrainian, Russian, else English; a Belarusian device gets English here, unlike the menu's
// own texts) and writes it into the label on its own object. Only the label's text changes.
#include <string>

#include "localization/LanguageTexts.h"
#include "platform/core/Component.h"

namespace dunk {

class LikeUsBtn : public ComponentOf<LikeUsBtn> {
public:
    void Start() override;

    const std::string& Text() const { return text; }

    static void Describe(TypeBuilder<LikeUsBtn>& t) { t.Name("LikeUsBtn"); }

private:
    // Set at construction from the language tables.
    std::string ruText = LanguageTexts::For(TextSet::RU).rateUsRequest;
    std::string enText = LanguageTexts::For(TextSet::EN).rateUsRequest;
    std::string ukrText = LanguageTexts::For(TextSet::UK).rateUsRequest;
    std::string text;  // the request chosen for this device
};

}  // namespace dunk
