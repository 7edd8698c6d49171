// Position, rotation and scale of a GameObject, and its place in the object tree.
//
// Rotation is kept as Euler angles in degrees, applied in the order Z, then X, then Y (roll,
// pitch, yaw), the convention of the editor-based engines the game logic is written for.
//
// World values are cached per transform and remade only when something they come from changed:
// the object's own local values, its parent (a new one, or the old one moved), or an ancestor
// further up. The local values are plain fields that game code writes directly, so no setter can
// flag a change; instead each cache keeps the local values it was made from and the version of
// its parent's cache, and a read compares them. A parent that is remade counts up its version,
// which marks every child's cache out of date down the whole tree at once, for the price of a
// counter. A read thus walks up the chain comparing, and remakes a cache only where a value
// moved, each from its parent's: a step of the physics world, inside a FrozenPass, checks each
// transform once whatever the number of volumes below it. The numbers are those of multiplying
// the local matrices up the chain (a zero may come out with the other sign).
#pragma once

#include "math.h"
#include "prefetch.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace pawvane {

class GameObject;

// A rigid transform with scale as a 3x4 matrix (columns are the axes, then the origin).
struct Matrix34 {
    Vector3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1}, origin{};

    Vector3 TransformPoint(Vector3 p) const { return x * p.x + y * p.y + z * p.z + origin; }
    Vector3 TransformVector(Vector3 v) const { return x * v.x + y * v.y + z * v.z; }
    Matrix34 operator*(const Matrix34& child) const;
    static Matrix34 TRS(Vector3 position, Vector3 eulerDegrees, Vector3 scale);
};

class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *gameObject_; }

    Vector3 localPosition{};
    Vector3 localEulerAngles{};
    Vector3 localScale{1, 1, 1};

private:
    // The world cache (see the banner), kept beside the local values and in the order a read
    // goes through it: a step reads a few cache lines per transform.
    struct LocalValues {
        Vector3 position, euler, scale;
    };
    mutable LocalValues madeFrom_{};    // the local values the cache was made from
    mutable bool parentChanged_ = true; // a new parent, or none: remake whatever the values
    mutable bool turned_ = false;       // a rotation somewhere up the chain or here
    Transform* parent_ = nullptr;
    mutable uint64_t checkedInPass_ = 0; // the frozen pass that last found the cache up to date
    mutable uint64_t version_ = 0;       // counts the times the cache was made
    mutable uint64_t parentVersion_ = 0; // the parent's version_ when the cache was made
    mutable Matrix34 world_;
    mutable Vector3 worldScale_{1, 1, 1};
    GameObject* gameObject_;
    std::vector<Transform*> children_;

public:
    // While one lives, no transform may change (the physics world's broadphase holds one while
    // it reads the volumes' boxes): each world cache is then checked once, however many reads
    // reach it. Nests.
    class FrozenPass {
    public:
        FrozenPass() : outer_(frozenPass_) { frozenPass_ = ++lastPass_; }
        ~FrozenPass() { frozenPass_ = outer_; }
        FrozenPass(const FrozenPass&) = delete;
        FrozenPass& operator=(const FrozenPass&) = delete;

    private:
        uint64_t outer_;
    };

    // World-space position; setting it moves the local position so that the world position
    // becomes the given one.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    // The sum of the Euler angles up the chain (exact for yaw-only parents); not cached, as
    // nothing reads it per frame.
    Vector3 eulerAngles() const;
    Vector3 lossyScale() const;
    Matrix34 localToWorld() const;

    void Translate(Vector3 delta) { localPosition += delta; }
    void Rotate(Vector3 eulerDelta) { localEulerAngles += eulerDelta; }

    Transform* parent() const { return parent_; }
    // Asks for the lines a read of the world cache goes through (a walk over many transforms
    // calls it a few ahead of its reads).
    void PrefetchCache() const {
        PrefetchBytes(this, static_cast<size_t>(reinterpret_cast<const char*>(&worldScale_ + 1) -
                                                reinterpret_cast<const char*>(this)));
    }
    // Keeps the local values unless worldPositionStays, in which case the world position is kept.
    void SetParent(Transform* newParent, bool worldPositionStays = false);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    // Checked: nullptr when index is out of range.
    Transform* GetChild(int index) const;
    // First direct child with that name, or nullptr.
    Transform* Find(std::string_view name) const;
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class Collider;
    friend class Engine;
    friend class GameObject;
    void DetachFromParent();
    // The world cache, brought up to date: what the public reads return, inline for the boxes
    // of a physics step.
    const Matrix34& World() const {
        Refresh();
        return world_;
    }
    Vector3 WorldScale() const {
        Refresh();
        return worldScale_;
    }
    // Brings the world cache of this transform and its ancestors up to date. Inline for what
    // most reads of a frozen pass find: this one checked already, or its parent checked and only
    // this one left to check.
    void Refresh() const {
        if (frozenPass_ != 0) {
            if (checkedInPass_ == frozenPass_) return;
            if (!parent_ || parent_->checkedInPass_ == frozenPass_) {
                checkedInPass_ = frozenPass_;
                if (!UpToDate()) Remake();
                return;
            }
        }
        RefreshChain();
    }
    // Walks up to the first ancestor checked in this pass (or the root), then checks down from
    // there, remaking what moved: each parent before its children, as they read its cache.
    void RefreshChain() const;
    // Makes the cache from the local values and the parent's cache.
    void Remake() const;
    bool UpToDate() const {
        // Compared bit for bit: a value that moved from 0 to -0 is remade too, as a walk would
        // see it.
        return !parentChanged_ && (!parent_ || parent_->version_ == parentVersion_) &&
               std::memcmp(&localPosition, &madeFrom_.position, sizeof(Vector3)) == 0 &&
               std::memcmp(&localEulerAngles, &madeFrom_.euler, sizeof(Vector3)) == 0 &&
               std::memcmp(&localScale, &madeFrom_.scale, sizeof(Vector3)) == 0;
    }

    static inline uint64_t frozenPass_ = 0; // 0: none open
    static inline uint64_t lastPass_ = 0;
};

} // namespace pawvane
