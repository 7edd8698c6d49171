/*
 * Checks how CustomUILocalize turns a key, the current language and optional numbers or words into
 * what is shown on a label, a sprite or a text field. Each test builds objects, sets the
 * component's fields and steps one frame, which starts the component and localizes it for the
 * first time. After that, a changed field has no effect until OnLocalize is called or the language
 * is switched. The fixture loads a small table and starts in English, so expected texts can be
 * read off the table.
 */
#include "engine_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/text_input.h"
#include "shell/custom_ui_localize.h"

#include <gtest/gtest.h>

namespace pawvane {
namespace {

// The first column is the key and the header names the languages. %% marks the place of a single
// number, %1% and %2% the places of two. The Flag row holds sprite names instead of words.
constexpr std::string_view kTable =
    "KEY,Korean,English,Japanese,Chinese,Russian\n"
    "Gold,골드 %%,%% gold,%%ゴールド,%%金币,Золото: %%\n"
    "Pieces,%1%/%2% 조각,%1% of %2% pieces,かけら %1%/%2%,碎片 %1%/%2%,Части: %1% из %2%\n"
    "Lv,Lv.,Lv.,Lv.,Lv.,Ур.\n"
    "Start,출발,Start,スタート,出发,Старт\n"
    "Plain,그냥,Just text,ただの,只是,Просто\n"
    "Flag,Flag_Ko,Flag_En,Flag_Ja,Flag_Zh,Flag_Ru\n"
    "Nick,닉네임 입력,Type a nickname,入力,输入,Введите имя\n"
    "Twice,%% + %%,%% and %%,%%と%%,%%和%%,%% и %%\n";

class CustomUILocalizeTest : public testing::EngineFixture {
protected:
    CustomUILocalizeTest() {
        // An ASSERT can't be used in a constructor, since it returns from the function, so a
        // failed load is recorded with EXPECT.
        EXPECT_TRUE(engine->localization().LoadCsv(kTable));
        engine->localization().SetLanguage("English");
    }

    // A label with a localized text; `text` is the label's own text before it starts.
    CustomUILocalize& MakeLabel(std::string key, std::string text = {}) {
        CustomUILocalize* loc = nullptr;
        engine->Build([&] {
            // Both arguments are read here, before the lines below move them away.
            GameObject& o = engine->CreateObject("Label " + key + text);
            o.AddComponent<Label>().text = std::move(text);
            loc = &o.AddComponent<CustomUILocalize>();
            loc->key = std::move(key);
        });
        // The component has not started yet, so a caller can still set numbers, words and flags
        // before stepping the first frame.
        return *loc;
    }
    static const std::string& TextOf(const CustomUILocalize& l) {
        return l.gameObject().GetComponent<Label>()->text;
    }
    void Language(std::string_view name) { engine->localization().SetLanguage(name); }
};

TEST_F(CustomUILocalizeTest, LocalizesWhenItStartsAndMarksItself) {
    CustomUILocalize& l = MakeLabel("Start");
    EXPECT_FALSE(l.mStarted);
    EXPECT_EQ(TextOf(l), "");
    StepFrames(1);
    EXPECT_TRUE(l.mStarted);
    // The trailing space comes from key-plus-word mode, which puts a space between text and word
    // even when the word is empty. The same space appears in other expectations below.
    EXPECT_EQ(TextOf(l), "Start ");
}

TEST_F(CustomUILocalizeTest, AnEmptyKeyIsTakenFromTheLabelsOwnText) {
    // The label's text "Start" becomes the key when the component starts. The key is kept, so the
    // switch to Korean still finds the row although the label by then shows the translated text.
    CustomUILocalize& own = MakeLabel("", "Start");
    CustomUILocalize& none = MakeLabel("", "");
    StepFrames(1);
    EXPECT_EQ(own.key, "Start");
    EXPECT_EQ(TextOf(own), "Start ");
    Language("Korean");
    EXPECT_EQ(TextOf(own), "출발 ");
    EXPECT_EQ(none.key, "");
    EXPECT_EQ(TextOf(none), ""); // nothing to show
}

// The fields isDouble, center and second go to isDouble, AddCenterData and AddDataInt; shown is
// the exact text expected in the given language.
struct NumberCase {
    const char* name;
    const char* key;
    bool isDouble;
    int center;
    int second;
    const char* language;
    const char* shown;
};

// The base fixture is already a test class, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second test base.
class CustomUILocalizeNumberTest : public CustomUILocalizeTest,
                                   public ::testing::WithParamInterface<NumberCase> {};

TEST_P(CustomUILocalizeNumberTest, PutsNumbersIntoTheText) {
    const NumberCase& c = GetParam();
    Language(c.language);
    CustomUILocalize& l = MakeLabel(c.key);
    l.isDouble = c.isDouble;
    l.AddCenterData = c.center;
    l.AddDataInt = c.second;
    StepFrames(1);
    EXPECT_EQ(TextOf(l), c.shown);
}

// Numbers are grouped in the manner of the language: 1234 is "1,234" in English, and 1234567 has
// spaces between its groups in Russian. A text without a placeholder drops its number, so Plain
// with 99 stays "Just text".
INSTANTIATE_TEST_SUITE_P(
    Cases, CustomUILocalizeNumberTest,
    ::testing::Values(
        NumberCase{"grouped_english", "Gold", false, 1234, 0, "English", "1,234 gold"},
        NumberCase{"grouped_korean", "Gold", false, 1234, 0, "Korean", "골드 1,234"},
        NumberCase{"grouped_russian", "Gold", false, 1234567, 0, "Russian", "Золото: 1 234 567"},
        NumberCase{"small", "Gold", false, 7, 0, "Japanese", "7ゴールド"},
        NumberCase{"every_placeholder", "Twice", false, 3, 0, "English", "3 and 3"},
        NumberCase{"two_numbers", "Pieces", true, 3, 12000, "English", "3 of 12,000 pieces"},
        NumberCase{"two_numbers_chinese", "Pieces", true, 1500, 2, "Chinese", "碎片 1,500/2"},
        // With no main number a two-number text is a key-plus-word text.
        NumberCase{"two_numbers_center_zero", "Pieces", true, 0, 5, "English",
                   "%1% of %2% pieces 5"},
        NumberCase{"text_without_placeholder", "Plain", false, 99, 0, "English", "Just text"}),
    [](const auto& param) { return std::string(param.param.name); });

// With AddCenterData left at 0 the component joins text and word: 7 gives "Lv. 7", or "7 Lv." with
// isFront. A nonzero AddDataInt wins over AddDataStr. With isFront and no word, the joining space
// ends up in front.
TEST_F(CustomUILocalizeTest, KeyPlusWordPutsTheWordAfterOrBefore) {
    CustomUILocalize& level = MakeLabel("Lv");
    level.AddDataInt = 7;
    CustomUILocalize& front = MakeLabel("Lv");
    front.AddDataInt = 7;
    front.isFront = true;
    CustomUILocalize& word = MakeLabel("Lv");
    word.AddDataStr = "MAX";
    CustomUILocalize& intBeatsWord = MakeLabel("Lv");
    intBeatsWord.AddDataInt = 1;
    intBeatsWord.AddDataStr = "ignored";
    CustomUILocalize& noWord = MakeLabel("Lv");
    noWord.isFront = true;
    StepFrames(1);
    EXPECT_EQ(TextOf(level), "Lv. 7");
    EXPECT_EQ(TextOf(front), "7 Lv.");
    EXPECT_EQ(TextOf(word), "Lv. MAX");
    EXPECT_EQ(TextOf(intBeatsWord), "Lv. 1");
    EXPECT_EQ(TextOf(noWord), " Lv.");
    Language("Russian");
    // The number is combined anew with the Russian text, so the switch keeps the 7.
    EXPECT_EQ(TextOf(level), "Ур. 7");
}

TEST_F(CustomUILocalizeTest, ScreensRelocalizeAfterChangingKeyOrNumbers) {
    CustomUILocalize& l = MakeLabel("Gold");
    l.AddCenterData = 10;
    StepFrames(1);
    EXPECT_EQ(TextOf(l), "10 gold");
    l.AddCenterData = 25000;
    EXPECT_EQ(TextOf(l), "10 gold"); // nothing changes until asked
    l.OnLocalize();
    EXPECT_EQ(TextOf(l), "25,000 gold");
    l.key = "Start";
    // Zero is needed to leave number mode. With 25000 still set, Start would be treated like the
    // Plain case above and come out without its trailing space.
    l.AddCenterData = 0;
    l.OnLocalize();
    EXPECT_EQ(TextOf(l), "Start ");
}

TEST_F(CustomUILocalizeTest, ASwitchRelocalizesShownLabelsAndHiddenOnesWhenShown) {
    CustomUILocalize& shown = MakeLabel("Gold");
    shown.AddCenterData = 5000;
    CustomUILocalize& hidden = MakeLabel("Start");
    StepFrames(1);
    // Hidden after the first frame, so the component has already started and showing it again is
    // not its first start.
    hidden.gameObject().SetActive(false);

    Language("Russian");
    EXPECT_EQ(TextOf(shown), "Золото: 5 000");
    EXPECT_EQ(TextOf(hidden), "Start "); // not told while hidden
    // Showing the object localizes it at once, with no frame stepped in between.
    hidden.gameObject().SetActive(true);
    EXPECT_EQ(TextOf(hidden), "Старт ");

    // A label destroyed with its object is no longer told.
    engine->Destroy(shown.gameObject());
    StepFrames(1);
    // The one listener left is the label that was hidden earlier. The reference shown belongs to a
    // destroyed object and must not be read from here on.
    EXPECT_EQ(engine->localization().listenerCount(), 1u);
    Language("Japanese");
    EXPECT_EQ(TextOf(hidden), "スタート ");
}

TEST_F(CustomUILocalizeTest, AnEmptyTextChangesNothing) {
    CustomUILocalize& l = MakeLabel("Start");
    StepFrames(1);
    // An empty value is ignored, while "Other" is written as given, with no key lookup and no
    // added space.
    l.value("");
    EXPECT_EQ(TextOf(l), "Start ");
    l.value("Other");
    EXPECT_EQ(TextOf(l), "Other");
}

TEST_F(CustomUILocalizeTest, OnASpriteTheTextIsAPictureAtItsPixelSize) {
    // The two pictures differ in width and height, so the size checks below tell which one was
    // applied.
    SpriteAtlas::Default().Register("Flag_En", {64, 40});
    SpriteAtlas::Default().Register("Flag_Ko", {48, 48});
    CustomUILocalize* loc = nullptr;
    Sprite* sprite = nullptr;
    Button* button = nullptr;
    engine->Build([&] {
        GameObject& o = engine->CreateObject("Flag button");
        sprite = &o.AddComponent<Sprite>();
        sprite->spriteName = "Flag_Old";
        button = &o.AddComponent<Button>();
        loc = &o.AddComponent<CustomUILocalize>();
        loc->key = "Flag";
    });
    StepFrames(1);
    // The added space makes this a different name from the registered "Flag_En".
    EXPECT_EQ(sprite->spriteName, "Flag_En ");
    // Key-plus-word adds a space: sprite names are used in number mode or with a word.
    loc->key = "Flag";
    // A nonzero number selects number mode. The name has no placeholder, so the 1 is dropped and
    // the exact sprite name remains.
    loc->AddCenterData = 1;
    loc->OnLocalize();
    EXPECT_EQ(sprite->spriteName, "Flag_En");
    EXPECT_FLOAT_EQ(sprite->width, 64);
    EXPECT_FLOAT_EQ(sprite->height, 40);
    EXPECT_EQ(button->normalSprite, "Flag_En"); // the button keeps showing the new picture
    // The switch alone must update the sprite, its size and the button's normal picture.
    Language("Korean");
    EXPECT_EQ(sprite->spriteName, "Flag_Ko");
    EXPECT_EQ(button->normalSprite, "Flag_Ko");
    EXPECT_FLOAT_EQ(sprite->width, 48);
}

TEST_F(CustomUILocalizeTest, TheLabelOfATextFieldGetsThePlaceholder) {
    TextInput* input = nullptr;
    Label* label = nullptr;
    engine->Build([&] {
        GameObject& field = engine->CreateObject("Nick field");
        input = &field.AddComponent<TextInput>();
        GameObject& text = engine->CreateObject("Nick label", &field.transform());
        label = &text.AddComponent<Label>();
        label->text = "Nick";
        input->label = label;
        // No key is set, so it is taken from the label's text, "Nick". As the label belongs to the
        // input, the localized text also becomes the input's defaultText.
        text.AddComponent<CustomUILocalize>();
    });
    StepFrames(1);
    EXPECT_EQ(input->defaultText, "Type a nickname ");
    EXPECT_EQ(label->text, "Type a nickname ");
    // Once a value is entered, a language switch changes defaultText but leaves the label showing
    // that value.
    input->SetValue("Momo");
    Language("Korean");
    EXPECT_EQ(input->defaultText, "닉네임 입력 ");
    EXPECT_EQ(label->text, "Momo"); // the typed name stays
}

} // namespace
} // namespace pawvane
