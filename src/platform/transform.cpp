/*
 * Computes world values by walking up the parent chain, and edits the tree of parents and
 * children. Each link is stored twice, as parent_ in the child and as an entry in the parent's
 * children_, so SetParent and DetachFromParent change both sides together. The order of children_
 * is the sibling order.
 */
#include "transform.h"

#include "game_object.h"

#include <algorithm>

namespace pawvane {

// Applies the child first, then this matrix. Axes are directions and take no translation; the
// origin is a point and does.
Matrix34 Matrix34::operator*(const Matrix34& c) const {
    return {TransformVector(c.x), TransformVector(c.y), TransformVector(c.z),
            TransformPoint(c.origin)};
}

Matrix34 Matrix34::TRS(Vector3 position, Vector3 euler, Vector3 scale) {
    // Most objects of a scene are not turned: no trigonometry for them.
    if (euler.x == 0 && euler.y == 0 && euler.z == 0)
        return {{scale.x, 0, 0}, {0, scale.y, 0}, {0, 0, scale.z}, position};
    const float cx = std::cos(euler.x * mathf::Deg2Rad), sx = std::sin(euler.x * mathf::Deg2Rad);
    const float cy = std::cos(euler.y * mathf::Deg2Rad), sy = std::sin(euler.y * mathf::Deg2Rad);
    const float cz = std::cos(euler.z * mathf::Deg2Rad), sz = std::sin(euler.z * mathf::Deg2Rad);
    // R = Ry * Rx * Rz (Z applied first, then X, then Y).
    Matrix34 m;
    m.x = Vector3{cy * cz + sy * sx * sz, cx * sz, -sy * cz + cy * sx * sz} * scale.x;
    m.y = Vector3{-cy * sz + sy * sx * cz, cx * cz, sy * sz + cy * sx * cz} * scale.y;
    m.z = Vector3{sy * cx, -sx, cy * cx} * scale.z;
    m.origin = position;
    return m;
}

Matrix34 Transform::localToWorld() const {
    Matrix34 local = Matrix34::TRS(localPosition, localEulerAngles, localScale);
    return parent_ ? parent_->localToWorld() * local : local;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->localToWorld().TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    // A root's local space is world space.
    if (!parent_) {
        localPosition = world;
        return;
    }
    // Invert the parent's matrix by solving along its (possibly scaled) axes.
    const Matrix34 p = parent_->localToWorld();
    const Vector3 d = world - p.origin;
    auto dot = [](Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    auto along = [&](Vector3 axis) {
        const float len2 = dot(axis, axis);
        // Dividing by the squared length removes the axis's scale as well: with axis (2, 0, 0) and
        // d (6, 0, 0) the result is 12 / 4 = 3. An axis scaled to 0 gives 0 instead of a division
        // by zero.
        return len2 > 0 ? dot(d, axis) / len2 : 0.0f;
    };
    localPosition = {along(p.x), along(p.y), along(p.z)};
}

Vector3 Transform::eulerAngles() const {
    return parent_ ? parent_->eulerAngles() + localEulerAngles : localEulerAngles;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return; // no cycles
    // Read before detaching, because position() goes through the old parent. SetPosition below
    // needs the new parent_ already in place, since it solves in that parent's space.
    const Vector3 world = position();
    DetachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    if (worldPositionStays) SetPosition(world);
    gameObject_->OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* c : children_)
        if (c->gameObject().name == name) return c;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    // Moves this child to the end and keeps the order of the others: B in [A, B, C, D] gives [A,
    // C, D, B].
    std::rotate(std::find(s.begin(), s.end(), this), std::find(s.begin(), s.end(), this) + 1,
                s.end());
}

void Transform::SetAsFirstSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    auto it = std::find(s.begin(), s.end(), this);
    // The same in the other direction: C in [A, B, C, D] gives [C, A, B, D].
    std::rotate(s.begin(), it, it + 1);
}

// The walk starts at this transform, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

} // namespace pawvane
