// A material: a shader name, a main colour and named float properties ("_Blend" of the day and
// night sky). Renderers share materials by pointer, as editor engines share material assets, so
// changing a property shows on every object that uses the material.
#pragma once

#include "math.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pawvane {

class Material {
public:
    Material() = default;
    explicit Material(std::string materialName, std::string shaderName = "")
        : name(std::move(materialName)), shader(std::move(shaderName)) {}

    std::string name;
    std::string shader;
    Color color{1, 1, 1, 1};

    void SetFloat(std::string_view property, float value);
    // 0 for a property never set, as the shader default would read.
    float GetFloat(std::string_view property) const;
    bool HasProperty(std::string_view property) const;
    const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }

private:
    std::vector<std::pair<std::string, float>> floats_; // few per material: a list beats a map
};

} // namespace pawvane
