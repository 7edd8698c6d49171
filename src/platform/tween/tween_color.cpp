/*
 * Reads and writes go to a Widget if there is one, and otherwise to the mesh renderer. With
 * neither, reads give a default Color and writes do nothing.
 */
#include "tween_color.h"

#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/ui/widget.h"

namespace pawvane {

Widget* TweenColor::Target() const {
    return target ? target : gameObject().GetComponent<Widget>();
}
MeshRenderer* TweenColor::Mesh() const {
    return gameObject().GetComponent<MeshRenderer>();
}

Color TweenColor::value() const {
    if (Widget* w = Target()) return w->color;
    if (MeshRenderer* m = Mesh()) return m->color;
    return {};
}

void TweenColor::SetValue(Color v) {
    if (Widget* w = Target()) {
        // Keeps the widget found, so later steps need no lookup.
        target = w;
        w->color = v;
    } else if (MeshRenderer* m = Mesh()) {
        m->color = v;
    }
}

} // namespace pawvane
