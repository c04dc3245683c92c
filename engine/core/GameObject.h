#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace gw {

class Scene;
class World;

/// A scene object: a name, a tag, an activation flag, a transform and its components.
/// Created and destroyed only through the Scene; hold it through Ref<GameObject>.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Shows or hides the object and everything below it; components hear enable/disable.
    void setActive(bool active);
    /// Same as setActive; the name data and event lists use.
    void SetActive(bool active) { setActive(active); }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }
    World& world() const;

    template <class T, class... Args> T& addComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *c;
        c->phases_ = Component::phasesOf<T>();
        attach(std::move(c));
        return ref;
    }
    /// Adds an already created component (used by data loading); life cycle as for addComponent.
    Component& attach(std::shared_ptr<Component> component);

    template <class T> T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
        return out;
    }
    /// Depth-first from this object; inactive objects are skipped unless asked for.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto* child : transform_.children())
            if (auto* t = child->gameObject().template getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }
    /// A component by its data type name ("Rigidbody"), or nullptr.
    Component* getComponent(std::string_view typeName) const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    Ref<GameObject> ref() const { return Ref<GameObject>(self_.lock(), const_cast<GameObject*>(this)); }
    std::weak_ptr<void> weakSelf() const { return self_; }
    /// True from the moment destruction is requested; the object goes away at the end of the frame.
    bool isDestroyed() const { return destroyed_; }
    void markDontDestroyOnLoad();
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
    /// "/Root/Child/Name": the path scripts and the trace use.
    std::string path() const;
    /// Monotonic creation number: the order updates run in.
    std::uint64_t serial() const { return serial_; }

private:
    friend class Scene;
    friend class Transform;
    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : getComponents<T>())
            out.push_back(t);
        for (auto* child : transform_.children())
            child->gameObject().template collectInChildren<T>(out, includeInactive);
    }
    void parentChanged();
    void refreshActive(bool notify);

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;
    std::weak_ptr<void> self_;
    std::uint64_t serial_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool dontDestroyOnLoad_ = false;
    bool removed_ = false;
    // While data is applied the life cycle waits; see Scene::beginConstruction.
    bool underConstruction_ = false;
};

} // namespace gw

template <class T> T* gw::Component::getComponent() const {
    return owner_->getComponent<T>();
}
