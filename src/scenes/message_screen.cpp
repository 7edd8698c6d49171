/*
 * Builds a self-contained notice in one pass: camera, UI root, full-screen sheet, title, body text
 * and a button. The caller's callback is shared out to two listeners, a component that polls the
 * keyboard on each update and the button's click list, so either route can end the screen.
 */
#include "message_screen.h"

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_root.h"
#include "scene_widgets.h"

namespace pawvane {
namespace {

using namespace scene_widgets;

constexpr Color kBackdrop{0.1f, 0.13f, 0.24f, 1};
// Measured from the screen's centre, the title box spans y 400 to 540 and the text box -350 to
// 370, which leaves 30 units between them.
constexpr Vector2 kTitleAt{0, 470};
constexpr Vector2 kTitleBox{640, 140};
constexpr float kTitleSize = 46;
constexpr Vector2 kTextAt{0, 10};
constexpr Vector2 kTextBox{640, 720};
constexpr float kTextSize = 28;
constexpr float kLineSpacing = 8;
constexpr Vector2 kButtonAt{0, -480};

// Closes on the keys a desktop player reaches for, as well as on the button.
class MessageScreenKeys : public Component {
public:
    std::function<void()> close;

protected:
    void Update() override {
        const Input& in = engine().input;
        // The callback is tested first because calling an empty std::function throws. Several keys
        // going down in one frame still make a single call.
        if (close && (in.GetKeyDown(KeyCode::Return) || in.GetKeyDown(KeyCode::Space) ||
                      in.GetKeyDown(KeyCode::Escape)))
            close();
    }
};

} // namespace

void BuildMessageScreen(Engine& e, const MessageScreenText& message, std::function<void()> close) {
    // The lambda borrows the parameters by reference, so it must run before this function returns.
    e.Build([&] {
        e.CreateObject("Main Camera").AddComponent<Camera>().backgroundColor = kBackdrop;
        GameObject& rootObject = e.CreateObject("MessageRoot");
        rootObject.AddComponent<UIRoot>();
        // This has to stay a copy: the button further down moves `close` away, and taking it after
        // that would leave the keys without a callback.
        rootObject.AddComponent<MessageScreenKeys>().close = close;
        Transform& root = rootObject.transform();
        Sheet(e, root, "Backdrop", kBackdrop, 0);

        Label& title = TextBox(e, root, "Title", kTitleAt, kTitleBox, kTitleSize, kWhite, 1);
        title.text = message.title;
        title.SetOutline(kDark, 2);
        Label& text = TextBox(e, root, "Text", kTextAt, kTextBox, kTextSize, kWhite, 1);
        text.text = message.text;
        text.alignment = TextAlignment::Left;
        text.spacingY = kLineSpacing;

        Sprite& face = ButtonFace(e, root, "CloseButton", kButtonAt, kButtonSize);
        // Above the sheet at 0 and the texts at 1; the caption goes to 3 so its own face does not
        // cover it.
        face.depth = 2;
        face.gameObject().AddComponent<Button>().onClick.push_back(std::move(close));
        Text(e, face.transform(), "Caption", {}, 34, message.button).depth = 3;
    });
}

} // namespace pawvane
