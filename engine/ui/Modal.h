#pragma once
// The modal layer: while a modal element is up (an ad card, say), touches and the back key reach
// only it. UI events and touch reactions hit only objects under the top modal's object; the back
// key reads false through engine::Input::BackPressed() for everyone, and true through
// Modal::BackPressed() for the modal's own code. A destroyed modal object leaves the stack by itself.
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Runtime;
}  // namespace engine

namespace engine::ui {

class Modal {
  public:
    static void Push(SceneObject* root);
    static void Pop(SceneObject* root);  // removes it wherever it is in the stack
    static SceneObject* Top();           // nullptr when no modal is up
    static bool IsUp() { return Top() != nullptr; }
    // Whether an object may take touches now: always without a modal, else only under the top one.
    static bool Allows(const SceneObject& object);
    // The back key for the modal's own code.
    static bool BackPressed();
};

}  // namespace engine::ui
