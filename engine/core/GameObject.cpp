/*
 * Keeps a scene object's component list and its cached effective activity. Attaching a component
 * binds it to its owner and registered type, stores it and announces it to the scene. A change of
 * the own flag or of the parent leads to refreshActive, which recomputes the cached flag from the
 * parent's cached one, notifies this object's components and then descends, so a parent is settled
 * before its children read it.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace gw {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

World& GameObject::world() const {
    return scene_.world();
}

Component& GameObject::attach(std::shared_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    c.self_ = component;
    // typeid on the reference yields the dynamic type, so a component attached through a base
    // pointer still finds its own registration.
    c.type_ = world().types().find(std::type_index(typeid(c)));
    // The registered type is the concrete one; an unregistered one keeps what addComponent knew.
    if (c.type_) c.phases_ = c.type_->phases;
    // The reference c stays valid after this move, since only the pointer changes hands and not
    // the component.
    components_.push_back(std::move(component));
    scene_.registerComponent(c);
    if (activeInHierarchy_) scene_.componentActivated(c);
    return c;
}

Component* GameObject::getComponent(std::string_view typeName) const {
    const TypeInfo* t = world().types().find(typeName);
    if (!t || !t->isComponent) return nullptr;
    for (const auto& c : components_)
        if (!c->isDestroyed() && t->isInstance(*c)) return c.get();
    return nullptr;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    World& w = world();
    if (w.tracing() && !underConstruction_) w.trace({{"ev", "active"}, {"path", path()}, {"active", active}});
    refreshActive(true);
}

void GameObject::parentChanged() {
    refreshActive(true);
}

void GameObject::refreshActive(bool notify) {
    Transform* p = transform_.parent();
    // A root depends on its own flags alone; under an inactive parent the result is false even
    // while activeSelf_ is true.
    bool now =
        activeSelf_ && !underConstruction_ && !destroyed_ && (!p || p->gameObject().activeInHierarchy_);
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        if (notify) {
            if (now) {
                for (std::size_t i = 0; i < components_.size(); ++i)
                    scene_.componentActivated(*components_[i]);
            } else {
                // onDisable may attach components and so reallocate the vector; indexing with a
                // fresh size() survives that where iterators would not.
                for (std::size_t i = 0; i < components_.size(); ++i) {
                    auto& c = *components_[i];
                    if (c.activeAndEnabled_) {
                        scene_.stoppedBeingActiveAndEnabled(c);
                        scene_.callSafely(c, "onDisable", &Component::onDisable);
                    }
                }
                world().routines().stopAll(*this);
            }
        }
    }
    // Children follow even when this object did not change: a child may have been under construction.
    auto children = transform_.children();
    for (auto* child : children)
        child->gameObject().refreshActive(notify);
}

void GameObject::markDontDestroyOnLoad() {
    // Only scene roots can survive a load; a child is carried with its root.
    Transform& root = transform_.root();
    root.gameObject().dontDestroyOnLoad_ = true;
}

std::string GameObject::path() const {
    std::string p;
    // Walks up to the root and prepends each name: "/Child" first, then "/Root/Child".
    for (const Transform* t = &transform_; t; t = t->parent())
        p = "/" + t->gameObject().name() + p;
    return p;
}

} // namespace gw
