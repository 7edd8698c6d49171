#pragma once
#include "frame_stats.h"
#include "letterbox.h"
namespace pawvane {
class Engine;
}
namespace pawvane::render {
class UiRenderer {
public:
    void Draw(Engine&, const Letterbox&, FrameStats&) {}
};
} // namespace pawvane::render
