// The run's cues for the window's flourishes, read from the run scene's referee and runner (see
// render/run_cues.h); a plain "no run" when no run scene is loaded.
#pragma once

#include "render/run_cues.h"

namespace pawvane {

render::RunCues ReadRunCues();

} // namespace pawvane
