#pragma once
// The rate-us request, on the label that shows it: when it starts it picks the request for the device's
// language (Ukrainian, Russian, else English; a Belarusian device gets English here, unlike the menu's
// own texts) and writes it into the label on its own object. Only the label's text changes.
#include <string>

#include "platform/core/Component.h"

namespace dunk {

class LikeUsBtn : public ComponentOf<LikeUsBtn> {
public:
    void Start() override;

    const std::string& Text() const { return text; }

    static void Describe(TypeBuilder<LikeUsBtn>& t) { t.Name("LikeUsBtn"); }

private:
    std::string ruText =
        "Дорогой друг! Я прошу тебя поддержать наш бесплатный проект. Если тебе понравилась наша игра, оставь о "
        "ней положительный отзыв. Ты поможешь сделать эту игру более интересной и увлекательной.";
    std::string enText =
        "Dear friend! I ask you to support our free project. Please leave a positive review about it or just "
        "like it If you like our game. You will help to make this game more interesting and exciting. Thanks!!!";
    std::string ukrText =
        "Любий друже! Це вітчизняний безкоштовний ігровий проект. Я прошу тебе підтримати його. Якщо тобі "
        "сподобалась ця гра, будь-ласка залиш добрий відгук про неї або просто лайкни. Цим ти допоможеш зробити "
        "цю та багато інших вітчизняних ігор ще кращими. Дякую!";
    std::string text;  // the request chosen for this device
};

}  // namespace dunk
