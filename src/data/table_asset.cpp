/*
 * Fills the caller's slot with the table's text if it is unset and returns a view of it, which
 * holds only while the slot's string stays unchanged.
 */
#include "table_asset.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace pawvane {

std::string_view LoadTableAsset(Engine& engine, std::optional<std::string>& slot,
                                const char* name) {
    if (!slot) slot = engine.resources().LoadText(name);
    if (!slot) {
        PV_LOG_ERROR("the table \"%s\" is missing; it reads as empty", name);
        return {};
    }
    return *slot;
}

} // namespace pawvane
