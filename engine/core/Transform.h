#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace gw {

class GameObject;

/// Told whenever the pose of a transform it watches (or of one above it) is set. Engine services
/// use it to track what moved instead of visiting everything each frame.
class TransformObserver {
public:
    virtual void transformChanged() = 0;

protected:
    ~TransformObserver() = default;
};

/// Position, rotation and scale of an object relative to its parent, and the hierarchy itself
/// (children kept in order, found by index or by path). Every object has exactly one.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const;
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);
    void setLocalEulerAngles(Vec3 degrees);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const;
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void setEulerAngles(Vec3 degrees);
    void setPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const { return forwardOf(rotation()); }
    Vec3 right() const { return rightOf(rotation()); }
    Vec3 up() const { return upOf(rotation()); }

    /// Turns by `degrees` about `axis` in the object's own space (or in world space).
    void rotate(Vec3 axis, float degrees, bool worldSpace = false);
    void translate(Vec3 delta, bool worldSpace = true);
    /// Points forward at `target` keeping `worldUp` as up.
    void lookAt(Vec3 target, Vec3 worldUp = {0, 1, 0});

    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(Vec3 p) const;
    Vec3 inverseTransformPoint(Vec3 p) const;
    Vec3 transformDirection(Vec3 d) const;
    Vec3 inverseTransformDirection(Vec3 d) const;

    Transform* parent() const { return parent_; }
    /// Reparents, keeping the world pose when `worldPositionStays`; nullptr makes it a scene root.
    void setParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    /// The child at `index`, or nullptr when out of range.
    Transform* getChild(int index) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    /// "Child/Grandchild" below this transform, by name, inactive objects included.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& other) const;
    Transform& root();

    /// Bumped whenever the pose of this transform (or one above it) is set: lets physics notice moves.
    std::uint64_t changeCount() const { return changeCount_; }
    const std::vector<Transform*>& children() const { return children_; }
    /// The observer must stop watching (removeObserver) before it goes away.
    void addObserver(TransformObserver& o);
    void removeObserver(TransformObserver& o);

private:
    friend class Scene;
    void changed();
    void detachFromParent();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    // The scene owns every object; a child removes itself from this list before it goes away.
    std::vector<Transform*> children_;
    std::vector<TransformObserver*> observers_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1.0f};
    std::uint64_t changeCount_ = 0;
};

} // namespace gw
