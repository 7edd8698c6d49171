/*
 * Edits a UTF-8 string by whole characters and mirrors it on a label. Typed and assigned text both
 * go through AppendClean, which filters it and applies the limit; a real change then goes to
 * Changed, which updates the label before running the callbacks. While callbacks run, a shared
 * pointer names the input they belong to.
 */
#include "text_input.h"

#include "label.h"
#include "platform/guarded_call.h"
#include "ui_input_system.h"
#include "widget.h"

namespace pawvane {

namespace {

TextInput* g_current = nullptr;

// Appends the valid, printable characters of `text` to `out` while `out` holds fewer than
// `limit` characters (0: no limit).
void AppendClean(std::string& out, std::string_view text, int limit) {
    // Counts characters by skipping UTF-8 continuation bytes (10xxxxxx).
    auto count = [](std::string_view s) {
        int n = 0;
        for (unsigned char c : s)
            n += (c & 0xC0) != 0x80;
        return n;
    };
    int have = count(out);
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The top bits of the first byte give the length: 0xC3 >> 5 is 6, so 2 bytes. A stray
        // continuation byte gives 0.
        const size_t len = b < 0x80         ? 1
                           : (b >> 5) == 6  ? 2
                           : (b >> 4) == 14 ? 3
                           : (b >> 3) == 30 ? 4
                                            : 0;
        bool ok = len > 0 && i + len <= text.size();
        for (size_t k = 1; ok && k < len; ++k)
            ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!ok) {
            // Only one byte is skipped, so a valid character right after a broken start is kept.
            ++i;
            continue;
        }
        const bool control = len == 1 && (b < 0x20 || b == 0x7F);
        if (!control) {
            if (limit > 0 && have >= limit) return;
            out.append(text.substr(i, len));
            ++have;
        }
        i += len;
    }
}

} // namespace

TextInput* TextInput::current() {
    return g_current;
}

void TextInput::Awake() {
    if (Widget* w = gameObject().GetComponent<Widget>()) w->takesEvents = true;
    // Must come before ShowOnLabel, which overwrites the label's text.
    if (defaultText.empty() && label) defaultText = label->text;
    ShowOnLabel();
}

void TextInput::OnDisable() {
    if (selected_)
        if (UIInputSystem* ui = UIInputSystem::Of(engine())) ui->Select(nullptr);
    // Cleared here too, because the input system sends OnSelect only to components that are active
    // and enabled.
    selected_ = false;
    UIInputSystem::Forget(gameObject());
}

void TextInput::ShowOnLabel() {
    if (label) label->text = value_.empty() ? defaultText : value_;
}

void TextInput::Changed() {
    ShowOnLabel();
    // Saved and restored, so a callback that changes another input gets its own input back as
    // current afterwards.
    TextInput* before = g_current;
    g_current = this;
    RunAllGuarded(gameObject(), "text input change", onChange);
    g_current = before;
}

void TextInput::SetValue(std::string_view text) {
    std::string clean;
    AppendClean(clean, text, characterLimit);
    if (clean == value_) return;
    value_ = std::move(clean);
    Changed();
}

void TextInput::SetDefaultText(std::string text) {
    defaultText = std::move(text);
    ShowOnLabel();
}

void TextInput::Insert(std::string_view utf8) {
    const size_t before = value_.size();
    AppendClean(value_, utf8, characterLimit);
    if (value_.size() != before) Changed();
}

void TextInput::Backspace() {
    if (value_.empty()) return;
    size_t end = value_.size() - 1;
    // Steps back to the character's first byte: in "aé" (61 C3 A9) end goes from 2 to 1, and the
    // erase leaves "a".
    while (end > 0 && (static_cast<unsigned char>(value_[end]) & 0xC0) == 0x80)
        --end;
    value_.erase(end);
    Changed();
}

void TextInput::Submit() {
    TextInput* before = g_current;
    g_current = this;
    RunAllGuarded(gameObject(), "text input submit", onSubmit);
    g_current = before;
}

void TextInput::OnSelect(bool selected) {
    selected_ = selected;
}

} // namespace pawvane
