/*
 * Tests the helper functions between the game and its platform: length-prefixed byte blocks,
 * connection flags, floating texts, byte and text conversions, the clock, links and memory
 * release. Small fakes take the place of the network reader, the painter and the drawing context.
 * The fixture keeps a tab current, and several checks depend on state that outlives a single call,
 * such as the debug switch or flags that are cleared when taken.
 */
#include "core/platform_services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/font.h"
#include "engine/renderer.h"
#include "tab/tab.h"
#include "tests/fixtures/log_capture.h"

namespace {

using game::PlatformServices;
using Bytes = PlatformServices::Bytes;

// Reads like the network's data reader: big-endian ints, throws when the data runs out.
struct FakeReader {
  std::vector<int8_t> data;
  std::size_t pos = 0;
  int32_t readInt() {
    // pos never moves past the end of the data, so this unsigned subtraction cannot wrap round.
    if (data.size() - pos < 4) throw std::runtime_error("eof");
    uint32_t v = 0;
    // The cast to unsigned stops a negative byte from being sign-extended, which would overwrite
    // the higher bytes already collected.
    for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(data[pos++]);
    return static_cast<int32_t>(v);
  }
  std::vector<int8_t> readBytes(std::size_t n) {
    if (data.size() - pos < n) throw std::runtime_error("eof");
    std::vector<int8_t> out(data.begin() + pos, data.begin() + pos + n);
    pos += n;
    return out;
  }
};
struct FakeMessage {
  FakeReader r;
  FakeReader& reader() { return r; }
};

// Writes the length as four big-endian bytes in front of the data. The length is not checked
// against the data, so tests can announce 10 bytes and supply 4.
Bytes block(int32_t length, std::vector<int8_t> rest) {
  Bytes b = {static_cast<int8_t>(length >> 24), static_cast<int8_t>(length >> 16),
             static_cast<int8_t>(length >> 8), static_cast<int8_t>(length)};
  b.insert(b.end(), rest.begin(), rest.end());
  return b;
}

class PlatformServicesTest : public ::testing::Test {
 protected:
  game::Tab tab_{1};
  game::TabScope scope_{tab_};
};

TEST_F(PlatformServicesTest, ByteBlocksFromMessagesAndReaders) {
  FakeMessage one{{block(1, {7, 8})}};
  // Through the message form, an announced length of 1 counts as no block, even though the byte is
  // there.
  EXPECT_FALSE(PlatformServices::readByteBlock(one));
  EXPECT_EQ(one.r.pos, 4u);  // the byte after the length is left unread
  FakeMessage two{{block(2, {7, 8})}};
  EXPECT_EQ(PlatformServices::readByteBlock(two), (Bytes{7, 8}));
  FakeMessage cut{{block(10, {1, 2, 3, 4})}};
  EXPECT_FALSE(PlatformServices::readByteBlock(cut));

  struct Case {
    Bytes data;
    std::optional<Bytes> result;
  };
  // A length of 0 is a valid empty block, distinct from no result. A negative length, data shorter
  // than announced and a length field cut to two bytes all give no result, and the reader's
  // exception does not escape.
  const Case cases[] = {{block(0, {5}), Bytes{}},
                        {block(3, {1, 2, 3}), Bytes{1, 2, 3}},
                        {block(-1, {}), std::nullopt},
                        {block(10, {1, 2, 3, 4}), std::nullopt},
                        {{0, 0}, std::nullopt}};
  for (const Case& c : cases) {
    FakeReader reader{c.data};
    EXPECT_EQ(PlatformServices::readByteBlockFrom(reader), c.result) << c.data.size();
  }
}

TEST_F(PlatformServicesTest, ReaderFailureReachesTheErrorLogOnlyWhenDebugging) {
  fixtures::LogCapture capture;
  FakeReader quiet{block(-1, {})};
  // This failure happens before the switch is turned on and must leave no line, so the single text
  // expected below comes from the second read.
  PlatformServices::readByteBlockFrom(quiet);
  PlatformServices::setDebugLogging(true);
  FakeReader loud{block(-1, {})};
  PlatformServices::readByteBlockFrom(loud);
  // The switch stays set until it is changed, so leaving it on would affect later tests.
  PlatformServices::setDebugLogging(false);
  EXPECT_EQ(capture.texts(), std::vector<std::string>{"byte block does not read"});
}

TEST_F(PlatformServicesTest, ConnectionFlagsCrossThreadsAndCountOnce) {
  game::Tab::current()
      .startThread("net",
                   [] {
                     PlatformServices::signalConnected();
                     PlatformServices::signalConnected();
                     PlatformServices::signalDisconnected();
                   })
      ->join();
  // The signals came from another thread of the same tab, and the join ensures they have all
  // arrived. Taking a flag clears it, and two signals before a take count as one, so the second
  // take finds nothing.
  EXPECT_TRUE(PlatformServices::takeConnected());
  EXPECT_FALSE(PlatformServices::takeConnected());
  EXPECT_FALSE(PlatformServices::takeConnectFailed());
  EXPECT_TRUE(PlatformServices::takeDisconnected());
  game::Tab other(2);
  // The inner scope makes the second tab current until the test ends, so the failure is both
  // signalled and taken there.
  game::TabScope scope(other);
  PlatformServices::signalConnectFailed();
  EXPECT_TRUE(PlatformServices::takeConnectFailed());
}

TEST_F(PlatformServicesTest, FloatingTextsByKindAndVisibility) {
  struct Painter : PlatformServices::FloatingTextPainter {
    std::vector<std::string> calls;
    // Stands in for the edge of the screen: only the slot at x = 5000 lies outside it.
    bool isVisible(int32_t x, int32_t) override { return x < 1000; }
    void drawCentred(const std::string& text, int32_t x, int32_t y, int32_t font,
                     int32_t outline) override {
      calls.push_back(text + "@" + std::to_string(x) + "," + std::to_string(y) + " f" +
                      std::to_string(font) + " o" + std::to_string(outline));
    }
  } painter;
  // The last number is the kind, which selects font and outline. Three slots must be skipped:
  // "free" is marked unused by -1, "eleven" has a kind without a style, and "far" is not visible.
  // The two drawn ones keep their order and position.
  const PlatformServices::FloatingText slots[] = {{"free", 1, 1, -1, 0},
                                                  {"four", 10, 20, 0, 4},
                                                  {"eleven", 1, 1, 0, 11},
                                                  {"far", 5000, 1, 0, 0},
                                                  {"zero", 3, 4, 2, 0}};
  PlatformServices::drawFloatingTexts(slots, painter);
  EXPECT_EQ(painter.calls, (std::vector<std::string>{"four@10,20 f28 o14", "zero@3,4 f25 o-1"}));
  const std::pair<int, PlatformServices::FloatingTextStyle> styles[] = {
      {1, {26, -1}}, {3, {26, 31}}, {5, {30, -1}}, {10, {29, 31}}};
  for (auto [kind, style] : styles)
    EXPECT_EQ(PlatformServices::floatingTextStyle(kind), style) << kind;
  EXPECT_FALSE(PlatformServices::floatingTextStyle(-1));

  struct Context {
    std::vector<int> args;
    void fillRectHalf(int x, int y, int w, int h, int rgb) { args = {x, y, w, h, rgb}; }
  } g;
  PlatformServices::drawTextBackdrop(g, 1, 2, 30, 4);
  // The backdrop is 10 wider than the text width passed in, 30 becoming 40, while position and
  // height stay as given and the colour is 0.
  EXPECT_EQ(g.args, (std::vector<int>{1, 2, 40, 4, 0}));

  // The strip height is divided by the frame count, 40 / 4 = 10. A count of 0 gives 1 instead of a
  // division by zero.
  EXPECT_EQ(PlatformServices::frameStripHeight(40, 4), 10);
  EXPECT_EQ(PlatformServices::frameStripHeight(40, 0), 1);
  EXPECT_EQ(PlatformServices::frameStripHeight(40, 40), 1);
}

TEST_F(PlatformServicesTest, ConversionsAndTextChecks) {
  // The accented letter takes two bytes in UTF-8 but becomes a single question mark, so
  // replacement works by character.
  EXPECT_EQ(PlatformServices::asciiBytes("aé!"), (Bytes{'a', '?', '!'}));
  // Values above 127 wrap by 256: 200 becomes -56 and 255 becomes -1.
  EXPECT_EQ(PlatformServices::toSignedBytes(std::vector<uint8_t>{200, 255, 1}),
            (Bytes{-56, -1, 1}));
  EXPECT_EQ(PlatformServices::toUnsignedBytes(Bytes{-56, -1, 1}),
            (std::vector<uint8_t>{200, 255, 1}));
  // Sign extension is expected here: -1 widens to 0xFFFF, not 0x00FF.
  EXPECT_EQ(PlatformServices::toChars(Bytes{-1, 65}), (std::vector<char16_t>{0xFFFF, 65}));

  Bytes buffer = {1, 2, 3, 4, 5};
  // Source and target overlap. The original 1, 2, 3 must land at positions 1 to 3; a simple
  // forward copy would read bytes it had just overwritten and spread the first 1.
  PlatformServices::copyBytes(buffer, 0, buffer, 1, 3);
  EXPECT_EQ(buffer, (Bytes{1, 1, 2, 3, 5}));
  // Reading three bytes from position 3 would end at 6 in a buffer of 5.
  EXPECT_THROW(PlatformServices::copyBytes(buffer, 3, buffer, 0, 3), std::out_of_range);
  EXPECT_THROW(PlatformServices::copyBytes(buffer, 0, buffer, -1, 1), std::out_of_range);

  EXPECT_EQ(PlatformServices::groupInt(-1234567), "-1.234.567");
  EXPECT_EQ(PlatformServices::splitText("a::b", ":"), (std::vector<std::string>{"a", "", "b"}));
  // The accepted range is exactly that of a 32-bit int, so 2147483648 fails by one. The last entry
  // does not fit 64 bits either and must give false as well. Spaces, fractions and a lone sign are
  // refused.
  const std::pair<const char*, bool> ints[] = {{"0", true},
                                               {"-12", true},
                                               {"+7", true},
                                               {"2147483647", true},
                                               {"-2147483648", true},
                                               {"2147483648", false},
                                               {"", false},
                                               {"-", false},
                                               {"1.5", false},
                                               {" 1", false},
                                               {"99999999999999999999", false}};
  for (auto [text, ok] : ints) EXPECT_EQ(PlatformServices::isInteger(text), ok) << text;
}

TEST_F(PlatformServicesTest, ClockClientTypeAndLink) {
  const char* saved = std::getenv("TZ");
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  const std::string previous = saved ? saved : "";
  setenv("TZ", "Asia/Tokyo", 1);
  // Makes the C library pick up the changed zone.
  tzset();
  const int64_t system = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
  // The time is counted from the epoch, so the zone must not shift it; a Tokyo offset of nine
  // hours would far exceed the one second allowed.
  EXPECT_LE(std::abs(PlatformServices::nowMillis() - system), 1000);
  const int32_t hour = PlatformServices::localHour();
  EXPECT_TRUE(hour >= 0 && hour < 24);
  if (saved)
    setenv("TZ", previous.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();

  EXPECT_EQ(PlatformServices::clientType(), 4);
  PlatformServices::setClientType(7);
  EXPECT_EQ(PlatformServices::clientType(), 7);

  EXPECT_FALSE(PlatformServices::openCommunityLink());  // no link yet
  PlatformServices::setCommunityLink("file:///etc/passwd");
  // A file link is turned down with false even after it has been set.
  EXPECT_FALSE(PlatformServices::openCommunityLink());
}

// Freeing memory lets the engine drop what its renderer caches; with no engine it does nothing.
TEST_F(PlatformServicesTest, FreeMemoryReleasesTheEnginesUnusedDrawingMemory) {
  // No engine exists yet, so this call only has to return.
  PlatformServices::freeMemory();
  engine::Engine::Options o;
  o.display = engine::Engine::Display::Headless;
  o.width = 64;
  o.height = 32;
  engine::Engine e(o);
  std::string error;
  const auto font = engine::Font::load(engine::Font::systemFontPath("DejaVuSans.ttf"), 12, &error);
  ASSERT_TRUE(font) << error;
  engine::Renderer& r = *e.renderer();
  // Drawing one text in a complete frame leaves one cache entry. Without that check, the zero
  // after freeing would prove nothing.
  r.beginFrame();
  r.drawText("Ab", {0, 0, 64, 32}, {font, engine::Color::white(), engine::TextAlign::UpperLeft});
  r.endFrame();
  ASSERT_EQ(r.textCacheStats().entries, 1u);
  PlatformServices::freeMemory();
  EXPECT_EQ(r.textCacheStats().entries, 0u);
}

}  // namespace
