#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/debug_log.h"

namespace engine {
class FrameClock;
}

namespace game {

// Small services of a tab taken from one place: the clock, the client type, the community link,
// the connection events handed from the network threads to the frame, the floating texts of the
// world view, and a few byte conversions and byte-block readers.
class PlatformServices {
 public:
  using Bytes = std::vector<int8_t>;

  // Milliseconds since 1970-01-01 UTC, whatever the time zone; the tab's own clock instead when
  // one is set.
  static int64_t nowMillis();
  // Milliseconds for measuring intervals, never going back: the tab's own clock when one is
  // set, else the machine's monotonic clock.
  static int64_t tickMillis();
  // A clock for the tab's game time in place of the machine's (a test's fake clock), or null for
  // the machine's again. It must outlive its use.
  static void setClock(engine::FrameClock* clock);
  // The local hour, 0..23.
  static int32_t localHour();

  // The platform code the client reports to the server, 1..7; 4 until set.
  static constexpr int32_t kDefaultClientType = 4;
  static int32_t clientType();
  static void setClientType(int32_t type);

  // The community web address that the server list keeps; opened only as http or https.
  static void setCommunityLink(std::string link);
  static std::string communityLink();
  static bool openCommunityLink();

  // Lets the engine release the drawing memory nothing uses any more (dropped textures,
  // cached text); nothing without an engine. Closing the dialog is the canvas's own operation.
  static void freeMemory();

  // Connection events. The network threads only raise a flag (twice counts once); the frame
  // takes each flag, which clears it.
  static void signalConnected();
  static void signalConnectFailed();
  static void signalDisconnected();
  static bool takeConnected();
  static bool takeConnectFailed();
  static bool takeDisconnected();

  // One floating-text slot of the world view; state -1 is a free slot.
  struct FloatingText {
    std::string text;
    int32_t x = 0;
    int32_t y = 0;
    int32_t state = -1;
    int32_t kind = 0;
  };
  // Font style numbers of a kind; outline -1 draws plain. Nothing for a kind that is not drawn.
  struct FloatingTextStyle {
    int32_t font = 0;
    int32_t outline = -1;
    friend bool operator==(const FloatingTextStyle&, const FloatingTextStyle&) = default;
  };
  static std::optional<FloatingTextStyle> floatingTextStyle(int32_t kind);
  // What drawing floating texts needs of the canvas and the drawing context.
  class FloatingTextPainter {
   public:
    virtual ~FloatingTextPainter() = default;
    virtual bool isVisible(int32_t x, int32_t y) = 0;
    // Centred on the point; outline -1 for plain text.
    virtual void drawCentred(const std::string& text, int32_t x, int32_t y, int32_t font,
                             int32_t outline) = 0;
  };
  static void drawFloatingTexts(std::span<const FloatingText> slots, FloatingTextPainter& painter);

  // The chat input's backdrop: half-transparent black, 10 wider than asked. Any drawing
  // context with fillRectHalf(x, y, w, h, rgb).
  template <class DrawingContext>
  static void drawTextBackdrop(DrawingContext& g, int32_t x, int32_t y, int32_t width,
                               int32_t height) {
    g.fillRectHalf(x, y, width + 10, height, 0x000000);
  }

  // Frame height of a strip of frameCount frames in an image of that height: 0 frames give 0,
  // and a height below 2 is raised to 1.
  static int32_t frameStripHeight(int32_t imageHeight, int32_t frameCount);

  // A byte block (32-bit length, then the bytes) from a message. A length below 2 yields nothing
  // and reads nothing after it; a failure yields nothing.
  template <class Message>
  static std::optional<Bytes> readByteBlock(Message& message) {
    try {
      auto& reader = message.reader();
      const int32_t length = reader.readInt();
      if (length < 2) return std::nullopt;
      auto bytes = reader.readBytes(static_cast<std::size_t>(length));
      return Bytes(bytes.begin(), bytes.end());
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  // The same from a data reader; a length of 0 gives an empty block. A failure (a negative
  // length, data cut short) yields nothing and is reported to the error log.
  template <class Reader>
  static std::optional<Bytes> readByteBlockFrom(Reader& reader) {
    try {
      const int32_t length = reader.readInt();
      if (length >= 0) {
        auto bytes = reader.readBytes(static_cast<std::size_t>(length));
        return Bytes(bytes.begin(), bytes.end());
      }
    } catch (const std::exception&) {
    }
    DebugLog::logError("byte block does not read");
    return std::nullopt;
  }

  // 0..n - 1 from the tab's one generator.
  static int32_t randomBelow(int32_t n);

  // Copies count bytes; a range outside either array throws std::out_of_range.
  static void copyBytes(std::span<const int8_t> source, int32_t sourceIndex,
                        std::span<int8_t> destination, int32_t destinationIndex, int32_t count);
  // One byte per character: ASCII as it is, anything else '?'.
  static Bytes asciiBytes(std::string_view text);
  static Bytes toSignedBytes(std::span<const uint8_t> bytes);
  static std::vector<uint8_t> toUnsignedBytes(std::span<const int8_t> bytes);
  // Each byte sign-extended: the byte -1 gives 0xFFFF.
  static std::vector<char16_t> toChars(std::span<const int8_t> bytes);

  // The tab's debug switch: texts for the error log are written only while it is on.
  static bool debugLogging() { return DebugLog::enabled(); }
  static void setDebugLogging(bool on) { DebugLog::setEnabled(on); }
  static void debugLog(std::string_view text) { DebugLog::logInfo(text); }
  static void logError(std::string_view text) { DebugLog::logError(text); }

  static std::string groupInt(int32_t value);
  static std::vector<std::string> splitText(std::string_view text, std::string_view separator);
  // A signed 32-bit decimal: an optional sign and digits only.
  static bool isInteger(std::string_view text);
  // The value of such a text; nothing for any other.
  static std::optional<int32_t> parseInteger(std::string_view text);
};

}  // namespace game
