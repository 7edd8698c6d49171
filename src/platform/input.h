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

// One queued event, as the feeders give it. Kept plain so that a run journal can store it and a
// replay queue it again.
enum class InputEventKind : uint8_t {
    Key,
    MouseButton,
    MouseMove,
    TouchBegin,
    TouchMove,
    TouchEnd,
    TouchCancel,
    Count
};

struct InputEvent {
    InputEventKind kind = InputEventKind::Key;
    KeyCode key = KeyCode::Count; // Key only
    bool down = false;            // Key and MouseButton
    int fingerId = 0;             // touches only
    Vector2 position;             // mouse and touches
};

// Told of every event as it is queued (the run journal's recorder).
class InputRecorder {
public:
    virtual void OnQueued(const InputEvent& event) = 0;

protected:
    ~InputRecorder() = default;
};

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
    // Any of the above, as an event (a replay). An event of an unknown kind or key is dropped.
    void Queue(const InputEvent& event);
    void SetScreenSize(Vector2 pixels) { screenSize_ = pixels; }
    // Not owned; null for none.
    void SetRecorder(InputRecorder* recorder) { recorder_ = recorder; }

    // What input holds between frames: held keys and button, the pointer, live touches and the
    // events still queued. A replay starts from the state its recording started from.
    struct State {
        uint32_t keysHeld = 0; // bit per KeyCode
        bool mouseHeld = false;
        Vector2 mousePosition;
        std::vector<Touch> touches;
        std::vector<InputEvent> queued;
    };
    State state() const;
    void SetState(const State& state);

    // Called by the engine at the frame's input point.
    void BeginFrame();

private:
    struct Button {
        bool held = false, down = false, up = false;
    };
    using EventKind = InputEventKind;
    using Event = InputEvent;
    static bool Known(const InputEvent& e);
    static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
    static void Press(Button& b, bool down);
    Touch* FindTouch(int fingerId);

    std::array<Button, static_cast<size_t>(KeyCode::Count)> keys_{};
    Button mouse_;
    Vector2 mousePosition_;
    Vector2 screenSize_{720, 1280};
    std::vector<Touch> touches_;
    std::vector<Event> events_;
    InputRecorder* recorder_ = nullptr;
};

} // namespace pawvane
