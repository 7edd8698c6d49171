// The message screen a bad data folder shows: built with nothing loaded, it closes on its button
// and on the keys a desktop player reaches for.
#include "platform/engine.h"
#include "platform/headless_systems.h"
#include "platform/ui/label.h"
#include "scenes/message_screen.h"
#include "ui_driver.h"

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

class MessageScreenTest : public ::testing::Test {
protected:
    MessageScreenTest() {
        BuildMessageScreen(engine, {"Pawvane cannot start", "The folder is a file.", "Quit"},
                           [this] { ++closes; });
        engine.Tick(1.0 / 60);
    }
    Engine engine; // no services at all: the store and the assets may be what is wrong
    HeadlessSystems systems{engine};
    int closes = 0;
};

TEST_F(MessageScreenTest, ShowsItsWordsAndClosesOnItsButton) {
    EXPECT_EQ(engine.Find("Text")->GetComponent<Label>()->text, "The folder is a file.");
    EXPECT_EQ(engine.Find("Caption")->GetComponent<Label>()->text, "Quit");
    UIDriver(engine).Click(*engine.Find("CloseButton"));
    EXPECT_EQ(closes, 1);
}

TEST_F(MessageScreenTest, ClosesOnReturnSpaceOrEscape) {
    for (KeyCode key : {KeyCode::Return, KeyCode::Space, KeyCode::Escape}) {
        engine.input.QueueKey(key, true);
        engine.Tick(1.0 / 60);
        engine.input.QueueKey(key, false);
        engine.Tick(1.0 / 60);
    }
    EXPECT_EQ(closes, 3);
}

} // namespace
} // namespace pawvane::testing
