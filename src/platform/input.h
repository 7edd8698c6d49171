// Keyboard, mouse and touch input of the frame, as game logic reads it.
//
// Events are queued by whoever produces them (the window's event pump, a test, the autoplay bot,
// a replay) and become visible together at the input point of the next frame, so input is a pure
// function of (event, frame number) and a recorded run replays exactly. Positions are screen
// pixels, x to the right and y upward, origin at the bottom left.
#pragma once

#include "math.h"

#include <array>
#include <cstdint>
#include <vector>

namespace pawvane {

enum class KeyCode : uint8_t {
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Space,
    Escape,
    Return,
    N,
    Count
};

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition; // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    Input() {
        events_.reserve(64);
        touches_.reserve(8);
    }

    // ---- reading (game logic) --------------------------------------------------------------
    bool GetKey(KeyCode key) const { return keys_[Index(key)].held; }
    bool GetKeyDown(KeyCode key) const { return keys_[Index(key)].down; }
    bool GetKeyUp(KeyCode key) const { return keys_[Index(key)].up; }
    // Button 0 is the primary (left) button; the others read as never pressed.
    bool GetMouseButton(int button) const { return button == 0 && mouse_.held; }
    bool GetMouseButtonDown(int button) const { return button == 0 && mouse_.down; }
    bool GetMouseButtonUp(int button) const { return button == 0 && mouse_.up; }
    Vector2 mousePosition() const { return mousePosition_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Checked: an index out of range gives a default touch in phase Canceled.
    Touch GetTouch(int index) const;
    Vector2 screenSize() const { return screenSize_; }

    // ---- feeding (window, tests, bot, replay) -----------------------------------------------
    void QueueKey(KeyCode key, bool down);
    void QueueMouseButton(bool down, Vector2 position);
    void QueueMouseMove(Vector2 position);
    void QueueTouchBegin(int fingerId, Vector2 position);
    void QueueTouchMove(int fingerId, Vector2 position);
    void QueueTouchEnd(int fingerId, Vector2 position, bool canceled = false);
    void SetScreenSize(Vector2 pixels) { screenSize_ = pixels; }

    // Called by the engine at the frame's input point.
    void BeginFrame();

private:
    struct Button {
        bool held = false, down = false, up = false;
    };
    enum class EventKind : uint8_t {
        Key,
        MouseButton,
        MouseMove,
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel
    };
    struct Event {
        EventKind kind;
        KeyCode key;
        bool down;
        int fingerId;
        Vector2 position;
    };
    static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
    static void Press(Button& b, bool down);
    Touch* FindTouch(int fingerId);

    std::array<Button, static_cast<size_t>(KeyCode::Count)> keys_{};
    Button mouse_;
    Vector2 mousePosition_;
    Vector2 screenSize_{720, 1280};
    std::vector<Touch> touches_;
    std::vector<Event> events_;
};

} // namespace pawvane
