/*
 * Checks the character list screen: laying out rows, picking one by pointer, drawing the figures
 * and sending the chosen character's id. The list lives in CharSelectScreen's state, apart from
 * the screen's own selection and row positions, so the rows have to be laid out to match it and a
 * selection can outlast its row. Tests write pointer state or a frame number, run update() to turn
 * it into a selection or an animation frame, then read the result from the screen, the captured
 * requests or a recording renderer.
 */
#include "ui/screens/character_select_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/draw_context.h"
#include "core/image/image_store.h"
#include "engine/texture.h"
#include "net/data_error.h"
#include "net/data_reader.h"
#include "protocol/commands.h"
#include "tests/fixtures/recording_renderer.h"
#include "tests/ui/pregame_fixture.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/input_state.h"
#include "world/char.h"
#include "world/game_data.h"
#include "world/small_records.h"

namespace {

using game::CharSelectScreen;

class CharSelectScreenTest : public uitest::PregameTest {
 protected:
  void SetUp() override {
    PregameTest::SetUp();
    // Ids differ from row indexes so that a request carrying the wrong one fails; 1, 2, 3 index
    // the part table that the drawing test fills, and the last value is the power.
    CharSelectScreen::state().characters = {
        {11, "Mot", 1, 2, 3, 1500}, {22, "Hai", 1, 2, 3, 0}, {33, "Ba", 1, 2, 3, 7}};
    screen = std::make_unique<CharSelectScreen>();
    screen->setList(3);
  }
  // Writes the held state directly, without the press handling; the pointer stays down until a
  // test clears it.
  void pressAt(int x, int y) {
    canvas->input().pointerDown = true;
    canvas->input().pointerX = x;
    canvas->input().pointerY = y;
  }
  std::unique_ptr<CharSelectScreen> screen;
};

TEST_F(CharSelectScreenTest, RowsStandSeventyApartAndEnterSendsTheSelectedId) {
  // Rows start 50 below the top of the box and step by 70: 50, 120, 190.
  EXPECT_EQ(screen->rowY,
            (std::vector<int>{screen->boxY + 50, screen->boxY + 120, screen->boxY + 190}));
  canvas->waiting = false;
  screen->perform(CharSelectScreen::kEnter, {});
  // Entering the game shows the waiting screen until the map comes.
  EXPECT_TRUE(canvas->waiting);
  auto out = sent.take();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].command, uitest::code(game::Request::CHARACTER_SELECT));
  // The payload is the id of the first row, selected from the start, and not its index 0.
  EXPECT_EQ(out[0].payload, uitest::Payload().i(11).bytes);

  pressAt(screen->rowX[2], screen->rowY[2]);
  screen->update();
  EXPECT_EQ(screen->selected, 2);
  pressAt(screen->rowX[1] - 35, screen->rowY[1] + 24);  // the rectangle's corner
  screen->update();
  EXPECT_EQ(screen->selected, 1);
  canvas->input().pointerDown = false;
  pressAt(screen->rowX[0], screen->rowY[0]);
  // pressAt() sets the pointer down again, so it is lifted once more before the update.
  canvas->input().pointerDown = false;
  screen->update();
  EXPECT_EQ(screen->selected, 1);  // only while the pointer is down
  screen->perform(CharSelectScreen::kEnter, {});
  out = sent.take();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].payload, uitest::Payload().i(22).bytes);
}

// A touchpad's tap: its press and release both come before one update, which selects the row
// as a held press does; a drag that ends on a row does not.
TEST_F(CharSelectScreenTest, APressAndReleaseWithinOneUpdateSelectTheRow) {
  game::InputState& in = canvas->input();
  in.pointerPressedAt(screen->rowX[2], screen->rowY[2], 0);
  in.pointerReleasedAt(screen->rowX[2], screen->rowY[2]);
  screen->update();
  EXPECT_EQ(screen->selected, 2);

  in.clearPointer();
  in.pointerPressedAt(screen->rowX[2], screen->rowY[2], 0);
  // The next row up is 70 pixels away, well past the point where a press becomes a drag.
  in.pointerDragged(screen->rowX[1], screen->rowY[1]);
  in.pointerReleasedAt(screen->rowX[1], screen->rowY[1]);
  screen->update();
  EXPECT_EQ(screen->selected, 2);
}

TEST_F(CharSelectScreenTest, ASelectionBeyondAShortenedListSendsNothing) {
  // Index 2 was the last of three and points past the end once two remain; with the empty list
  // even index 0 does.
  screen->selected = 2;
  CharSelectScreen::state().characters.resize(2);
  screen->perform(CharSelectScreen::kEnter, {});
  CharSelectScreen::state().characters.clear();
  screen->selected = 0;
  canvas->waiting = false;
  screen->perform(CharSelectScreen::kEnter, {});
  EXPECT_TRUE(sent.take().empty());
  EXPECT_FALSE(canvas->waiting);
}

TEST_F(CharSelectScreenTest, TheStandingFrameIsZeroOnThreeFramesOfTen) {
  int zeros = 0;
  for (int f = 0; f < 10; ++f) {
    // The animation frame follows from the canvas's frame count, so setting it steps the cycle
    // without running frames.
    canvas->frameCount = f;
    screen->update();
    zeros += screen->animFrame == 0;
  }
  EXPECT_EQ(zeros, 3);
}

// Each row's character stands on its plate, drawn from its head, legs and body in the frame
// of the standing step; a part picture the tab lacks is asked of the server.
TEST_F(CharSelectScreenTest, EachRowDrawsItsCharacterFromItsPartsAndAsksForMissingPictures) {
  using game::ImageStore;
  constexpr int kHeadImage = 41, kBodyImage = 42, kLegImage = 43;
  const auto part = [](int kind, int16_t image, int8_t dx, int8_t dy) {
    auto p = std::make_shared<game::PartTemplate>(kind);
    // All pieces get the same image and offset, so the expected position holds whichever piece a
    // frame picks.
    for (auto& piece : p->pieces) piece = {image, dx, dy};
    return p;
  };
  // Slot 0 stays null, and the characters' 1, 2 and 3 find head, body and legs.
  game::GameData::state().partTemplates = {nullptr, part(0, kHeadImage, 2, -3),
                                           part(1, kBodyImage, 1, 4), part(2, kLegImage, -2, 5)};
  ImageStore::setSmallImageChecks({}, 50);
  const auto png = [](int w, int h) {
    return engine::Texture::create(w, h, {200, 10, 10, 255})->encodePng();
  };
  // Only head and body arrive; the legs' picture is held back so that painting has to ask for it.
  ASSERT_TRUE(ImageStore::receiveSmallImage(kHeadImage, png(8, 8)));
  ASSERT_TRUE(ImageStore::receiveSmallImage(kBodyImage, png(10, 6)));
  // The second character's head is no part of the table: the rest of it and its name still
  // show.
  CharSelectScreen::state().characters[1].head = 99;
  const auto* head = ImageStore::smallImage(kHeadImage)->image->texture().get();
  const auto* body = ImageStore::smallImage(kBodyImage)->image->texture().get();
  const int zoom = game::DrawContext::zoom();

  for (const int frameCount : {0, 5}) {
    canvas->frameCount = frameCount;
    screen->update();
    const auto& layout = game::Char::frameLayouts[static_cast<std::size_t>(screen->animFrame)];
    fixtures::RecordingRenderer rec{{1600, 1000}};
    game::DrawContext g(rec);
    screen->paint(g);
    std::vector<fixtures::RecordingRenderer::Call> heads, bodies;
    for (const auto& call : rec.callsOf(fixtures::RecordingRenderer::Kind::Texture)) {
      if (call.texture == head) heads.push_back(call);
      if (call.texture == body) bodies.push_back(call);
    }
    // The second row has no head, so two heads go with three bodies, and heads[1] belongs to row
    // 2.
    ASSERT_EQ(heads.size(), 2u) << frameCount;
    ASSERT_EQ(bodies.size(), 3u) << frameCount;
    for (std::size_t row : {0u, 2u}) {
      const auto at = heads[row == 0 ? 0 : 1].outputRect();
      // The layout's dx is added to the part's own, here 2, but its dy is subtracted; zoom scales
      // the sum last.
      EXPECT_EQ(at.x, (screen->rowX[row] + layout[0].dx + 2) * zoom) << frameCount;
      EXPECT_EQ(at.y, (screen->rowY[row] + CharSelectScreen::kFigureDrop - 3 - layout[0].dy) * zoom)
          << frameCount;
    }
    for (std::size_t row = 0; row < 3; ++row) {
      const auto at = bodies[row].outputRect();
      EXPECT_EQ(at.x, (screen->rowX[row] + layout[2].dx + 1) * zoom) << frameCount;
      EXPECT_EQ(at.y, (screen->rowY[row] + CharSelectScreen::kFigureDrop + 4 - layout[2].dy) * zoom)
          << frameCount;
    }
    const auto texts = rec.texts();
    for (const char* name : {"Mot", "Hai", "Ba"})
      EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end()) << name;
  }
  // The legs' picture was asked for once, the pictures the tab holds never.
  const auto out = sent.take();
  // Three rows painted twice want the legs six times, yet one request goes out.
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].command, uitest::code(game::Request::SMALL_IMAGE));
  EXPECT_EQ(out[0].payload, uitest::Payload().i(kLegImage).bytes);
}

// The power reads in thousands too: small powers whole, then "k", "Tr" and "Tỉ".
TEST_F(CharSelectScreenTest, ThePowerIsWrittenInTheShortFormWithThousands) {
  auto& characters = CharSelectScreen::state().characters;
  // 12345 is 12.345 thousand, cut after two decimals to 12,34k; 1050000 is 1.05 million, and 9999
  // is still written whole.
  characters[0].power = 12345;
  characters[1].power = 1050000;
  characters[2].power = 9999;
  fixtures::RecordingRenderer rec{{1600, 1000}};
  game::DrawContext g(rec);
  screen->paint(g);
  const auto texts = rec.texts();
  for (const char* power : {"Điểm sức mạnh 12,34k", "Điểm sức mạnh 1,05Tr", "Điểm sức mạnh 9999"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), power), texts.end()) << power;
}

TEST_F(CharSelectScreenTest, TheServersListIsShownAndLaidOut) {
  // The second power, 2 to the 32nd, needs more than 32 bits.
  screen->showList({{7, "Một", 1, 2, 3, 1000}, {8, "Hai", 4, 5, 6, int64_t{1} << 32}});
  const auto& list = CharSelectScreen::state().characters;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "Một");
  EXPECT_EQ(list[1].id, 8);
  EXPECT_EQ(canvas->currentScreen, screen.get());
  // Two rows replace the three laid out in SetUp().
  EXPECT_EQ(screen->rowY.size(), 2u);
}

}  // namespace
