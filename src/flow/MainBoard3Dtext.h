#pragma once
// One text of the level board, on each of its two templates. The copy "MainBoard3Dtext1(Clone)" shows the
// level ("2 level"), "MainBoard3Dtext2(Clone)" a target line ("Target: " + deltaScore + 15 × level; not the
// judged target). A copy rises from `bottomPos` to its resting point (its tween), blinks twice at 4.0 s and
// twice at 7.5 s, leaves upwards at 11 s (the tween played backwards from `topPos`) and, on reaching
// `topPos`, hands over to the other kind and destroys itself. Its text is rewritten every 0.5 s of game
// time. A copy with any other name moves and blinks but keeps its template's text and end point. Times are
// game time, so everything waits while the time scale is 0. World units.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace dunk {

class Drawable;
class LevelsController;
class NextLvl;
class ShowMainBoardText;
class Text3D;
class TweenPlayer;
class TweenPosition;

class MainBoard3Dtext : public ComponentOf<MainBoard3Dtext> {
public:
    static constexpr const char* kLevelTextName = "MainBoard3Dtext1(Clone)";
    static constexpr const char* kTargetTextName = "MainBoard3Dtext2(Clone)";
    static constexpr const char* kLevelSuffix = " level";
    static constexpr const char* kTargetPrefix = "Target: ";
    static constexpr int32_t kTargetPerLevel = 15;

    Vec3 bottomPos{0.0f, 1.35f, 0.908f};
    Vec3 topPos{0.0f, 1.648f, 0.908f};
    Vec3 centerPos1{0.0f, 1.5f, 0.908f};   // resting point of the level text
    Vec3 centerPos2{0.0f, 1.49f, 0.908f};  // resting point of the target text
    Handle<Drawable> mr;                   // found at start: the 3D text's renderer switch
    Handle<Text3D> tm;
    Handle<TweenPosition> tp;
    Handle<TweenPlayer> pt;
    bool stage2 = false;                   // the exit is due
    Handle<ShowMainBoardText> showMainBoardText;  // found at start on "GameController"
    Handle<LevelsController> levelsController;
    Handle<NextLvl> nextLevel;
    float deltaTime = 0.0f;                // game seconds: next rewrite
    float delay = 0.5f;

    void Start() override;
    void Update() override;

    void MRdisabled();
    void MRenabled();
    void StartStage2() { stage2 = true; }
    void RefreshData();

    // The two lines, from the match state now.
    static void LevelLine(std::string& text, int32_t level);
    static void TargetLine(std::string& text, int32_t deltaScore, int32_t level);

    static constexpr OperationEntry<MainBoard3Dtext> kOperations[] = {
        {"MRdisabled", &MainBoard3Dtext::MRdisabled},
        {"MRenabled", &MainBoard3Dtext::MRenabled},
        {"StartStage2", &MainBoard3Dtext::StartStage2},
        {"RefreshData", &MainBoard3Dtext::RefreshData},
    };
    static void Describe(TypeBuilder<MainBoard3Dtext>& t) { t.Name("MainBoard3Dtext"); }

private:
    enum class Kind { Level, Target, Other };
    Kind KindOf() const;
    // The resting point of this copy's kind; `fallback` (the template's end point) for any other name.
    Vec3 RestingPoint(const Vec3& fallback) const;
    void WriteText();
};

}  // namespace dunk
