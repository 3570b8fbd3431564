/*
 * Drives the registration form through its fields, keys and OK command, and checks the message
 * shown and the request sent. The form takes its layout from the tab it is built in: in the first,
 * the third field repeats the password; in the second, it holds a referral code. The request then
 * carries two or nine texts. Requests land in a capturing connection, so payloads can be compared
 * byte by byte.
 */
#include "ui/screens/registration_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <utility>

#include "core/device_info.h"
#include "protocol/commands.h"
#include "tests/fixtures/headless_frame.h"
#include "tests/ui/pregame_fixture.h"
#include "world/effects/short_effect.h"

namespace {

using game::RegisterScreen;
using ::testing::HasSubstr;

class RegisterScreenTest : public uitest::PregameTest {
 protected:
  // Writes the texts into one payload in list order, so a comparison with its bytes fixes their
  // order and number as well as their content.
  std::vector<int8_t> texts(std::initializer_list<std::string_view> list) {
    uitest::Payload p;
    for (const auto text : list) p.t(text);
    return p.bytes;
  }
};

TEST_F(RegisterScreenTest, TabOneSendsTheNameAndPasswordOnceBothPasswordsMatch) {
  RegisterScreen form;
  ASSERT_FALSE(form.secondTab());
  // An empty repeat also differs from the password, yet the third row expects the incomplete text:
  // the check for empty fields comes before the one for a match.
  struct Case {
    const char* name;
    const char* password;
    const char* again;
    const char* message;
  } refused[] = {
      {"", "pw1", "pw1", RegisterScreen::kIncompleteText},
      {"newname", "", "pw1", RegisterScreen::kIncompleteText},
      {"newname", "pw1", "", RegisterScreen::kIncompleteText},
      {"newname", "pw1", "pw2", RegisterScreen::kMismatchText},
  };
  for (const Case& c : refused) {
    form.nameField.setText(c.name);
    form.passwordField.setText(c.password);
    form.thirdField().setText(c.again);
    form.perform(RegisterScreen::kOk, {});
    EXPECT_THAT(shownText(), HasSubstr(c.message)) << c.name << "/" << c.again;
    EXPECT_TRUE(sent.take().empty());
  }

  // The blanks around the name are cut before it is sent, while the password keeps its capital
  // letter.
  form.nameField.setText(" newname ");
  form.passwordField.setText("Pw1");
  form.thirdField().setText("Pw1");
  form.perform(RegisterScreen::kOk, {});
  const auto out = sent.take();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].command, uitest::code(game::Request::REGISTER_FORM));
  EXPECT_EQ(out[0].payload, texts({"newname", "Pw1"}));
  EXPECT_THAT(shownText(), HasSubstr("Xin chờ"));
}

TEST_F(RegisterScreenTest, TabOnesExamplePasswordIsOnlyAHint) {
  RegisterScreen form(1);
  EXPECT_FALSE(form.nameField.text().empty());
  EXPECT_EQ(form.passwordField.text(), "");
  EXPECT_FALSE(form.passwordField.hint.empty());
  EXPECT_EQ(RegisterScreen(0).nameField.text(), "");
}

TEST_F(RegisterScreenTest, TabTwoSendsNineTextsWithTheReferralCodeOrMinusOne) {
  game::Tab second{2};
  // The scope is opened before the app, the connections and the form are set up, so that they
  // belong to the second tab.
  game::TabScope scope{second};
  fixtures::CountingRoot secondRoot{second, exits};
  makePlainApp();
  fixtures::CapturingConnection tabTwo;
  game::Requests::instance().useConnections({&tabTwo, &tabTwo});

  RegisterScreen form;
  ASSERT_TRUE(form.secondTab());
  form.nameField.setText("name2");
  form.thirdField().setText("REF9");
  form.perform(RegisterScreen::kOk, {});  // no password
  EXPECT_TRUE(tabTwo.take().empty());

  form.passwordField.setText("pw2");
  form.perform(RegisterScreen::kOk, {});
  // An empty referral code is allowed, unlike an empty password, and goes out as -1 in the seventh
  // text, after the six ones.
  form.thirdField().clearText();
  form.perform(RegisterScreen::kOk, {});
  const auto out = tabTwo.take();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].command, uitest::code(game::Request::REGISTER_FORM));
  EXPECT_EQ(out[0].payload, texts({"1", "1", "1", "1", "1", "1", "REF9", "name2", "pw2"}));
  EXPECT_EQ(out[1].payload, texts({"1", "1", "1", "1", "1", "1", "-1", "name2", "pw2"}));
  EXPECT_TRUE(sent.take().empty());  // tab 1 sent nothing
  // The connection is a local of this test, so the pointers to it are withdrawn before it is
  // destroyed.
  game::Requests::instance().useConnections({});
}

// Each update of the form steps the shared list of animated objects once.
TEST_F(RegisterScreenTest, EachUpdateStepsTheSharedAnimationsOnce) {
  int updates = 0;
  game::ShortEffect::state().generalEffects.add(std::make_shared<uitest::CountingEffect>(&updates));
  RegisterScreen form;
  form.update();
  form.update();
  EXPECT_EQ(updates, 2);
}

TEST_F(RegisterScreenTest, UpAndDownWrapTheFocusOverTheThreeFields) {
  RegisterScreen form;
  form.switchTo();
  // The focus has three stops here; the desktop walk below adds the OK button as a fourth, index
  // 3.
  canvas->input().keyPressed[game::KeySlot::kUp] = true;
  form.updateKeys();
  EXPECT_EQ(form.focusIndex, 2);
  EXPECT_TRUE(form.thirdField().focused);
  EXPECT_FALSE(form.nameField.focused);
  canvas->input().keyPressed[game::KeySlot::kDown] = true;
  form.updateKeys();
  EXPECT_EQ(form.focusIndex, 0);
  EXPECT_TRUE(form.nameField.focused);
}

// A desktop walks the form by keys as it walks the account form: the first field focused at
// once (whatever the layout), Tab and Enter on through the fields to the OK, drawn as focused,
// the arrows back and forth with a wrap, and Enter on the OK sends.
TEST_F(RegisterScreenTest, ADesktopWalksTheFormByKeysAndEnterOnItsButtonSends) {
  game::DeviceInfo::state().isPC = true;
  canvas->viewport().isTouch = true;
  RegisterScreen form;
  form.switchTo();
  // The canvas update between press and release is where the form gets the key, so this covers the
  // way through the canvas too, not only the form's own updateKeys.
  const auto key = [&](int code) {
    canvas->keyPressedIn(code);
    canvas->update();
    canvas->keyReleasedIn(code);
  };
  const auto type = [&](std::string_view text) {
    for (const char ch : text) key(ch);
  };
  const auto focusIs = [&](int index) {
    EXPECT_EQ(form.focusIndex, index);
    EXPECT_EQ(form.nameField.focused, index == 0);
    EXPECT_EQ(form.passwordField.focused, index == 1);
    EXPECT_EQ(form.thirdField().focused, index == 2);
    EXPECT_EQ(form.okCommand->isMarked, index == 3) << "the OK is drawn as focused on it only";
  };
  focusIs(0);
  type("suoi.da");
  key(-26);  // Tab
  focusIs(1);
  type("Mua9");
  key(10);  // Enter goes on from a field before the last
  focusIs(2);
  EXPECT_TRUE(sent.take().empty());
  type("Mua9");
  // From the last field, Tab reaches the OK at 3, down wraps to 0, up wraps back to 3, up again
  // gives 2 and down 3. The walk has to end on the OK, because the Enter below sends from there.
  for (const auto& [code, focus] : {std::pair{-26, 3}, {-2, 0}, {-1, 3}, {-1, 2}, {-2, 3}}) {
    SCOPED_TRACE(code);
    key(code);
    focusIs(focus);
  }
  EXPECT_EQ(form.nameField.text(), "suoi.da");
  EXPECT_EQ(form.thirdField().text(), "Mua9");
  fixtures::HeadlessFrame frame(640, 360);
  paintCanvas(frame);
  EXPECT_TRUE(frame.savePng("registration_keys_on_ok.png"));
  key(10);
  const auto out = sent.take();
  ASSERT_EQ(out.size(), 1u) << "Enter on the OK sent no registration";
  EXPECT_EQ(out[0].payload, texts({"suoi.da", "Mua9"}));
}

}  // namespace
