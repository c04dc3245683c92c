#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

class Component;
class GameObject;
class Transform;
class World;

/// Owns every scene object of a world and runs their life cycle: creation, activation, the per-frame
/// callbacks in creation order, and removal of destroyed objects at the end of the frame.
class Scene {
public:
    explicit Scene(World& world);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    World& world() const { return world_; }

    /// A new active object under `parent` (a scene root when nullptr). Its life cycle starts at once.
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    /// Objects made inside a construction are held back from the life cycle until it ends, so that data
    /// can set every field and reference first (instantiation). Constructions nest.
    void beginConstruction();
    GameObject& createConstructed(std::string name, Transform* parent);
    /// Ends a construction: awake and enable run for the active objects made in it, in hierarchy order.
    void endConstruction();
    /// Abandons a construction that failed: its objects are removed without any callback.
    void abandonConstruction();

    /// Destruction is requested now and carried out at the end of the frame (with the object's children).
    void destroy(GameObject& object);
    void destroy(Component& component);
    /// Carries out all requested destructions (end of frame).
    void flushDestroyed();
    /// Requests destruction of every object not marked to survive scene loads.
    void destroyAllExceptPersistent();
    /// Requests destruction of every object (the world is closing).
    void destroyAll();

    const std::vector<Transform*>& roots() const { return roots_; }
    /// "/Root/Child" from the roots, or "//Name" for the first object of that name, active ones first,
    /// depth-first. nullptr when nothing matches.
    GameObject* find(std::string_view path) const;
    GameObject* findByName(std::string_view name, bool includeInactive = false) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T> T* findObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    std::size_t objectCount() const { return objects_.size(); }
    /// Visits objects depth-first in hierarchy order.
    void forEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive = true) const;

    // Frame phases, called by the World.
    void runFixedUpdate();
    void runUpdate();
    /// The first-frame callbacks of the components that have not had theirs (the update phase runs
    /// them first; a scene's load runs them as it ends).
    void runStarts();
    void runLateUpdate();
    void broadcastApplicationPause(bool paused);

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;
    void addRoot(Transform& t);
    void removeRoot(Transform& t);
    void registerComponent(Component& c);
    void queueStart(Component& c);
    // Every change of a component's active-and-enabled state goes through these two, so that the
    // per-frame lists always hold exactly the components whose callbacks may run.
    void becameActiveAndEnabled(Component& c);
    void stoppedBeingActiveAndEnabled(Component& c);
    struct PhaseEntry {
        std::uint64_t order;
        Component* component; // nullptr: a hole left by a component that stopped, until compacted
    };
    // The components that override one per-frame callback and are active and enabled, in
    // registration order. A loop over it may change it: holes instead of erasing, and insertions
    // before a running loop's position move that position on.
    struct PhaseList {
        std::vector<PhaseEntry> entries;
        std::size_t holes = 0;
        std::vector<std::size_t*> cursors;
    };
    void enlist(PhaseList& list, Component& c);
    void delist(PhaseList& list, Component& c);
    void compact(PhaseList& list);
    void runPhase(PhaseList& list, const char* what, void (Component::*fn)());
    void componentActivated(Component& c);
    void callSafely(Component& c, const char* what, void (Component::*fn)());
    void destroyNow(GameObject& object);
    void teardown(GameObject& object);
    void teardown(Component& component);
    void release();
    GameObject& make(std::string name, Transform* parent, bool constructing);

    World& world_;
    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    // Raw pointers into objects_ (which owns them); entries are cleared before their object goes away.
    std::vector<Component*> components_;
    // fixedUpdate, update, lateUpdate; see PhaseList.
    std::array<PhaseList, 3> phaseLists_;
    std::uint64_t nextComponentOrder_ = 1;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingDestroyComponents_;
    std::vector<std::vector<GameObject*>> constructions_;
    std::uint64_t nextSerial_ = 1;
};

} // namespace gw

#include "engine/core/GameObject.h"

template <class T> T* gw::Scene::findObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    forEachObject(
        [&](GameObject& o) {
            if (!found && (includeInactive || o.activeInHierarchy())) found = o.getComponent<T>();
        },
        includeInactive);
    return found;
}

template <class T> std::vector<T*> gw::Scene::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    forEachObject(
        [&](GameObject& o) {
            if (includeInactive || o.activeInHierarchy())
                for (auto* c : o.getComponents<T>())
                    out.push_back(c);
        },
        includeInactive);
    return out;
}
