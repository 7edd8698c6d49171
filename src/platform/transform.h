// Position, rotation and scale of a GameObject, and its place in the object tree.
//
// Rotation is kept as Euler angles in degrees, applied in the order Z, then X, then Y (roll,
// pitch, yaw), the convention of the editor-based engines the game logic is written for.
// World values are computed from the parent chain on demand; nothing is cached, so a change of a
// parent is seen by every child at once.
#pragma once

#include "math.h"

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

    // World-space position; setting it moves the local position so that the world position
    // becomes the given one.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Vector3
    eulerAngles() const; // sum of the Euler angles up the chain (exact for yaw-only parents)
    Vector3 lossyScale() const;
    Matrix34 localToWorld() const;

    void Translate(Vector3 delta) { localPosition += delta; }
    void Rotate(Vector3 eulerDelta) { localEulerAngles += eulerDelta; }

    Transform* parent() const { return parent_; }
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
    friend class Engine;
    friend class GameObject;
    void DetachFromParent();

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

} // namespace pawvane
