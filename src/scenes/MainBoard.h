#pragma once
// The texts on the court's backboard besides the clock, score and level number: the level board that
// alternates the level and target lines in the middle of the board (its two templates, named so their
// copies are "MainBoard3Dtext1(Clone)" and "MainBoard3Dtext2(Clone)"), the blinking target display under
// the score, and the mode's caption in the lower left, on two lines. World units; the board's face is at z 0.912
// and its texts just in front of it, at z 0.908, facing the game camera.
namespace dunk {

class Engine;
class GameObject;

// Adds ShowMainBoardText to `controller` with its two templates, the target display and the caption.
void BuildMainBoard(Engine& engine, GameObject& controller);
// The caption alone, on one line and not yet placed (the main menu's backboard places it).
GameObject& MakeBackboardCaption(Engine& engine);

}  // namespace dunk
