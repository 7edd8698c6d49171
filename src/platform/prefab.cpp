/*
 * Runs a template's factory inside Engine::Build; an empty template throws before the engine is
 * involved.
 */
#include "prefab.h"

#include "engine.h"

#include <stdexcept>

namespace pawvane {

GameObject& Prefab::Instantiate(Engine& engine, Transform* parent) const {
    if (!factory_) throw std::logic_error("Instantiate of an empty template '" + name_ + "'");
    return engine.Build([&]() -> GameObject& { return factory_(engine, parent); });
}

} // namespace pawvane
