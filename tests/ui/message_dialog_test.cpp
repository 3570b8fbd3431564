#include "ui/widgets/message_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <span>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/platform_services.h"
#include "core/text_font.h"
#include "tests/fixtures/recording_renderer.h"
#include "tests/ui/canvas_test_fixture.h"

namespace {

using game::MessageDialog;
using Kind = fixtures::RecordingRenderer::Kind;

class MessageDialogTest : public uitest::CanvasTest {
 protected:
  MessageDialog& dialog() { return *canvas->messageDialog; }
  // A text of exactly n wrapped lines.
  std::string linesOf(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += (i ? "\n" : "") + std::string("dòng");
    return text;
  }
};

TEST_F(MessageDialogTest, BoxesGrowOnlyBeyondFourLines) {
  const int lineHeight = game::TextFont::font(MessageDialog::kMeasureFont).getHeight();
  for (int n : {1, 4, 5, 7}) {
    dialog().setText(linesOf(n));
    ASSERT_EQ(static_cast<int>(dialog().lines.size()), n);
    EXPECT_EQ(dialog().boxHeight, n > 4 ? lineHeight * n + 20 : 80) << n;
  }
  // This canvas is 640 wide: the wide margin.
  EXPECT_EQ(dialog().margin, 80);
}

TEST_F(MessageDialogTest, TheWaitBoxClosesItselfUnlessReplaced) {
  dialog().showWait();
  EXPECT_EQ(canvas->currentDialog, &dialog());
  ASSERT_NE(dialog().closeAt, -1);
  // Without commands no key closes it.
  canvas->keyPressedIn(-5);
  canvas->update();
  EXPECT_EQ(canvas->currentDialog, &dialog());
  dialog().closeAt = game::PlatformServices::nowMillis() - 1;
  canvas->update();
  EXPECT_EQ(canvas->currentDialog, nullptr);

  dialog().showWait();
  canvas->showMessage("Xong");  // a new content cancels the self-closing
  EXPECT_EQ(dialog().closeAt, -1);
  dialog().showWait();
  dialog().show();
  EXPECT_EQ(dialog().closeAt, -1);
}

TEST_F(MessageDialogTest, NothingIsDrawnWhileTheLoginWaitsButKeysStillWork) {
  fixtures::RecordingRenderer rec{{640, 360}};
  game::DrawContext g(rec);
  canvas->showMessage("Một dòng");
  dialog().paint(g);
  EXPECT_EQ(rec.texts(), (std::vector<std::string>{"Một dòng", "OK"}));

  rec.clear();
  canvas->login.waitingForServer = true;
  dialog().paint(g);
  EXPECT_TRUE(rec.texts().empty());
  EXPECT_TRUE(rec.callsOf(Kind::Texture).empty());
  canvas->keyPressedIn(-5);
  canvas->update();
  EXPECT_EQ(canvas->currentDialog, nullptr);
}

// The fault was a row of buttons drawn across the frame's bottom edge: every command, its
// caption and the text stay inside the frame, the text above the buttons.
TEST_F(MessageDialogTest, ButtonsSitInsideTheFrameUnderTheText) {
  using game::UiCommand;
  const auto yes = [this] { return std::make_shared<UiCommand>("Có", canvas, 1); };
  const auto no = [this] { return std::make_shared<UiCommand>("Không", canvas, 2); };
  const struct {
    const char* name;
    std::function<void()> show;
  } cases[] = {
      {"message", [&] { canvas->showMessage("Máy chủ tắt hoặc mất sóng"); }},
      {"question", [&] { canvas->showTwoCommands(linesOf(4), yes(), no()); }},
      {"yes or no", [&] { canvas->showYesNo(linesOf(6), 1, {}, 2, {}); }},
      {"cancelable", [&] { canvas->showCancelable("Xin chờ"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fixtures::RecordingRenderer rec{{640, 360}};
    game::DrawContext g(rec);
    c.show();
    dialog().paint(g);
    // The frame's edges and filling are filled rectangles, drawn with a 1 × 1 texture.
    float top = 1e9f, bottom = -1e9f, left = 1e9f, right = -1e9f;
    for (const auto& fill : rec.callsOf(Kind::Texture)) {
      if (fill.texture->width() != 1 || fill.texture->height() != 1) continue;
      const engine::RectF r = fill.outputRect();
      top = std::min(top, r.y);
      bottom = std::max(bottom, r.y + r.h);
      left = std::min(left, r.x);
      right = std::max(right, r.x + r.w);
    }
    ASSERT_LT(top, bottom);
    // Inside the two-pixel edge.
    const auto within = [&](engine::RectF r) {
      return r.x >= left + 2 && r.x + r.w <= right - 2 && r.y >= top + 2 && r.y + r.h <= bottom - 2;
    };
    int buttons = 0;
    float textBottom = top;
    for (const auto& command :
         {dialog().leftCommand, dialog().centerCommand, dialog().rightCommand}) {
      if (!command) continue;
      ++buttons;
      const engine::RectF area{static_cast<float>(command->x), static_cast<float>(command->y),
                               static_cast<float>(command->width),
                               static_cast<float>(command->height)};
      EXPECT_TRUE(within(area)) << command->caption << " at y " << command->y << ", frame " << top
                                << ".." << bottom;
    }
    ASSERT_GT(buttons, 0);
    // So do the pictures: the buttons' frames and the spinner.
    for (const auto& picture : rec.callsOf(Kind::Texture)) {
      const engine::RectF r = picture.outputRect();
      EXPECT_TRUE(r.x >= left && r.x + r.w <= right && r.y >= top && r.y + r.h <= bottom)
          << "a picture at " << r.x << "," << r.y << ", frame " << top << ".." << bottom;
    }
    // A text call carries its top and a layout box; its glyphs are one line high.
    const float lineHeight =
        static_cast<float>(game::TextFont::font(MessageDialog::kTextFont).getHeight());
    float buttonTop = bottom;
    for (const auto& text : rec.callsOf(Kind::Text)) {
      const float y = text.outputRect().y;
      EXPECT_TRUE(y >= top + 2 && y + lineHeight <= bottom - 2)
          << text.text << " at y " << y << ", frame " << top << ".." << bottom;
      const bool line = std::find(dialog().lines.begin(), dialog().lines.end(), text.text) !=
                        dialog().lines.end();
      if (line)
        textBottom = std::max(textBottom, y + lineHeight);
      else
        buttonTop = std::min(buttonTop, y);
    }
    EXPECT_LE(textBottom, buttonTop);
  }
}

}  // namespace

namespace {

struct Answers : game::ActionListener {
  std::vector<int> heard;
  void perform(int action, const game::ActionParam&) override { heard.push_back(action); }
};

// A question as the canvas asks it: "Có" on the left, its captionless repeat in the centre,
// "Không" on the right. The keys' choice is drawn lit, the arrows and Tab move it, Enter
// answers with it and Escape says no.
TEST_F(MessageDialogTest, TheKeysWalkAQuestionsAnswersAndTheOneReachedIsLit) {
  game::DeviceInfo::state().isPC = true;
  Answers answers;
  enum { kYes = 1, kNo = 2 };
  bool withCentre = true;
  const auto ask = [&] {
    dialog().setContent(
        "Đi tiếp ?", std::make_shared<game::UiCommand>("Có", &answers, kYes),
        withCentre ? std::make_shared<game::UiCommand>("", &answers, kYes) : nullptr,
        std::make_shared<game::UiCommand>("Không", &answers, kNo));
    dialog().show();
  };
  const auto press = [&](int code) {
    canvas->keyPressedIn(code);
    canvas->update();
  };
  const auto lit = [&] {
    fixtures::RecordingRenderer rec{{640, 360}};
    game::DrawContext g(rec);
    dialog().paint(g);
    return std::string(dialog().leftCommand->isMarked ? "Có" : "") +
           (dialog().rightCommand->isMarked ? "Không" : "");
  };
  struct Case {
    std::vector<int> keys;
    std::string lit;
    std::vector<int> heard;
  };
  // -3 and -4 are Left and Right, -26 Tab, -5 Enter, -27 Escape.
  const Case cases[] = {
      {{}, "Có", {}},        {{-5}, "", {kYes}},  {{-4}, "Không", {}}, {{-4, -5}, "", {kNo}},
      {{-4, -26}, "Có", {}}, {{-3}, "Không", {}}, {{-27}, "", {kNo}},
  };
  // Asked with two buttons alone, Enter meant nothing: the keys start on the way out.
  const Case twoButtons[] = {
      {{}, "Không", {}},
      {{-5}, "", {kNo}},
      {{-3, -5}, "", {kYes}},
  };
  const auto run = [&](std::span<const Case> table) {
    for (const Case& c : table) {
      answers.heard.clear();
      ask();
      for (const int key : c.keys) press(key);
      if (!c.heard.empty()) {
        EXPECT_EQ(answers.heard, c.heard) << c.lit;
        continue;
      }
      EXPECT_TRUE(answers.heard.empty());
      EXPECT_EQ(lit(), c.lit);
    }
  };
  run(cases);
  withCentre = false;
  run(twoButtons);
}

}  // namespace
