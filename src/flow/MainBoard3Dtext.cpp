/*
 * Carries one board text from its entrance to its removal. Start finds the components and match
 * objects, writes the first text, starts the tween and schedules the blinks and the exit; Update
 * then polls for the exit flag and for arrival at `topPos`. The copy's name, read through KindOf,
 * selects both its text and its resting point. The flag it sets on ShowMainBoardText just before
 * destroying itself is what brings up the next text.
 */
#include "flow/MainBoard3Dtext.h"

#include <charconv>

#include "flow/ShowMainBoardText.h"
#include "match/LevelsController.h"
#include "match/NextLvl.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/scene/Text3D.h"
#include "platform/ui/TweenPlayer.h"
#include "platform/ui/TweenPosition.h"

namespace dunk {

namespace {
// The blinks (renderer off, on) and the exit, seconds of game time after the start.
constexpr float kOffAt[] = {4.0f, 5.0f, 7.5f, 8.5f};
// Paired by index with kOffAt: each blink leaves the text dark for 0.5 s, the third from 7.5 s to
// 8.0 s.
constexpr float kOnAt[] = {4.5f, 5.5f, 8.0f, 9.0f};
constexpr float kExitAt = 11.0f;
constexpr float kSamePosition = 0.00001f;

void AppendDecimal(std::string& text, int64_t value) {
    // An int64_t needs at most 20 characters with its sign, so the conversion cannot run out of
    // room. to_chars writes no terminator, hence the append up to `result.ptr`.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, result.ptr);
}
}  // namespace

void MainBoard3Dtext::LevelLine(std::string& text, int32_t level) {
    text.clear();
    AppendDecimal(text, level);
    text += kLevelSuffix;
}

void MainBoard3Dtext::TargetLine(std::string& text, int32_t deltaScore, int32_t level) {
    text.assign(kTargetPrefix);
    // Widened before the multiplication, so large values do not overflow 32 bits. With deltaScore
    // 10 at level 2 the line reads "Target: 40".
    AppendDecimal(text, static_cast<int64_t>(deltaScore) + static_cast<int64_t>(kTargetPerLevel) * level);
}

MainBoard3Dtext::Kind MainBoard3Dtext::KindOf() const {
    const std::string& name = Object().Name();
    if (name == kLevelTextName) return Kind::Level;
    if (name == kTargetTextName) return Kind::Target;
    return Kind::Other;
}

Vec3 MainBoard3Dtext::RestingPoint(const Vec3& fallback) const {
    switch (KindOf()) {
        case Kind::Level: return centerPos1;
        case Kind::Target: return centerPos2;
        default: return fallback;
    }
}

void MainBoard3Dtext::Start() {
    tm = GetComponent<Text3D>();
    mr = GetComponent<Drawable>();
    tp = GetComponent<TweenPosition>();
    pt = GetComponent<TweenPlayer>();
    if (GameObject* controller = GetEngine().Find("GameController")) {
        showMainBoardText = controller->GetComponent<ShowMainBoardText>();
        levelsController = controller->GetComponent<LevelsController>();
        nextLevel = controller->GetComponent<NextLvl>();
    }
    TweenPosition* tween = tp.Get();
    if (tween == nullptr || !pt || !tm) {
        GetEngine().GetLog().Error("MainBoard3Dtext: no 3D text, position tween or tween player; the board text stands still");
        return;
    }
    tween->from = bottomPos;
    tween->to = RestingPoint(tween->to);
    WriteText();
    pt->PlayForward();
    for (float at : kOffAt) Schedule("MRdisabled", at);
    for (float at : kOnAt) Schedule("MRenabled", at);
    Schedule("StartStage2", kExitAt);
}

void MainBoard3Dtext::Update() {
    TweenPosition* tween = tp.Get();
    if (stage2) {
        if (tween != nullptr) {
            // Played backwards, the tween runs from `to` to `from`, so replacing `from`, which was
            // `bottomPos` for the entrance, makes `topPos` the end of the exit.
            tween->from = topPos;
            tween->to = RestingPoint(tween->to);
        }
        if (TweenPlayer* player = pt.Get()) player->PlayReverse();
        // Cleared so that the reverse play is started once; later updates then reach the arrival
        // test below.
        stage2 = false;
    } else if (glm::length(Object().GetTransform().Position() - topPos) < kSamePosition) {
        if (ShowMainBoardText* relay = showMainBoardText.Get()) {
            // The level copy finds true here and leaves false, so the relay's next Update picks
            // the target template; the target copy flips it back.
            relay->showText1 = !relay->showText1;
            relay->startInst = true;
        }
        GetEngine().Destroy(Object());
        return;
    }
    RefreshData();
}

void MainBoard3Dtext::MRdisabled() {
    if (Drawable* renderer = mr.Get()) renderer->SetEnabled(false);
}

void MainBoard3Dtext::MRenabled() {
    if (Drawable* renderer = mr.Get()) renderer->SetEnabled(true);
}

void MainBoard3Dtext::RefreshData() {
    const float now = static_cast<float>(GetEngine().GetTime().GameSeconds());
    if (!(now > deltaTime)) return;
    WriteText();
    // Counted from now and not from the previous due time, so a long frame leads to one rewrite,
    // not to several in a row.
    deltaTime = now + delay;
}

void MainBoard3Dtext::WriteText() {
    Text3D* text = tm.Get();
    const LevelsController* levels = levelsController.Get();
    if (text == nullptr || levels == nullptr) return;
    switch (KindOf()) {
        case Kind::Level: LevelLine(text->text, levels->currentLevel); break;
        case Kind::Target:
            if (const NextLvl* judgement = nextLevel.Get()) TargetLine(text->text, judgement->deltaScore, levels->currentLevel);
            break;
        case Kind::Other: break;
    }
}

}  // namespace dunk
