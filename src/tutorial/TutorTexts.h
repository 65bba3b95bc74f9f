#pragma once
// The tutorial overlay's texts, in one table, so a language can replace them together.
namespace dunk {

struct TutorTexts {
    const char* hint;
    const char* close;

    static const TutorTexts& English() {
        static constexpr TutorTexts kEnglish{"Press on the ball and flick it up to the hoop", "GOT IT"};
        return kEnglish;
    }
};

}  // namespace dunk
