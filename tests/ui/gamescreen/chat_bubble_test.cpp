// The speech bubble's queue: how long each text stays, the order, the trim, and what it draws.
#include "ui/gamescreen/chat_bubble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/text_font.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/panel/panel.h"
#include "world/char.h"

namespace {

using game::ChatBubble;
using worldtest::Kind;

class ChatBubbleTest : public worldtest::WorldScreenTest {
 protected:
  // Steps the bubble until its shown entry changes; the frames that took.
  static int framesShown(ChatBubble& b) {
    const auto first = b.current;
    int n = 0;
    while (b.current == first && !b.queue.empty() && n < 100000) {
      b.step();
      ++n;
      if (b.queue.empty()) break;
    }
    return n;
  }
};

TEST_F(ChatBubbleTest, EachTextStaysForItsOwnDurationInTurn) {
  struct Case {
    std::string text;
    int kind;
    int duration;
  };
  const Case cases[] = {
      {std::string(10, 'a'), ChatBubble::kSaid, 70},    // raised to the minimum
      {std::string(85, 'b'), ChatBubble::kSaid, 85},    // one frame a character
      {"ngắn", 2, 70},                                  // any other kind: 20, raised
      {"mãi mãi", ChatBubble::kPermanent, 10'000'000},  // practically permanent
  };
  for (const Case& c : cases) {
    ChatBubble b;
    b.add(c.text, c.kind, nullptr, false);
    ASSERT_EQ(b.current, b.queue.front());
    EXPECT_EQ(b.current->duration, c.duration) << c.text;
  }

  // Three texts said quickly are shown one after the other, each for its own time.
  ChatBubble b;
  b.add(std::string(10, 'x'), ChatBubble::kSaid, nullptr, false);
  b.add(std::string(80, 'y'), ChatBubble::kSaid, nullptr, false);
  b.add(std::string(90, 'z'), ChatBubble::kSaid, nullptr, false);
  EXPECT_EQ(framesShown(b), 70);
  EXPECT_EQ(b.current->text, std::string(80, 'y'));
  EXPECT_EQ(framesShown(b), 80);
  EXPECT_EQ(b.current->text, std::string(90, 'z'));
  EXPECT_EQ(framesShown(b), 90);
  EXPECT_TRUE(b.queue.empty());
}

TEST_F(ChatBubbleTest, AFullQueueDropsItsHeadButTheShownTextStays) {
  ChatBubble b;
  for (int i = 0; i < 11; ++i) b.add("t" + std::to_string(i), ChatBubble::kSaid, nullptr, false);
  const auto shown = b.current;
  b.add("t11", ChatBubble::kSaid, nullptr, false);
  EXPECT_EQ(b.queue.size(), 11u);
  EXPECT_EQ(b.queue.front()->text, "t1");
  EXPECT_EQ(b.current, shown);  // still on screen until its own time is up
}

TEST_F(ChatBubbleTest, APlayersChatMessageCountsDownAndWaitsForItsBox) {
  auto speaker = std::make_shared<game::Char>();
  speaker->name = "Lam Tuyet";
  ChatBubble b;
  b.add("xin chào", ChatBubble::kPlayerChat, speaker, true);
  ASSERT_TRUE(b.current);
  EXPECT_EQ(b.current->duration, ChatBubble::kChatDuration);
  EXPECT_EQ(b.current->countdown, ChatBubble::kChatCountdown);
  EXPECT_EQ(game::Panel::main().messageList.get(0), b.current);
  // The message boxes time a message with a countdown bar themselves.
  for (int i = 0; i < 400; ++i) b.step();
  EXPECT_EQ(b.queue.size(), 1u);
  EXPECT_EQ(b.boxWidth, b.bubbleWidth + 32);
}

TEST_F(ChatBubbleTest, PaintsItsLinesWithTheTailOnTheFacingSide) {
  addPicture("mainImage/myTexture2dgocnhon.png", 9, 8, {255, 255, 255, 255});
  ChatBubble b;
  b.add("|7|Đỏ", ChatBubble::kSaid, nullptr, false);
  b.add("thường", ChatBubble::kSaid, nullptr, false);
  game::DrawContext g(renderer);

  b.paint(g, 100, 80, 1);
  auto texts = renderer.callsOf(Kind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "Đỏ");
  EXPECT_EQ(texts[0].color, game::TextFont::font(1).textColor());  // colour code 7
  const auto tail = [&] {
    for (const auto& c : renderer.callsOf(Kind::Texture))
      if (std::abs(c.rect.w) == 9 && std::abs(c.rect.h) == 8) return c;
    return worldtest::Call{};
  };
  // Facing right: centred 18 pixels left of the head point; otherwise mirrored 17 right.
  EXPECT_NEAR(tail().outputRect().x + tail().outputRect().w / 2, 100 - 18, 0.5);
  renderer.clear();
  b.paint(g, 100, 80, -1);
  EXPECT_NEAR(tail().outputRect().x + tail().outputRect().w / 2, 100 + 17, 0.5);
  EXPECT_EQ(g.getTranslateX(), 0);  // the origin is given back

  // A permanent entry added last hides the bubble.
  renderer.clear();
  b.add("ẩn", ChatBubble::kPermanent, nullptr, false);
  b.paint(g, 100, 80, 1);
  EXPECT_TRUE(renderer.calls().empty());
}

// A box near a side of the window slides in whole, where the world's translation puts its
// speaker; one in the middle stays over its speaker.
TEST_F(ChatBubbleTest, ABoxNearASideOfTheWindowStaysInside) {
  ChatBubble b;
  b.add("Ai muốn đi săn sên đá cùng tôi không?", ChatBubble::kSaid, nullptr, false);
  game::DrawContext g(renderer);
  const int w = canvas->viewport().screenWidth;
  const struct {
    int camera, x;
  } cases[] = {{0, 120}, {0, w - 10}, {0, 5}, {300, 300 + w - 20}, {300, 290}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x - c.camera);
    renderer.clear();
    g.translate(-c.camera, 0);
    b.paint(g, c.x, 80, 1);
    g.translate(c.camera, 0);
    const auto texts = renderer.callsOf(Kind::Text);
    ASSERT_FALSE(texts.empty());
    const int screenX = c.x - c.camera;
    const int want = std::clamp(screenX, -b.boxX, w - b.boxX - b.boxWidth);
    // The lines are centred on the box's origin.
    EXPECT_NEAR(texts[0].outputRect().x + texts[0].outputRect().w / 2, want, 1.0);
    EXPECT_GE(want + b.boxX, 0);
    EXPECT_LE(want + b.boxX + b.boxWidth, w);
  }
}

}  // namespace
