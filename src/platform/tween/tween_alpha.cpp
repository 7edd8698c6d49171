/*
 * Reads and writes go to a UIRect if there is one, and otherwise to the mesh renderer's colour.
 * With neither, reads give 0 and writes do nothing.
 */
#include "tween_alpha.h"

#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/ui/ui_rect.h"

namespace pawvane {

UIRect* TweenAlpha::Rect() const {
    return target ? target : UIRect::RectOf(gameObject());
}
MeshRenderer* TweenAlpha::Mesh() const {
    return gameObject().GetComponent<MeshRenderer>();
}

float TweenAlpha::value() const {
    if (UIRect* r = Rect()) return r->alpha();
    if (MeshRenderer* m = Mesh()) return m->color.a;
    return 0;
}

void TweenAlpha::SetValue(float v) {
    if (UIRect* r = Rect()) {
        // Remembered, so later steps skip the lookup.
        target = r;
        r->SetAlpha(v);
    } else if (MeshRenderer* m = Mesh()) {
        m->color.a = v;
    }
}

} // namespace pawvane
