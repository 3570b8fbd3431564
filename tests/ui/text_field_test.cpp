#include "ui/widgets/text_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/text_font.h"
#include "core/utf8.h"
#include "engine/keyboard.h"
#include "engine/thread.h"
#include "tests/fixtures/recording_renderer.h"
#include "tests/ui/canvas_test_fixture.h"
#include "tests/ui/recording_automation_hooks.h"

namespace {

// A text drawn with an edge comes as one draw per pass: a run of one string is one text.
std::vector<std::string> runsOf(std::vector<std::string> texts) {
  texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
  return texts;
}

using game::TextField;
using Kind = fixtures::RecordingRenderer::Kind;

class TextFieldTest : public uitest::CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    field.width = 120;
    field.height = 20;
  }
  void TearDown() override { TextField::closeKeyboard(); }

  void type(std::u32string_view keys) {
    for (char32_t c : keys) field.keyPressed(static_cast<int>(c));
  }
  static int width(std::string_view s) { return game::TextFont::font(19).getWidth(s); }

  // Fields take the desktop's keypad timeout when they are made.
  bool desktop_ = (game::DeviceInfo::state().isPC = true);
  TextField field;
};

TEST_F(TextFieldTest, VietnameseTextCountsCharactersAndBackspaceTakesAWholeOne) {
  type(U"Việt ngữ");
  EXPECT_EQ(field.text(), "Việt ngữ");
  EXPECT_EQ(field.length(), 8);
  EXPECT_EQ(field.caretPos(), 8);

  field.keyPressed(-8);
  field.keyPressed(-8);  // the same frame: ignored
  EXPECT_EQ(field.text(), "Việt ng");
  field.update();
  field.keyPressed(-8);
  EXPECT_EQ(field.text(), "Việt n");

  // The delete soft key backspaces too, with no per-frame limit.
  field.deleteCommand->listener->perform(field.deleteCommand->actionId, {});
  field.deleteCommand->listener->perform(field.deleteCommand->actionId, {});
  EXPECT_EQ(field.text(), "Việt");
  EXPECT_EQ(field.deleteCommand->caption, "Xóa");

  TextField empty;
  empty.keyPressed(-8);
  EXPECT_EQ(empty.caretPos(), 0);
  EXPECT_TRUE(empty.text().empty());
}

TEST_F(TextFieldTest, CaretScrollingKeepsTheCaretInsideAndMeasuresWholeCharacters) {
  field.width = 60;
  type(U"ệ");
  EXPECT_EQ(field.scrollX(), 0);
  std::string expected = "ệ";
  while (width(expected) < 200) {
    field.keyPressed(U'ệ');
    expected += "ệ";
    ASSERT_EQ(field.text(), expected);
    EXPECT_EQ(field.scrollX(), std::min(0, 60 - 12 - width(expected))) << field.length();
  }
  EXPECT_LT(field.scrollX(), 0);
  while (!field.text().empty()) {
    field.update();
    field.keyPressed(-8);
  }
  EXPECT_TRUE(field.text().empty());
  EXPECT_EQ(field.scrollX(), 0);
}

TEST_F(TextFieldTest, InputTypesFilterTypedKeys) {
  struct Case {
    int type;
    std::u32string keys;
    std::string text;
  };
  const Case cases[] = {
      {TextField::TEXT, U"a5@ ệ", "a5@ ệ"},
      {TextField::NUMBER, U"a5@ ệ", "a5@ ệ"},  // only the on-screen pad limits numbers
      {TextField::PASSWORD, U"a b@1ệ", "ab1"},
      {TextField::ALNUM, U"Z-9_x", "Z9x"},
  };
  for (const Case& c : cases) {
    TextField f;
    f.setInputType(c.type);
    for (char32_t k : c.keys) f.keyPressed(static_cast<int>(k));
    EXPECT_EQ(f.text(), c.text) << c.type;
  }
}

TEST_F(TextFieldTest, PasswordShowsOneStarPerCharacter) {
  field.setInputType(TextField::PASSWORD);
  type(U"a b@1");
  EXPECT_EQ(field.text(), "ab1");
  EXPECT_EQ(field.shownText(), "***");
  field.setText("mật");  // set texts are masked by character too
  EXPECT_EQ(field.shownText(), "***");

  fixtures::RecordingRenderer rec{{640, 360}};
  game::DrawContext g(rec);
  field.paint(g);
  EXPECT_EQ(runsOf(rec.texts()), std::vector<std::string>{"***"});
}

TEST_F(TextFieldTest, PasteIsCutToTheRoomLeftAndFilteredByType) {
  std::string& paste = game::DeviceInfo::state().pasteBuffer;
  field.maxLength = 6;
  type(U"abcde");
  paste = "xyz";
  field.keyPressed('v');
  EXPECT_EQ(field.text(), "abcdex");
  EXPECT_TRUE(paste.empty());
  field.keyPressed('q');
  EXPECT_EQ(field.text(), "abcdex");

  TextField secret;
  secret.setInputType(TextField::PASSWORD);
  secret.maxLength = 4;
  paste = "m ậ-t1kh";
  secret.keyPressed('v');
  EXPECT_EQ(secret.text(), "mt1k");

  // Without a paste waiting, v is just a letter; off the desktop it always is.
  secret.clearText();
  secret.keyPressed('v');
  game::DeviceInfo::state().isPC = false;
  paste = "zz";
  secret.keyPressed('v');
  EXPECT_EQ(secret.text(), "vv");
}

// Typed keys and a paste take the same characters: no C0 or C1 control, no DEL, no
// bidirectional mark, embedding, override or isolate; malformed bytes become U+FFFD, as the
// platform's typed text does on its way in.
TEST_F(TextFieldTest, TypingAndPastingDropTheSameHiddenControls) {
  const struct {
    const char* name;
    std::string input;
    std::string kept;
  } cases[] = {
      {"plain", "Việt ngữ", "Việt ngữ"},
      {"C0", "a\tb\nc\rd\x1B", "abcd"},
      {"DEL", "a\u007Fb", "ab"},
      {"C1", "a\u0080b\u0085c\u009Fd", "abcd"},
      {"no-break space stays", "a\u00A0b", "a\u00A0b"},
      {"right-to-left override", "anh\u202Egpj.exe", "anhgpj.exe"},
      {"marks", "a\u200Eb\u200Fc", "abc"},
      {"embeddings", "\u202Aa\u202Bb\u202Cc\u202D", "abc"},
      {"isolates", "\u2066a\u2067b\u2068c\u2069", "abc"},
      {"joiners stay", "a\u200Db", "a\u200Db"},
      {"malformed", "a\xC3+\xFF", "a\uFFFD+\uFFFD"},
  };
  std::string& paste = game::DeviceInfo::state().pasteBuffer;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    field.clearText();
    // The platform's typed text reaches the field one code point at a time.
    type(game::utf8::decode(c.input));
    EXPECT_EQ(field.text(), c.kept) << "typed";
    field.clearText();
    paste = c.input;
    field.keyPressed('v');
    EXPECT_EQ(field.text(), c.kept) << "pasted";
  }
}

TEST_F(TextFieldTest, SetTextIsNotLimitedAndSetInputTypeResetsTheMaximum) {
  field.maxLength = 3;
  field.setText("mười ký tự");
  EXPECT_EQ(field.text(), "mười ký tự");
  EXPECT_EQ(field.caretPos(), 10);
  field.setInputType(TextField::NUMBER);
  EXPECT_EQ(field.maxLength, 500);

  TextField made("12", 8, TextField::PASSWORD);
  EXPECT_EQ(made.inputType(), TextField::PASSWORD);
  EXPECT_EQ(made.text(), "12");
  EXPECT_EQ(made.shownText(), "**");
  EXPECT_EQ(made.maxLength, 8);
}

class KeypadTest : public TextFieldTest {
 protected:
  void SetUp() override {
    TextFieldTest::SetUp();
    TextField::state().fullKeyboard = false;
  }
  void press(char key, int times) {
    for (int i = 0; i < times; ++i) field.keyPressed(key);
  }
  void waitOut() {
    while (field.tapPending()) field.update();
  }
};

TEST_F(KeypadTest, MultiTapCyclesTheKeysLettersAndCommitsAfterTheTimeout) {
  struct Case {
    int type;
    char key;
    int presses;
    std::string text;
  };
  const Case cases[] = {
      {TextField::TEXT, '2', 3, "c"},     {TextField::TEXT, '2', 5, "á"},
      {TextField::TEXT, '3', 5, "đ"},     {TextField::TEXT, '2', 23, "a"},  // the cycle wraps
      {TextField::TEXT, '0', 1, " "},     {TextField::ALNUM, '2', 5, "a"},
      {TextField::PASSWORD, '9', 5, "9"}, {TextField::NUMBER, '7', 3, "777"},
      {TextField::TEXT, '*', 2, "*"},
  };
  for (const Case& c : cases) {
    field.setText("");
    field.setInputType(c.type);
    press(c.key, c.presses);
    EXPECT_EQ(field.text(), c.text) << c.type << " " << c.key << " x" << c.presses;
    waitOut();
  }
}

TEST_F(KeypadTest, TheSameKeyAfterTheTimeoutStartsANewLetter) {
  press('2', 3);
  for (int i = 0; i < 29; ++i) field.update();  // 30 frames on the desktop
  press('2', 1);
  EXPECT_EQ(field.text(), "2");
  waitOut();
  press('2', 1);
  EXPECT_EQ(field.text(), "2a");
  // Another key ends the sequence at once.
  press('3', 1);
  press('2', 1);
  EXPECT_EQ(field.text(), "2ada");
  // So does a code off the pad, even one equal to a key's number.
  press('5', 1);
  field.keyPressed(5);
  press('5', 1);
  EXPECT_EQ(field.text(), "2adajj");
}

TEST_F(KeypadTest, APasswordShowsTheLetterBeingComposedUntilItIsCommitted) {
  field.setInputType(TextField::PASSWORD);
  press('2', 1);
  waitOut();
  press('4', 2);
  EXPECT_EQ(field.text(), "ah");
  EXPECT_EQ(field.shownText(), "*h");
  waitOut();
  EXPECT_EQ(field.shownText(), "**");
}

TEST_F(TextFieldTest, ReleasesClearFocusOrUnfocus) {
  field.x = 10;
  field.y = 50;
  const auto releaseAt = [&](int x, int y) {
    canvas->input().pointerReleased = true;
    canvas->input().pointerX = x;
    canvas->input().pointerY = y;
    field.update();
    canvas->input().pointerReleased = false;
  };
  field.setText("abc");
  releaseAt(10 + 120 + 15, 55);  // right of the box, still the clear zone
  EXPECT_TRUE(field.text().empty());
  EXPECT_TRUE(field.focused);
  EXPECT_EQ(TextField::state().focusedField, nullptr);  // clearing does not take the keyboard

  releaseAt(0, 55);
  EXPECT_FALSE(field.focused);
  releaseAt(20, 60);
  EXPECT_TRUE(field.focused);
  EXPECT_EQ(TextField::state().focusedField, &field);
}

// The automation's account window over the fields holds them still: a release in the clear
// zone or on the box does nothing, and the field does not count the frame.
TEST_F(TextFieldTest, TheAccountWindowHoldsTheFieldsStill) {
  uitest::RecordingAutomationHooks& hub = uitest::recordingHooks();
  field.x = 10;
  field.y = 50;
  field.setText("abc");
  canvas->input().pointerReleased = true;
  canvas->input().pointerX = 10 + 120 + 15;
  canvas->input().pointerY = 55;
  hub.managerOpen = true;
  field.update();
  EXPECT_EQ(field.text(), "abc");
  EXPECT_FALSE(field.focused);
  EXPECT_FALSE(field.updated);

  hub.managerOpen = false;
  field.update();
  EXPECT_TRUE(field.text().empty());
  EXPECT_TRUE(field.updated);
  canvas->input().pointerReleased = false;
}

class OnScreenKeyboardTest : public TextFieldTest {
 protected:
  void SetUp() override {
    TextFieldTest::SetUp();
    game::DeviceInfo::state().isIPhone = true;
    testThreadName_ = engine::currentThreadName();
    engine::setCurrentThreadName(game::Tab::kMainThreadName);
  }
  void TearDown() override {
    engine::setCurrentThreadName(testThreadName_);
    TextFieldTest::TearDown();
  }
  engine::Keyboard& keyboard() { return *TextField::state().keyboard; }

 private:
  std::string testThreadName_;
};

TEST_F(OnScreenKeyboardTest, FocusOpensTheKeyboardForTheType) {
  field.setInputType(TextField::NUMBER);
  field.hint = "Số seri";
  field.setText("12");
  field.focus();
  ASSERT_TRUE(TextField::state().keyboard);
  EXPECT_EQ(keyboard().options().kind, engine::KeyboardKind::NumberPad);
  EXPECT_EQ(keyboard().options().placeholder, "Số seri");
  EXPECT_EQ(keyboard().text(), "12");

  TextField secret;
  secret.setInputType(TextField::PASSWORD);
  secret.focus();
  EXPECT_TRUE(keyboard().options().secure);
  EXPECT_EQ(TextField::state().focusedField, &secret);
}

TEST_F(OnScreenKeyboardTest, TheKeyboardShowsWhatTheFieldSends) {
  field.setInputType(TextField::ALNUM);
  field.maxLength = 5;
  field.focus();
  EXPECT_EQ(keyboard().options().characterLimit, 5u);
  keyboard().handleText("Tài khoản");
  field.update();
  EXPECT_EQ(field.text(), "Tik");
  EXPECT_EQ(keyboard().text(), "Tik");
  // A keyboard that ignores its limit is cut to the field's maximum all the same.
  keyboard().setText("abcdefgh");
  field.update();
  EXPECT_EQ(field.text(), "abcde");
  EXPECT_EQ(keyboard().text(), "abcde");

  // Hardware keys keep the keyboard in step.
  field.keyPressed(-8);
  EXPECT_EQ(keyboard().text(), "abcd");
  field.update();
  EXPECT_EQ(field.text(), "abcd");
}

TEST_F(OnScreenKeyboardTest, TheKeyboardsTextWaitsWhileTheAccountWindowIsOpen) {
  uitest::RecordingAutomationHooks& hub = uitest::recordingHooks();
  field.focus();
  keyboard().handleText("abc");
  hub.managerOpen = true;
  field.update();
  EXPECT_TRUE(field.text().empty());
  hub.managerOpen = false;
  field.update();
  EXPECT_EQ(field.text(), "abc");
}

TEST_F(OnScreenKeyboardTest, DoneRunsTheDoneCommandOnceAndAFieldOffTheMainThreadOpensNothing) {
  uitest::RecordingListener listener;
  field.doneCommand = std::make_shared<game::UiCommand>("", &listener, 77);
  field.focus();
  keyboard().handleText("ok");
  engine::Event enter;
  enter.type = engine::EventType::KeyDown;
  enter.key = engine::Key::Return;
  keyboard().handleKey(enter);
  field.update();
  field.update();
  EXPECT_EQ(field.text(), "ok");
  EXPECT_EQ(listener.actions, std::vector<int>{77});
  EXPECT_FALSE(TextField::state().keyboard);

  engine::setCurrentThreadName("another");
  field.focus();
  EXPECT_TRUE(field.focused);
  EXPECT_FALSE(TextField::state().keyboard);
}

TEST_F(TextFieldTest, PaintShowsTheHintByFocusAndTheCaretOnlyAfterAnUpdate) {
  field.hint = "Tài khoản";
  fixtures::RecordingRenderer rec{{640, 360}};
  game::DrawContext g(rec);
  field.paint(g);
  ASSERT_EQ(rec.callsOf(Kind::Text).size(), 1u);
  const auto unfocusedStyle = rec.callsOf(Kind::Text)[0].style;

  rec.clear();
  field.focused = true;
  field.paint(g);
  ASSERT_EQ(rec.callsOf(Kind::Text).size(), 1u);
  EXPECT_NE(rec.callsOf(Kind::Text)[0].style.color, unfocusedStyle.color);
  // The caret is the one fill a pixel wide.
  const auto caretFills = [&] {
    int n = 0;
    for (const auto& c : rec.callsOf(Kind::Texture))
      if (c.rect.w == 1.0f) ++n;
    return n;
  };
  EXPECT_EQ(caretFills(), 0);  // not updated yet

  rec.clear();
  field.update();
  field.paint(g);
  EXPECT_EQ(caretFills(), 1);
}

// The caret stands after the text before it, trailing spaces included, and moves with every
// edit between two paints.
TEST_F(TextFieldTest, TheCaretFollowsTheTextBeforeItAcrossEdits) {
  fixtures::RecordingRenderer rec{{640, 360}};
  game::DrawContext g(rec);
  field.focused = true;
  const auto caretX = [&] {
    rec.clear();
    field.update();
    field.paint(g);
    std::vector<float> xs;
    for (const auto& c : rec.callsOf(Kind::Texture))
      if (c.rect.w == 1.0f) xs.push_back(c.rect.x);
    return xs.size() == 1 ? xs[0] : -1.0f;
  };
  const float start = caretX();
  ASSERT_GE(start, 0.0f);
  // The texts stay narrower than the field: nothing scrolls.
  const auto after = [&](std::string_view before) {
    return start + static_cast<float>(width(std::string(before) + "a") - width("a"));
  };
  type(U"ab ");
  EXPECT_EQ(caretX(), after("ab "));
  field.backspace();
  EXPECT_EQ(caretX(), after("ab"));
  field.setText("WW");
  EXPECT_EQ(caretX(), after("WW"));
  field.setText("Việt");
  EXPECT_EQ(caretX(), after("Việt"));
  field.setInputType(TextField::PASSWORD);
  EXPECT_EQ(caretX(), after("****"));
  EXPECT_EQ(field.scrollX(), 0);
}

// An input method's word still being composed shows, underlined, after the text of the
// focused field; a password never shows it.
TEST_F(TextFieldTest, TheInputMethodsCompositionShowsAtTheCaretOfTheFocusedField) {
  fixtures::RecordingRenderer rec{{640, 360}};
  game::DrawContext g(rec);
  type(U"Xin ");
  TextField::state().composing = "chà";
  const auto texts = [&] {
    std::vector<std::string> out;
    for (const auto& c : rec.callsOf(Kind::Text)) out.push_back(c.text);
    return out;
  };
  field.paint(g);
  EXPECT_EQ(runsOf(texts()), std::vector<std::string>{"Xin "}) << "an unfocused field shows none";

  rec.clear();
  field.focused = true;
  field.paint(g);
  EXPECT_EQ(texts(), (std::vector<std::string>{"Xin ", "chà"}));
  const auto& shown = rec.callsOf(Kind::Text);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_GT(shown[1].rect.x, shown[0].rect.x);

  rec.clear();
  field.setInputType(TextField::PASSWORD);
  field.paint(g);
  EXPECT_EQ(texts(), std::vector<std::string>{"****"});
  TextField::state().composing.clear();
}

}  // namespace
