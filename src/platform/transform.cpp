/*
 * Builds world matrices on demand from local values and edits the object tree. Reads such as
 * position and lossyScale refresh the cache first, through RefreshChain and Remake where needed.
 * Tree edits keep parent_ and the parent's children_ in step, mark the cache with parentChanged_
 * when the parent changes, and then notify the game object.
 */
#include "transform.h"

#include "game_object.h"

#include <algorithm>
#include <cstring>

namespace pawvane {

// The result applies c first, then this matrix. Axes are directions and take no offset; the origin
// is a point and does.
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
    // Each column is a rotated axis times its own scale, so scaling happens before turning. A yaw
    // of 90 at unit scale sends x to about (0, 0, -1) and z to about (1, 0, 0).
    m.x = Vector3{cy * cz + sy * sx * sz, cx * sz, -sy * cz + cy * sx * sz} * scale.x;
    m.y = Vector3{-cy * sz + sy * sx * cz, cx * cz, sy * sz + cy * sx * cz} * scale.y;
    m.z = Vector3{sy * cx, -sx, cy * cx} * scale.z;
    m.origin = position;
    return m;
}

void Transform::RefreshChain() const {
    // Deep enough for any tree of the game; a deeper one brings the rest up to date first.
    constexpr size_t kChainRoom = 16;
    const Transform* chain[kChainRoom];
    size_t n = 0;
    const Transform* t = this;
    for (; t && n < kChainRoom; t = t->parent_) {
        // Outside a pass frozenPass_ is 0, and so is an unused mark; without the first test the
        // walk would stop at unchecked transforms.
        if (frozenPass_ != 0 && t->checkedInPass_ == frozenPass_) break;
        chain[n++] = t;
    }
    // In a chain of 20 the array holds the lowest 16, and the recursive call handles the 4 above
    // before any of them is remade.
    if (n == kChainRoom && t) t->RefreshChain();
    while (n > 0) {
        const Transform* u = chain[--n];
        u->checkedInPass_ = frozenPass_;
        if (!u->UpToDate()) u->Remake();
    }
}

// Reads the parent's cached fields directly, so the parent must already be up to date.
void Transform::Remake() const {
    const Transform* p = parent_;
    const Vector3 e = localEulerAngles;
    turned_ = e.x != 0 || e.y != 0 || e.z != 0 || (p && p->turned_);
    if (!turned_) {
        // Nothing turned up the chain, the usual case on the track: the product of the matrices
        // comes down to scaling and moving. Same numbers, but for the sign a zero may take.
        const Vector3 up =
            p ? Vector3{p->world_.x.x, p->world_.y.y, p->world_.z.z} : Vector3{1, 1, 1};
        const Vector3 s = Vector3::Scale(up, localScale);
        // With a parent at x = 10 scaled by 2, a local x of 1 lands at 10 + 2 * 1 = 12.
        const Vector3 origin = p ? p->world_.origin : Vector3{};
        world_ = {
            {s.x, 0, 0}, {0, s.y, 0}, {0, 0, s.z}, origin + Vector3::Scale(up, localPosition)};
    } else {
        const Matrix34 local = Matrix34::TRS(localPosition, e, localScale);
        world_ = p ? p->world_ * local : local;
    }
    if (p) {
        worldScale_ = Vector3::Scale(p->worldScale_, localScale);
        parentVersion_ = p->version_;
    } else {
        worldScale_ = localScale;
    }
    madeFrom_ = {localPosition, localEulerAngles, localScale};
    parentChanged_ = false;
    // Children compare this count with their parentVersion_, so each is remade at its next check.
    ++version_;
}

Matrix34 Transform::localToWorld() const {
    return World();
}

Vector3 Transform::position() const {
    return World().origin;
}

void Transform::SetPosition(Vector3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    // Invert the parent's matrix by solving along its (possibly scaled) axes.
    const Matrix34 p = parent_->localToWorld();
    const Vector3 d = world - p.origin;
    auto dot = [](Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    // Projects d on an axis and divides by the squared length, which also undoes the scale: axis
    // (2, 0, 0) and d (6, 0, 0) give 12 / 4 = 3. An axis scaled to zero gives 0, avoiding a
    // division by zero.
    auto along = [&](Vector3 axis) {
        const float len2 = dot(axis, axis);
        return len2 > 0 ? dot(d, axis) / len2 : 0.0f;
    };
    localPosition = {along(p.x), along(p.y), along(p.z)};
}

Vector3 Transform::eulerAngles() const {
    return parent_ ? parent_->eulerAngles() + localEulerAngles : localEulerAngles;
}

Vector3 Transform::lossyScale() const {
    return WorldScale();
}

// Leaves the local values alone and notifies nobody; SetParent does that once the new link is in
// place.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    parentChanged_ = true;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return; // no cycles
    // Must be read before detaching, while the old parent still defines the world position.
    const Vector3 world = position();
    DetachFromParent();
    parent_ = newParent;
    parentChanged_ = true;
    if (newParent) newParent->children_.push_back(this);
    // Needs the new parent_ in place, since SetPosition solves against its matrix. Only the
    // position is kept; local rotation and scale stay as they are and may look different in the
    // world.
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

// A root answers 0, the same as a first child.
int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    // Moves only this child and keeps the order of the rest: B in A B C D gives A C D B. The list
    // must contain this, as the found position is stepped by one.
    std::rotate(std::find(s.begin(), s.end(), this), std::find(s.begin(), s.end(), this) + 1,
                s.end());
    gameObject_->OnTreeRearranged();
}

void Transform::SetAsFirstSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    auto it = std::find(s.begin(), s.end(), this);
    // The mirror case: C in A B C D gives C A B D.
    std::rotate(s.begin(), it, it + 1);
    gameObject_->OnTreeRearranged();
}

// Starts at this transform, so each one counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

} // namespace pawvane
