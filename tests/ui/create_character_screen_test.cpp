/*
 * Exercises the character creation screen from input to result: names and choices end in a request
 * to the server or a message, and race, head and breathing pose end in the textures drawn. Keys
 * and touches are placed in the canvas input and take effect when updateKeys() runs, while buttons
 * go straight to perform(). The selected row and the decoration lists live in
 * CreateCharScreen::state(), beside the screen instance, so tests set them up before each step.
 * Pictures, templates and the map's shadow come from game-wide tables that a test fills itself.
 */
#include "ui/screens/create_character_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/image/image_store.h"
#include "engine/files.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "protocol/commands.h"
#include "tests/fixtures/recording_renderer.h"
#include "tests/fixtures/temp_dir.h"
#include "tests/ui/pregame_fixture.h"
#include "ui/background.h"
#include "ui/screens/login_screen.h"
#include "world/char.h"
#include "world/game_data.h"
#include "world/map/bg_item.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"
#include "world/small_records.h"

namespace {

using game::CreateCharScreen;
using ::testing::HasSubstr;

class CreateCharScreenTest : public uitest::PregameTest {
 protected:
  void SetUp() override {
    PregameTest::SetUp();
    game::DeviceInfo::state().isPC = true;  // arrows on slots 21 to 24
  }
  // Fetched on every call instead of being kept, since one test drops the instance and the next
  // call has to build a new one.
  CreateCharScreen& screen() { return CreateCharScreen::instance(); }
  // The tests press one key after another without clearing the flags, so they rely on updateKeys()
  // to use a press up.
  void press(game::KeySlot slot) {
    canvas->input().keyPressed[slot] = true;
    screen().updateKeys();
  }
};

TEST_F(CreateCharScreenTest, NamesOfFiveToFifteenCharactersAreSent) {
  // Both limits are inclusive: 4 characters are too few and 5 pass, 15 pass and 16 are too many.
  // The accented name shows that characters are counted, not bytes.
  struct Case {
    const char* name;
    const char* message;  // empty: sent
  } cases[] = {
      {"", "Bạn chưa nhập tên nhân vật"},
      {"abcd", "Tên nhân vật quá ngắn"},
      {"abcde", ""},
      {"ăâđêôơưáàảãạéèẻ", ""},  // 15 characters, far more bytes
      {"abcdefghijklmnop", "Tên nhân vật không được quá 15 kí tự"},
  };
  for (const Case& c : cases) {
    // Closes the message of the case before, so that shownText() can only find the one this case
    // raises.
    canvas->closeDialog();
    screen().nameField.setText(c.name);
    screen().race = 2;
    screen().hair = 1;
    screen().perform(CreateCharScreen::CREATE, {});
    // Taken before the cases part ways, so a refused name is also checked for having sent nothing.
    const auto out = sent.take();
    if (*c.message) {
      EXPECT_THAT(shownText(), HasSubstr(c.message)) << c.name;
      EXPECT_TRUE(out.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(out.size(), 1u) << c.name;
    EXPECT_EQ(out[0].command, uitest::code(game::Request::GAME_DATA));
    uitest::Payload p;
    // The race goes out as it is, but the head goes out as its own id: choice 1 of race 2 is sent
    // as 27.
    p.b(uitest::code(game::GameDataRequest::NEW_CHARACTER)).t(c.name).b(2).b(27);
    EXPECT_EQ(out[0].payload, p.bytes) << c.name;
  }
}

TEST_F(CreateCharScreenTest, RowsAndChoicesWrapAround) {
  CreateCharScreen::state().row = 0;
  // There are three rows, 0 to 2, so going up from the first lands on the last, and going down
  // from there returns to 0.
  press(game::KeySlot::kUp);
  EXPECT_EQ(CreateCharScreen::state().row, 2);
  press(game::KeySlot::kDown);
  EXPECT_EQ(CreateCharScreen::state().row, 0);
  press(game::KeySlot::kDown);
  ASSERT_EQ(CreateCharScreen::state().row, 1);
  EXPECT_EQ(screen().raceFontStyle, 2);
  // On row 1 left and right step the race, which wraps over 0 to 2 in the same way.
  screen().race = 0;
  press(game::KeySlot::kLeft);
  EXPECT_EQ(screen().race, 2);
  press(game::KeySlot::kRight);
  EXPECT_EQ(screen().race, 0);
}

TEST_F(CreateCharScreenTest, TouchingAnArrowStepsTheRaceOrTheHeadAndSelectsItsRow) {
  CreateCharScreen& s = screen();
  // The arrows lie 20 and 140 to the right of the panel's edge. The race pair is measured down
  // from panelY and the head pair from figureY, so the cases follow the layout if the panel moves.
  const struct {
    int x;
    int y;
    int row;
    int race;
    int hair;
  } cases[] = {
      {s.panelX + 20, s.panelY + 30, 1, 2, 0},    // race, left: wraps
      {s.panelX + 140, s.panelY + 30, 1, 1, 0},   // race, right
      {s.panelX + 20, s.figureY + 30, 2, 0, 2},   // head, left: wraps
      {s.panelX + 140, s.figureY + 30, 2, 0, 1},  // head, right
      {s.panelX + 80, s.figureY + 60, 2, 0, 0},   // the figure: the row only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    // Each touch starts from row 0, race 0 and head 0; row 0 is in no case the expected one, so
    // the touch itself must have selected the row.
    CreateCharScreen::state().row = 0;
    s.race = 0;
    s.hair = 0;
    // The touch counts on release, at the point where the pointer was let go.
    canvas->input().pointerReleased = true;
    canvas->input().pointerX = c.x;
    canvas->input().pointerY = c.y;
    s.updateKeys();
    EXPECT_EQ(CreateCharScreen::state().row, c.row);
    EXPECT_EQ(s.race, c.race);
    EXPECT_EQ(s.hair, c.hair);
  }
}

TEST_F(CreateCharScreenTest,
       TheFigureBreathesInPoseOneForTicksFiveToFourteenAndTwentyToTwentyNine) {
  // 30 is the last tick of the cycle, so the first update wraps to 0 and the loop index matches
  // breathTick from then on.
  screen().breathTick = 30;
  // 62 updates make two full cycles of 31, which also checks the second wrap.
  for (int tick = 0; tick < 62; ++tick) {
    screen().update();
    const int t = tick % 31;
    EXPECT_EQ(screen().breathTick, t);
    // Over a cycle t % 15 exceeds 4 for t = 5 to 14 and 20 to 29. Tick 30 gives 0 again, so the
    // figure is in pose 0 for the wrap.
    EXPECT_EQ(screen().breathPose, (t % 15 > 4) ? 1 : 0) << t;
  }
}

// The figure of the chosen race and head stands on its shadow with its feet at (figureX,
// figureY + figureDrop), each part at its row of the breathing pose.
TEST_F(CreateCharScreenTest, TheFigureStandsOnItsShadowInEachBreathingPose) {
  using game::ImageStore;
  constexpr int kHead = 41, kOne = 42, kTwo = 43;
  const auto part = [](int kind, int16_t image, int8_t dx, int8_t dy) {
    auto p = std::make_shared<game::PartTemplate>(kind);
    // Every piece gets the same picture and offset, so the result does not depend on which piece a
    // pose picks.
    for (auto& piece : p->pieces) piece = {image, dx, dy};
    return p;
  };
  auto& parts = game::GameData::state().partTemplates;
  // The table needs 65 slots for index 64 to exist; the slots not set below stay null.
  parts.assign(65, nullptr);
  parts[64] = part(0, kHead, 2, -3);  // race 0, head 0
  parts[2] = part(1, kOne, 1, 4);     // race 0's part one
  parts[1] = part(2, kTwo, -2, 5);    // race 0's part two
  ImageStore::setSmallImageChecks({}, 50);
  // receiveSmallImage takes an encoded picture, so a plain texture is made and turned into PNG
  // bytes first.
  const auto png = [](int w, int h) {
    return engine::Texture::create(w, h, {200, 10, 10, 255})->encodePng();
  };
  for (const int id : {kHead, kOne, kTwo})
    ASSERT_TRUE(ImageStore::receiveSmallImage(id, png(8, 6)));
  auto shadow = std::make_shared<game::Image>(engine::Texture::create(20, 6, {0, 0, 0, 255}));
  game::TileMap::state().shadowImage = shadow;
  CreateCharScreen& s = screen();
  s.race = 0;
  s.hair = 0;
  const int zoom = game::DrawContext::zoom();
  const int feetY = s.figureY + s.figureDrop;
  const struct {
    int id;
    int fx, fy;
    int row;  // of the pose's layout: head 0, part one 1, part two 2
  } drawn[] = {{kHead, 2, -3, 0}, {kOne, 1, 4, 1}, {kTwo, -2, 5, 2}};
  for (const int pose : {0, 1}) {
    s.breathPose = pose;
    fixtures::RecordingRenderer rec{{1600, 1000}};
    game::DrawContext g(rec);
    s.paint(g);
    const auto& layout = game::Char::frameLayouts[static_cast<std::size_t>(pose)];
    const auto textures = rec.callsOf(fixtures::RecordingRenderer::Kind::Texture);
    // Matches by texture pointer, because the three parts are all 8 x 6 and could not be told
    // apart by size. It returns the place of the first draw, or nothing when the texture was not
    // drawn.
    const auto find = [&](const engine::Texture* t) {
      for (const auto& call : textures)
        if (call.texture == t) return std::optional(call.outputRect());
      return std::optional<decltype(textures.front().outputRect())>();
    };
    const auto shade = find(shadow->texture().get());
    ASSERT_TRUE(shade) << pose;
    // The 20 x 6 shadow is centred on the feet, hence 10 to the left and 3 up, all scaled to
    // pixels by the zoom.
    EXPECT_EQ(shade->x, (s.figureX - 10) * zoom);
    EXPECT_EQ(shade->y, (feetY - 3) * zoom);
    for (const auto& d : drawn) {
      const auto at = find(ImageStore::smallImage(d.id)->image->texture().get());
      ASSERT_TRUE(at) << pose << " " << d.id;
      const auto& row = layout[static_cast<std::size_t>(d.row)];
      EXPECT_EQ(at->x, (s.figureX + row.dx + d.fx) * zoom) << pose << " " << d.id;
      // The two vertical offsets run opposite ways: the part's own dy moves it down, the pose's dy
      // lifts it from the feet. With dy 4 and a row of 10 the part sits 6 above them.
      EXPECT_EQ(at->y, (feetY + d.fy - row.dy) * zoom) << pose << " " << d.id;
    }
  }
  // While a map loads, nothing is drawn.
  game::Char::state().mapLoading = true;
  fixtures::RecordingRenderer rec{{1600, 1000}};
  game::DrawContext g(rec);
  s.paint(g);
  EXPECT_TRUE(rec.calls().empty());
  // The loading flag and the shadow belong to the game's state, not to the screen, so they are put
  // back here.
  game::Char::state().mapLoading = false;
  game::TileMap::state().shadowImage = nullptr;
}

// The home maps' tables make decorations of the templates the map knows: an unknown template
// is skipped, a picture that is not there is asked of the server, and only the front layer of
// the chosen race is drawn, never in low graphics.
TEST_F(CreateCharScreenTest, TheRacesFrontDecorationsComeFromItsHomeMapsTable) {
  fixtures::TempDir dir;
  // Writes a table as 16-bit values, high byte first: a count, then a template id, a column and a
  // row for each decoration.
  const auto table = [&](int map, std::vector<int16_t> values) {
    std::filesystem::create_directories(dir.path() / "res/mymap");
    std::ofstream out(dir.path() / ("res/mymap/mapTable" + std::to_string(map)), std::ios::binary);
    for (const int16_t v : values) {
      out.put(static_cast<char>((v >> 8) & 0xFF));
      out.put(static_cast<char>(v & 0xFF));
    }
  };
  table(39, {3, 5, 2, 3, 6, 4, 3, 7, 1, 1});  // front, middle, unknown
  table(40, {1, 6, 2, 2});
  table(41, {0});
  const auto previous = engine::files::resourceFolder();
  // The folder points at the test's tables only while the screen is built. The cache is cleared
  // before, so that the tables are read from this folder, and again after, so that they do not
  // outlast the switch.
  engine::files::setResourceFolder(dir.path());
  engine::resources::clearCache();
  const auto makeTemplate = [](int id, int image, int layer) {
    auto t = std::make_shared<game::BgItem>();
    t->templateId = id;
    t->imageId = image;
    t->layer = layer;
    return t;
  };
  // Only templates 5 and 6 are known, so the entry for 7 in the first table has nothing to be made
  // from.
  game::TileMap::state().templates = {makeTemplate(5, 300, 3), makeTemplate(6, 301, 2)};
  // The lists are filled while the screen is built, so an existing instance has to go first.
  CreateCharScreen::state().instance.reset();
  CreateCharScreen& s = screen();
  engine::files::setResourceFolder(previous);
  engine::resources::clearCache();

  const auto& lists = CreateCharScreen::state().decorationLists;
  ASSERT_TRUE(lists);
  ASSERT_EQ((*lists)[0].size(), 2u);
  EXPECT_EQ((*lists)[0][0]->imageId, 300);
  // Tables count in tiles of 24: column 2 and row 3 become x 48 and y 72.
  EXPECT_EQ((*lists)[0][0]->x, 2 * 24);
  EXPECT_EQ((*lists)[0][0]->y, 3 * 24);
  EXPECT_EQ((*lists)[0][1]->layer, 2);
  EXPECT_EQ((*lists)[1].size(), 1u);
  EXPECT_TRUE((*lists)[2].empty());
  // Picture 301 is used by both race 0 and race 1 but must be asked for once. Its neighbour 300
  // goes out as the bytes 1 and 44, since 1 * 256 + 44 = 300.
  std::vector<std::vector<int8_t>> asked;
  for (const auto& m : sent.take())
    if (m.command == uitest::code(game::Request::BACKGROUND_IMAGE)) asked.push_back(m.payload);
  // Each picture once, as a 16-bit id.
  EXPECT_EQ(asked, (std::vector<std::vector<int8_t>>{uitest::Payload().b(300 >> 8).b(300).bytes,
                                                     uitest::Payload().b(301 >> 8).b(301).bytes}));

  auto& images = game::BgItem::state().imageTable;
  const auto* front = images.at("300")->texture().get();
  const auto* middle = images.at("301")->texture().get();
  game::Camera::instance().cameraX = 0;
  game::Camera::instance().cameraY = 0;
  // Paints once for a race and a graphics level and returns just the two decoration textures that
  // were drawn, in drawing order, leaving low graphics off again.
  const auto drawnTextures = [&](int race, bool low) {
    s.race = race;
    canvas->settings().lowGraphics = low;
    fixtures::RecordingRenderer rec{{1600, 1000}};
    game::DrawContext g(rec);
    s.paint(g);
    canvas->settings().lowGraphics = false;
    std::vector<const engine::Texture*> out;
    for (const auto& call : rec.callsOf(fixtures::RecordingRenderer::Kind::Texture))
      if (call.texture == front || call.texture == middle) out.push_back(call.texture);
    return out;
  };
  EXPECT_EQ(drawnTextures(0, false), std::vector<const engine::Texture*>{front});
  EXPECT_TRUE(drawnTextures(1, false).empty());  // its decoration is not on the front layer
  EXPECT_TRUE(drawnTextures(0, true).empty());
  game::TileMap::state().templates.clear();
}

// Off the desktop the field sits by the screen's shape; on a wide screen lifted by the
// keyboard it follows the pop-up box's top and the figure instead.
TEST_F(CreateCharScreenTest, OffTheDesktopTheFieldFollowsTheKeyboardOnAWideScreen) {
  // Undoes the desktop setting of SetUp before the first paint.
  game::DeviceInfo::state().isPC = false;
  CreateCharScreen& s = screen();
  const int h = s.nameField.height;
  fixtures::RecordingRenderer rec{{640, 360}};
  game::DrawContext g(rec);
  s.paint(g);
  EXPECT_EQ(s.nameField.y, 100 - h - 45 + 5);
  game::DrawContext::setKeyboardLift(94);
  s.paint(g);
  // The lift is a global drawing setting, so it is reset as soon as the paint that needs it is
  // done.
  game::DrawContext::setKeyboardLift(0);
  // The box is centred in the full height, (360 - 100) / 2 = 130; the 94 of the keyboard is not
  // taken off first.
  EXPECT_EQ(s.popupTop, (360 - 100) / 2);
  EXPECT_EQ(s.nameField.y, 105 + s.popupTop + s.figureDrop - h - 35 + 5);
}

// Shown, the screen takes the sky of the screens before play, whatever map was last drawn.
TEST_F(CreateCharScreenTest, ShownItSetsUpTheSkyOfTheScreensBeforePlay) {
  // Another map's sky is loaded first, so the type checked below can only come from switchTo().
  game::Background::loadBackground(7);
  screen().switchTo();
  EXPECT_EQ(game::Background::state().bgType, 2);
}

TEST_F(CreateCharScreenTest, CloseAsksAGuestFirstAndOtherwiseReturnsToTheServerList) {
  // The login screen marks a guest.
  auto loginScreen = std::make_shared<game::LoginScreen>();
  canvas->loginScreen = loginScreen;
  // A reference into the login screen, so that changing it below changes what the close command
  // reads.
  bool& guest = loginScreen->guestMode;
  guest = true;
  screen().perform(CreateCharScreen::CLOSE, {});
  EXPECT_THAT(shownText(), HasSubstr("Bạn sẽ mất tài khoản"));
  // Cancelling removes the question and leaves the guest on this screen.
  screen().perform(CreateCharScreen::CANCEL_CLOSE, {});
  EXPECT_EQ(canvas->currentDialog, nullptr);
  guest = false;
  // Without the guest mark the same command asks nothing and goes straight to the server list.
  screen().perform(CreateCharScreen::CLOSE, {});
  ASSERT_NE(servers, nullptr);
  EXPECT_EQ(canvas->currentScreen, servers);
}

}  // namespace
