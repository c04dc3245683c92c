#pragma once
// The maintainer's overlay (F1): the scene tree, the selected object's transform and reflected
// fields (editable), frame time and time scale. Dear ImGui on the renderer's window.
#include "engine/core/Handle.h"
#include "engine/render/SceneRenderer.h"
#include <SDL.h>
#include <string>

namespace gw {

class GameObject;
class World;

class Inspector {
public:
    Inspector(SDL_Window* window, SDL_GLContext context);
    ~Inspector();
    Inspector(const Inspector&) = delete;
    Inspector& operator=(const Inspector&) = delete;

    // Returns true when the overlay wants this event for itself (pointer over it, typing into it).
    bool processEvent(const SDL_Event& event);
    void draw(World& world, float frameMilliseconds, const RenderStats& stats);
    void select(GameObject* object);
    GameObject* selected() const { return selected_.get(); }

private:
    void drawTree(GameObject& object);
    void drawSelection(World& world);

    Ref<GameObject> selected_;
    std::string fieldError_;
    float frameAverage_ = 0;
};

} // namespace gw
