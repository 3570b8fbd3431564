#include "ui/widgets/message_dialog.h"

#include <gtest/gtest.h>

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

}  // namespace
