/*
 * Keeps each pose as local values and works out world values on request by walking up the parent
 * chain, so no cached matrix can go stale. World-space setters convert into the parent's space,
 * store the local result and end in changed(), which carries the notification down through the
 * descendants. The hierarchy is held on both sides, in parent_ and in the parent's children_ (or
 * the scene's root list), so an edit has to keep the two in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace gw {

Vec3 Transform::localEulerAngles() const {
    return toEuler(localRotation_);
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    changed();
}
void Transform::setLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    changed();
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    changed();
}
void Transform::setLocalEulerAngles(Vec3 degrees) {
    setLocalRotation(fromEuler(degrees));
}

// The parent matrix stands on the left, so the local matrix acts on a point first. With an
// unrotated, unscaled root at (10,0,0), a child at (1,0,0) lands at (11,0,0).
Mat4 Transform::localToWorld() const {
    Mat4 local = trs(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorld() * local : local;
}

Mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

// A transform's own rotation and scale do not move its origin, so the parent's matrix is enough.
Vec3 Transform::position() const {
    return parent_ ? Vec3(parent_->localToWorld() * Vec4(localPosition_, 1.0f)) : localPosition_;
}

Quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

Vec3 Transform::eulerAngles() const {
    return toEuler(rotation());
}

// Multiplies axis by axis and ignores rotation, so under a rotated, unevenly scaled parent it only
// approximates the real scale.
Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(Vec3 p) {
    localPosition_ = parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1.0f)) : p;
    changed();
}

void Transform::setRotation(Quat q) {
    // Solves parent * local = q for local: under a parent turned 90 degrees about Y, a wanted 90
    // degrees about Y is stored as no rotation.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
    changed();
}

void Transform::setEulerAngles(Vec3 degrees) {
    setRotation(fromEuler(degrees));
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    // One change, not two: physics writes every moving body back this way each step.
    if (parent_) {
        localPosition_ = Vec3(parent_->worldToLocal() * Vec4(p, 1.0f));
        localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
    }
    changed();
}

// The side of the product picks the space: the turn goes on the left for world axes and on the
// right for the object's own.
void Transform::rotate(Vec3 axis, float degrees, bool worldSpace) {
    if (worldSpace)
        setRotation(angleAxis(degrees, axis) * rotation());
    else
        setLocalRotation(localRotation_ * angleAxis(degrees, axis));
}

void Transform::translate(Vec3 delta, bool worldSpace) {
    setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 f = target - position();
    if (glm::length(f) < 1e-6f) return;
    f = glm::normalize(f);
    Vec3 r = glm::cross(worldUp, f);
    // worldUp parallel to the view direction gives a zero cross product, so Z stands in. With the
    // default up, a target straight overhead gets right = (-1,0,0) and up = (0,0,1).
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f);
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f); // columns: right, up, forward
    setRotation(glm::quat_cast(m));
}

Vec3 Transform::transformPoint(Vec3 p) const {
    return Vec3(localToWorld() * Vec4(p, 1.0f));
}
Vec3 Transform::inverseTransformPoint(Vec3 p) const {
    return Vec3(worldToLocal() * Vec4(p, 1.0f));
}
Vec3 Transform::transformDirection(Vec3 d) const {
    return rotation() * d;
}
Vec3 Transform::inverseTransformDirection(Vec3 d) const {
    return glm::inverse(rotation()) * d;
}

// Leaves the transform in no list at all, so the caller must put it under a parent or among the
// roots again.
void Transform::detachFromParent() {
    if (parent_) {
        auto& sib = parent_->children_;
        // Searched from the end: children are mostly removed newest first.
        auto it = std::find(sib.rbegin(), sib.rend(), this);
        // base() of a reverse iterator points one element past it, hence the step by next() before
        // erasing.
        if (it != sib.rend()) sib.erase(std::next(it).base());
        parent_ = nullptr;
    } else {
        owner_.scene().removeRoot(*this);
    }
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->isChildOf(*this))) return; // would make a cycle
    // The world pose is read before detaching, because these getters go through the old parent_.
    Vec3 p = position();
    Quat q = rotation();
    Vec3 s = lossyScale();
    detachFromParent();
    parent_ = newParent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        owner_.scene().addRoot(*this);
    if (worldPositionStays) {
        // Per-axis division undoes the new parent's scale: a world scale of 2 under a parent
        // scaled 4 is stored as 0.5.
        localScale_ = parent_ ? s / parent_->lossyScale() : s;
        setPosition(p);
        setRotation(q);
    }
    changed();
    owner_.parentChanged();
}

Transform* Transform::getChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : owner_.scene().roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

// The index counts positions among the other siblings, since the clamp follows the removal: moving
// A to 5 in A, B, C gives B, C, A. Roots are left where they are.
void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

// Empty segments are skipped, so "A//B" equals "A/B" and an empty path yields this transform. The
// first child with a matching name is taken without backtracking.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (auto* c : at->children_)
            if (c->owner_.name() == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

// A transform does not count as its own child, which is why setParent tests for itself separately.
bool Transform::isChildOf(const Transform& other) const {
    for (auto* p = parent_; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

void Transform::addObserver(TransformObserver& o) {
    if (std::find(observers_.begin(), observers_.end(), &o) == observers_.end()) observers_.push_back(&o);
}

void Transform::removeObserver(TransformObserver& o) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &o), observers_.end());
}

// Counts before notifying, so an observer already sees the new changeCount. Both lists are walked
// by iterator: a callback must not add or remove observers or children on the transform being
// walked.
void Transform::changed() {
    ++changeCount_;
    for (auto* o : observers_)
        o->transformChanged();
    for (auto* c : children_)
        c->changed();
}

} // namespace gw
