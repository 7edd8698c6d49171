// CustomUILocalize: a label (or sprite) that shows a text of the localization table by key, with
// up to two numbers or a word put into it, and shows it again when the language changes.
//
//   Number mode (AddCenterData > 0): "%%" in the text becomes AddCenterData, or, when isDouble,
//     "%1%" becomes AddCenterData and "%2%" AddDataInt; numbers are grouped as "{0:n0}" writes
//     them in the current language ("1,234"; "1 234" in Russian).
//   Key-plus-word mode (AddCenterData <= 0): the text and a word, one space apart: the word is
//     AddDataInt when it is 1 or more, else AddDataStr; isFront puts the word first.
//   An empty key is taken from the label's own text, so a label can carry its key as its text.
//
// On a sprite the finished text is a sprite name (one key can name a different picture per
// language); the sprite takes that picture at its pixel size.
//
// The component localizes once when it starts and again each time it is shown; while it is
// active it is registered with the localization table, which tells it of a language switch.
// Screens that change `key` or the numbers call OnLocalize() themselves.
#pragma once

#include "platform/component.h"
#include "platform/localization.h"

#include <string>
#include <string_view>

namespace pawvane {

class CustomUILocalize : public Component, public Localization::Listener {
public:
    bool isFront = false;
    bool isDouble = false;
    int AddCenterData = 0;
    int AddDataInt = 0;
    std::string AddDataStr;
    std::string key;
    bool mStarted = false;

    // Builds the text and shows it.
    void OnLocalize() override;
    // The `value` property (write-only): puts a finished text on the label or sprite. An empty
    // text changes nothing.
    void value(std::string_view text);

    // The text OnLocalize would show, for a key's text in the table. Exposed for tests and for
    // code that composes texts the same way.
    static void BuildText(std::string& out, const std::string& keyText, bool isFront, bool isDouble,
                          int addCenterData, int addDataInt, std::string_view addDataStr,
                          const Localization& localization);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string text_; // reused from one localization to the next
    Localization* registeredWith_ = nullptr;
};

} // namespace pawvane
