#include "custom_ui_localize.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_input.h"
#include "platform/ui/ui_rect.h"

#include <charconv>

namespace pawvane {

namespace {

// Replaces every `placeholder` in `text` by the grouped number, into `out`.
void AppendReplaced(std::string& out, std::string_view text, std::string_view placeholder,
                    int64_t number, const Localization& loc) {
    size_t from = 0;
    for (size_t at = text.find(placeholder); at != std::string_view::npos;
         at = text.find(placeholder, from)) {
        out.append(text, from, at - from);
        loc.AppendNumber(out, number);
        from = at + placeholder.size();
    }
    out.append(text, from);
}

void AppendInt(std::string& out, int value) {
    char digits[16];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

} // namespace

void CustomUILocalize::BuildText(std::string& out, const std::string& keyText, bool isFront,
                                 bool isDouble, int addCenterData, int addDataInt,
                                 std::string_view addDataStr, const Localization& loc) {
    out.clear();
    if (addCenterData > 0) {
        if (isDouble) {
            // "%1%" first, into a scratch copy, then "%2%" into the result; the two passes keep
            // a number's digits from ever being read as a placeholder.
            thread_local std::string first;
            first.clear();
            AppendReplaced(first, keyText, "%1%", addCenterData, loc);
            AppendReplaced(out, first, "%2%", addDataInt, loc);
        } else {
            AppendReplaced(out, keyText, "%%", addCenterData, loc);
        }
        return;
    }
    auto appendWord = [&] {
        if (addDataInt >= 1)
            AppendInt(out, addDataInt);
        else
            out.append(addDataStr);
    };
    if (isFront) {
        appendWord();
        out += ' ';
        out += keyText;
    } else {
        out += keyText;
        out += ' ';
        appendWord();
    }
}

void CustomUILocalize::OnLocalize() {
    if (key.empty())
        if (const Label* label = gameObject().GetComponent<Label>()) key = label->text;
    if (key.empty()) return;
    Localization& loc = engine().localization();
    BuildText(text_, loc.Text(key), isFront, isDouble, AddCenterData, AddDataInt, AddDataStr, loc);
    value(text_);
}

void CustomUILocalize::value(std::string_view text) {
    if (text.empty()) return;
    GameObject& self = gameObject();
    if (Label* label = self.GetComponent<Label>()) {
        // The label of a text field shows the field's placeholder while it is empty, so the
        // text belongs there.
        TextInput* input = FindInParents<TextInput>(self);
        if (input && input->label == label)
            input->SetDefaultText(std::string(text));
        else
            label->text.assign(text);
        return;
    }
    if (Sprite* sprite = self.GetComponent<Sprite>()) {
        // A button that shows its states on this sprite would put its old picture back.
        Button* button = FindInParents<Button>(self);
        if (button && &button->target() == &self) button->SetNormalSprite(std::string(text));
        sprite->spriteName.assign(text);
        sprite->MakePixelPerfect();
    }
}

void CustomUILocalize::Start() {
    mStarted = true;
    OnLocalize();
}

void CustomUILocalize::OnEnable() {
    registeredWith_ = &engine().localization();
    registeredWith_->Register(*this);
    if (mStarted) OnLocalize();
}

void CustomUILocalize::OnDisable() {
    if (registeredWith_) registeredWith_->Unregister(*this);
    registeredWith_ = nullptr;
}

} // namespace pawvane
