// A one-line text field: pressing it gives it keyboard focus, typed text goes into `value()`
// (control characters and broken UTF-8 are dropped, at most characterLimit characters), the
// Return key submits it. Its label shows the value, or defaultText (the placeholder) while the
// value is empty.
#pragma once

#include "platform/component.h"
#include "ui_event_handler.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pawvane {

class Label;

class TextInput : public Component, public UIEventHandler {
public:
    // The label that shows the text; its text when the input wakes becomes defaultText if none
    // is set.
    Label* label = nullptr;
    std::string defaultText;
    int characterLimit = 0; // characters (code points); 0: no limit
    std::vector<std::function<void()>> onChange;
    std::vector<std::function<void()>> onSubmit;

    const std::string& value() const { return value_; }
    // Cleaned and cut to the limit like typed text; onChange runs when it changes.
    void SetValue(std::string_view text);
    void SetDefaultText(std::string text);
    bool isSelected() const { return selected_; }

    void Insert(std::string_view utf8);
    void Backspace();
    void Submit();

    // The input whose callbacks run, else nullptr.
    static TextInput* current();

    void OnSelect(bool selected) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Changed();
    void ShowOnLabel();

    std::string value_;
    bool selected_ = false;
};

} // namespace pawvane
