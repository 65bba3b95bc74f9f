#pragma once
// Every text the player can see right now, overlay labels and 3D texts alike, with the same rule the scene
// renderer draws by: the object is active and not being destroyed, the label or 3D text is enabled, its
// text is not empty and its colour is not fully transparent. Visited in creation order.
#include <functional>
#include <string>

namespace dunk {

class Engine;
class GameObject;

enum class TextKind { Overlay, World };

void ForEachVisibleText(const Engine& engine,
                        const std::function<void(const GameObject& object, const std::string& text, TextKind kind)>& visit);

}  // namespace dunk
