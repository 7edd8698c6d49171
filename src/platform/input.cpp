/*
 * Collects events in a queue and turns them into the input that one frame reads. The QueueX
 * functions each build an event for Queue, which drops what Known rejects and passes the rest on
 * to the recorder; readers see no change until BeginFrame. BeginFrame first clears last frame's
 * edges, ended touches and movement, then applies events in queue order, and may leave a tail of
 * them for the next frame.
 */
#include "input.h"

#include <algorithm>

namespace pawvane {

Touch Input::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) return Touch{0, {}, {}, TouchPhase::Canceled};
    return touches_[static_cast<size_t>(index)];
}

void Input::QueueKey(KeyCode key, bool down) {
    Queue({EventKind::Key, key, down, 0, {}});
}
void Input::QueueMouseButton(bool down, Vector2 position) {
    Queue({EventKind::MouseButton, KeyCode::Count, down, 0, position});
}
void Input::QueueMouseMove(Vector2 position) {
    Queue({EventKind::MouseMove, KeyCode::Count, false, 0, position});
}
void Input::QueueTouchBegin(int fingerId, Vector2 position) {
    Queue({EventKind::TouchBegin, KeyCode::Count, true, fingerId, position});
}
void Input::QueueTouchMove(int fingerId, Vector2 position) {
    Queue({EventKind::TouchMove, KeyCode::Count, false, fingerId, position});
}
void Input::QueueTouchEnd(int fingerId, Vector2 position, bool canceled) {
    Queue({canceled ? EventKind::TouchCancel : EventKind::TouchEnd, KeyCode::Count, false, fingerId,
           position});
}

// The key is checked for Key events alone, since the others carry KeyCode::Count. The check keeps
// Index(e.key) inside keys_ when BeginFrame applies the event.
bool Input::Known(const InputEvent& e) {
    return e.kind < EventKind::Count && (e.kind != EventKind::Key || e.key < KeyCode::Count);
}

void Input::Queue(const InputEvent& event) {
    if (!Known(event)) return;
    events_.push_back(event);
    if (recorder_) recorder_->OnQueued(event);
}

Input::State Input::state() const {
    State s;
    for (size_t k = 0; k < keys_.size(); ++k)
        if (keys_[k].held) s.keysHeld |= 1u << k;
    s.mouseHeld = mouse_.held;
    s.mousePosition = mousePosition_;
    s.touches = touches_;
    s.queued = events_;
    return s;
}

// Edges start out false, so a key restored as held does not read as newly pressed. Events go
// straight into events_ and not through Queue, which would report them to the recorder a second
// time.
void Input::SetState(const State& s) {
    for (size_t k = 0; k < keys_.size(); ++k)
        keys_[k] = {(s.keysHeld >> k & 1u) != 0, false, false};
    mouse_ = {s.mouseHeld, false, false};
    mousePosition_ = s.mousePosition;
    touches_ = s.touches;
    events_.clear();
    for (const InputEvent& e : s.queued)
        if (Known(e)) events_.push_back(e);
}

// Edges come only from a change of held, so a repeated down gives none. Down and up queued for the
// same frame leave both edges set and held false, so a quick tap is still seen.
void Input::Press(Button& b, bool down) {
    if (down && !b.held) b.down = true;
    if (!down && b.held) b.up = true;
    b.held = down;
}

// Finished touches are skipped, so a finger id that begins again in the frame its old touch ended
// gets a touch of its own.
Touch* Input::FindTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended &&
            t.phase != TouchPhase::Canceled)
            return &t;
    return nullptr;
}

void Input::BeginFrame() {
    for (Button& k : keys_)
        k.down = k.up = false;
    mouse_.down = mouse_.up = false;
    // Touches that ended last frame are gone; the others stand still until an event moves them.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    size_t i = 0;
    for (; i < events_.size(); ++i) {
        const Event& e = events_[i];
        if (e.kind == EventKind::TouchEnd || e.kind == EventKind::TouchCancel) {
            Touch* t = FindTouch(e.fingerId);
            if (!t) continue;
            // A touch must be seen as begun in one frame and ended in a later one: an end in its
            // first frame waits for the next.
            if (t->phase == TouchPhase::Began) break;
            t->deltaPosition = t->deltaPosition + (e.position - t->position);
            t->position = e.position;
            t->phase = e.kind == EventKind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
            continue;
        }
        switch (e.kind) {
        case EventKind::Key:
            Press(keys_[Index(e.key)], e.down);
            break;
        case EventKind::MouseButton:
            mousePosition_ = e.position;
            Press(mouse_, e.down);
            break;
        case EventKind::MouseMove:
            mousePosition_ = e.position;
            break;
        case EventKind::TouchBegin:
            if (!FindTouch(e.fingerId))
                touches_.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
            break;
        case EventKind::TouchMove:
            if (Touch* t = FindTouch(e.fingerId)) {
                // Movement adds up over the frame: from x 10, moves to 14 and 20 give 4 + 6 = 10.
                // A touch in phase Began keeps that phase, so its first frame still reads as
                // begun.
                t->deltaPosition = t->deltaPosition + (e.position - t->position);
                t->position = e.position;
                if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            }
            break;
        default:
            break;
        }
    }
    // After the break, i is the waiting end event, so it and everything behind it, keys included,
    // stay queued in order.
    events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(i));
}

} // namespace pawvane
