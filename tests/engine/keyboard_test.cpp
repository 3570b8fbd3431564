/*
 * Drives the on-screen Keyboard, first by calling handleText and handleKey directly, then through
 * an Engine whose posted events pass the open keyboard before they reach the game. One keyboard is
 * active at a time and is found through static functions, so it is state shared by the tests and
 * the fixture closes it after each one. The later tests also cover text entry requests, pasting
 * and the drawn line.
 */
#include "engine/keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/clipboard.h"
#include "engine/engine.h"
#include "engine/sdl_renderer.h"
#include "loop_probe.h"

namespace {

using engine::Event;
using engine::EventType;
using engine::Key;
using engine::Keyboard;
using engine::KeyboardKind;
using engine::KeyboardOptions;
using engine::KeyboardStatus;

Event keyDown(Key key) {
  Event e;
  e.type = EventType::KeyDown;
  e.key = key;
  return e;
}

// Closes whatever a test left open so that tests do not see each other's keyboard.
class KeyboardTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (auto k = Keyboard::activeKeyboard()) k->close();
    // This flag is static too and would otherwise outlast the test that set it.
    Keyboard::setHideInput(false);
  }
};

TEST_F(KeyboardTest, EditsTheLineByWholeCharacters) {
  auto k = Keyboard::open(KeyboardOptions{"Tự", KeyboardKind::Default, false, "", 0});
  // The caret is a byte offset and starts at the end of the given text.
  EXPECT_EQ(k->caret(), k->text().size());
  k->handleText("ộ");
  EXPECT_EQ(k->text(), "Tựộ");
  k->handleKey(keyDown(Key::Backspace));  // removes the three bytes of "ộ"
  EXPECT_EQ(k->text(), "Tự");
  // Left steps over the whole last character, so the x lands between it and the T, not inside its
  // bytes.
  k->handleKey(keyDown(Key::Left));
  k->handleText("x");
  EXPECT_EQ(k->text(), "Txự");
  k->handleKey(keyDown(Key::Home));
  k->handleKey(keyDown(Key::Delete));
  EXPECT_EQ(k->text(), "xự");
  k->handleKey(keyDown(Key::End));
  k->handleKey(keyDown(Key::Backspace));
  k->handleKey(keyDown(Key::Backspace));
  k->handleKey(keyDown(Key::Backspace));  // nothing left: no effect
  EXPECT_EQ(k->text(), "");
  EXPECT_EQ(k->caret(), 0u);
  // Malformed bytes never reach the text.
  k->handleText(std::string("a\xC3") + "b\xFF");
  // A lead byte without its continuation and a byte that UTF-8 never uses are dropped, while the
  // letters around them stay.
  EXPECT_EQ(k->text(), "ab");
  // Nor do sequences of the right shape that UTF-8 still rules out: an overlong NUL, a
  // surrogate, a value above U+10FFFF.
  k->handleText("\xC0\x80-\xED\xA0\x80-\xF5\x80\x80\x80");
  EXPECT_EQ(k->text(), "ab--");
  // Nor controls, C1 and bidirectional ones included.
  k->handleText("\t\u007F\u0085\u009F\u200E\u202E\u2066=");
  EXPECT_EQ(k->text(), "ab--=");
}

TEST_F(KeyboardTest, KindLimitAndSecureShapeWhatIsTyped) {
  auto pad = Keyboard::open(KeyboardOptions{"", KeyboardKind::NumberPad, false, "", 4});
  pad->handleText("1a2-3é456");
  // Characters that are not digits are dropped before the limit of 4 is counted: 1a2-3é456 leaves
  // 123456, cut to 1234.
  EXPECT_EQ(pad->text(), "1234");
  // The game may set a longer text itself; the limit governs typing only.
  pad->setText("123456");
  EXPECT_EQ(pad->text(), "123456");

  auto secret = Keyboard::open(KeyboardOptions{"mật", KeyboardKind::Default, true, "Mật khẩu", 0});
  // One star for each character, not for each byte.
  EXPECT_EQ(secret->shownText(), "***");
  EXPECT_EQ(pad->status(), KeyboardStatus::LostFocus) << "opening another keyboard closes the first";
  pad->handleText("9");
  EXPECT_EQ(pad->text(), "123456");
}

TEST_F(KeyboardTest, ReturnFinishesEscapeCancelsAndCloseKeepsTheText) {
  struct Case {
    Key key;
    KeyboardStatus status;
  };
  for (const Case c : {Case{Key::Return, KeyboardStatus::Done}, Case{Key::KeypadEnter, KeyboardStatus::Done},
                       Case{Key::Escape, KeyboardStatus::Canceled}}) {
    auto k = Keyboard::open(KeyboardOptions{"abc", KeyboardKind::Default, false, "", 0});
    EXPECT_TRUE(Keyboard::visible());
    EXPECT_TRUE(k->handleKey(keyDown(c.key)));
    EXPECT_EQ(k->status(), c.status) << engine::keyName(c.key);
    EXPECT_EQ(k->done(), c.status == KeyboardStatus::Done);
    EXPECT_FALSE(Keyboard::visible());
    EXPECT_FALSE(k->handleKey(keyDown(Key::A))) << "a closed keyboard takes nothing";
    // Escape changes the status but does not undo the text.
    EXPECT_EQ(k->text(), "abc");
  }
  auto k = Keyboard::open(KeyboardOptions{"x", KeyboardKind::Default, false, "", 0});
  k->close();
  EXPECT_EQ(k->status(), KeyboardStatus::Canceled);
  // The active keyboard is gone at once, though k still holds the closed object and can read its
  // status.
  EXPECT_EQ(Keyboard::activeKeyboard(), nullptr);
  k.reset();
  EXPECT_FALSE(Keyboard::visible());
}

TEST_F(KeyboardTest, WhileOpenItTakesTextAndKeyPressesButReleasesReachTheGame) {
  engine::ManualClock clock;
  engine::Engine e(probe::noDisplay(clock));
  std::vector<std::string> log;
  probe::Probe& game = e.keepAlive<probe::Probe>("p", &log);
  e.frame();
  auto k = Keyboard::open(KeyboardOptions{"", KeyboardKind::Default, false, "", 0});
  // Drops what the first frame logged, so the list below holds the second frame alone.
  log.clear();
  e.postEvent(keyDown(Key::H));
  e.postText("hà");
  Event up = keyDown(Key::H);
  up.type = EventType::KeyUp;
  e.postEvent(up);
  e.frame();
  EXPECT_EQ(k->text(), "hà");
  // The press and the text went to the keyboard. The release still goes through, so a key pressed
  // before the keyboard opened does not stay held in the game.
  EXPECT_EQ(log, (std::vector<std::string>{"p.update", "p.gui:KeyUp", "p.gui:Repaint"}));
  EXPECT_FALSE(e.input().keyHeld(Key::H));

  // Closed, it takes nothing: the text reaches the game as a Text event.
  k->close();
  log.clear();
  std::string gameText;
  game.onGui = [&](const Event& ev) {
    if (ev.type == EventType::Text) gameText += ev.text;
  };
  e.postEvent(keyDown(Key::H));
  e.postText("Hà");
  e.frame();
  EXPECT_EQ(log,
            (std::vector<std::string>{"p.update", "p.gui:KeyDown", "p.gui:Text", "p.gui:Repaint"}));
  EXPECT_EQ(gameText, "Hà");
  EXPECT_EQ(k->text(), "hà");
}

TEST_F(KeyboardTest, TextEntryIsWantedWhileAnyAskerWantsIt) {
  int tab1 = 0;
  int tab2 = 0;
  EXPECT_FALSE(engine::textEntryWanted());
  // The address identifies the asker. Requests are kept per asker, so tab1 withdrawing below does
  // not end the one from tab2.
  engine::setTextEntry(&tab1, true, engine::RectI{10, 20, 100, 30});
  engine::setTextEntry(&tab2, true);
  engine::setTextEntry(&tab1, false);
  EXPECT_TRUE(engine::textEntryWanted());
  // A keyboard opened and closed meanwhile leaves the asker's text entry on.
  Keyboard::open(KeyboardOptions{})->close();
  EXPECT_TRUE(engine::textEntryWanted());
  engine::setTextEntry(&tab2, false);
  // Withdrawing a second time has no effect.
  engine::setTextEntry(&tab2, false);
  EXPECT_FALSE(engine::textEntryWanted());
}

TEST_F(KeyboardTest, ControlVPastesTheClipboardAsOneLine) {
  engine::ManualClock clock;
  engine::Engine e(probe::headless(clock, 64, 64));
  ASSERT_TRUE(engine::clipboard::setText("Tự\tđộng\nnhặt"));
  // The leading > shows that the paste is inserted at the caret and does not replace the line.
  auto k = Keyboard::open(KeyboardOptions{">", KeyboardKind::Default, false, "", 0});
  Event paste = keyDown(Key::V);
  paste.modifiers = engine::kModLeftControl;
  e.postEvent(paste);
  e.postEvent(keyDown(Key::V));  // without control: the letter comes as text, not as a key
  e.frame();
  // The pasted tab and newline each become a space, whereas a tab that is typed is dropped. The
  // plain V added nothing.
  EXPECT_EQ(k->text(), ">Tự động nhặt");
}

TEST_F(KeyboardTest, TheEditableLineIsDrawnAtTheBottomUnlessHidden) {
  engine::ManualClock clock;
  engine::Engine e(probe::headless(clock, 200, 120));
  // A pixel counts as lit when any channel is above zero, as a blank frame is black. It reads the
  // last frame drawn, so e.frame() has to run before each check.
  auto lit = [&](int x, int y) {
    const engine::Rgba px = e.headlessRenderer()->pixel(x, y);
    return px.r > 0 || px.g > 0 || px.b > 0;
  };
  e.frame();
  EXPECT_FALSE(lit(100, 118)) << "no keyboard: a blank frame";
  auto k = Keyboard::open(KeyboardOptions{"", KeyboardKind::Default, false, "Nhập", 0});
  e.frame();
  EXPECT_TRUE(lit(100, 118));
  EXPECT_FALSE(lit(100, 10)) << "the line covers only the bottom";
  // Hiding affects the drawing alone: the keyboard is not closed here, yet its line is gone from
  // the next frame.
  Keyboard::setHideInput(true);
  e.frame();
  EXPECT_FALSE(lit(100, 118));
}

}  // namespace
