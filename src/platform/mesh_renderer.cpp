/*
 * Multiplies renderer and material colours per channel, alpha included: 0.5 and 0.5 give 0.25.
 */
#include "mesh_renderer.h"

namespace pawvane {

Color MeshRenderer::finalColor() const {
    if (!material) return color;
    const Color m = material->color;
    return {color.r * m.r, color.g * m.g, color.b * m.b, color.a * m.a};
}

} // namespace pawvane
