/*
 * Checks Texture from encoded bytes to pixels and back: PNG and JPEG decoding, refusal of damaged
 * or oversized pictures, pixel access in both row orders, scaling, and loading from files and
 * resources. Most tests build a small texture in memory, encode it with pngOf where bytes are
 * needed, and compare exact colours. Failures show as an empty result, with a reason in the error
 * string where one is passed. The corpus tests read pictures from the source tree, and the
 * resource test changes the process-wide resource folder while it runs.
 */
#include "engine/texture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/files.h"
#include "engine/resources.h"
#include "tests/fixtures/temp_dir.h"

namespace {

using engine::Rgba;
using engine::RowOrder;
using engine::Texture;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
// Fully transparent; also what reading a pixel outside a texture gives.
constexpr Rgba kClear{0, 0, 0, 0};

// An 8×8 baseline JPEG: the left half red, the right half blue.
// clang-format off
constexpr std::uint8_t kJpeg[] = {
  0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01,
  0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0xff, 0xdb, 0x00, 0x43,
  0x00, 0x02, 0x01, 0x01, 0x01, 0x01, 0x01, 0x02, 0x01, 0x01, 0x01, 0x02,
  0x02, 0x02, 0x02, 0x02, 0x04, 0x03, 0x02, 0x02, 0x02, 0x02, 0x05, 0x04,
  0x04, 0x03, 0x04, 0x06, 0x05, 0x06, 0x06, 0x06, 0x05, 0x06, 0x06, 0x06,
  0x07, 0x09, 0x08, 0x06, 0x07, 0x09, 0x07, 0x06, 0x06, 0x08, 0x0b, 0x08,
  0x09, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x06, 0x08, 0x0b, 0x0c, 0x0b, 0x0a,
  0x0c, 0x09, 0x0a, 0x0a, 0x0a, 0xff, 0xdb, 0x00, 0x43, 0x01, 0x02, 0x02,
  0x02, 0x02, 0x02, 0x02, 0x05, 0x03, 0x03, 0x05, 0x0a, 0x07, 0x06, 0x07,
  0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a,
  0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a,
  0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a,
  0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a,
  0x0a, 0x0a, 0xff, 0xc0, 0x00, 0x11, 0x08, 0x00, 0x08, 0x00, 0x08, 0x03,
  0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xff, 0xc4, 0x00,
  0x1f, 0x00, 0x00, 0x01, 0x05, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00,
  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05,
  0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0xff, 0xc4, 0x00, 0xb5, 0x10, 0x00,
  0x02, 0x01, 0x03, 0x03, 0x02, 0x04, 0x03, 0x05, 0x05, 0x04, 0x04, 0x00,
  0x00, 0x01, 0x7d, 0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21,
  0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71, 0x14, 0x32, 0x81,
  0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24,
  0x33, 0x62, 0x72, 0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25,
  0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a,
  0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56,
  0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a,
  0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83, 0x84, 0x85, 0x86,
  0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99,
  0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3,
  0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6,
  0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9,
  0xda, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1,
  0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa, 0xff, 0xc4, 0x00,
  0x1f, 0x01, 0x00, 0x03, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
  0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05,
  0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0xff, 0xc4, 0x00, 0xb5, 0x11, 0x00,
  0x02, 0x01, 0x02, 0x04, 0x04, 0x03, 0x04, 0x07, 0x05, 0x04, 0x04, 0x00,
  0x01, 0x02, 0x77, 0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31,
  0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13, 0x22, 0x32, 0x81, 0x08,
  0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0, 0x15,
  0x62, 0x72, 0xd1, 0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18,
  0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36, 0x37, 0x38, 0x39,
  0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55,
  0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69,
  0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x82, 0x83, 0x84,
  0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97,
  0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa,
  0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4,
  0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7,
  0xd8, 0xd9, 0xda, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea,
  0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa, 0xff, 0xda, 0x00,
  0x0c, 0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3f, 0x00, 0xfc,
  0xd1, 0xfd, 0xaa, 0xbf, 0xe6, 0x03, 0xff, 0x00, 0x6f, 0x5f, 0xfb, 0x46,
  0x8a, 0x28, 0xaf, 0xf5, 0x4b, 0xe8, 0x4b, 0xff, 0x00, 0x28, 0xc5, 0x90,
  0x7f, 0xdc, 0xd7, 0xfe, 0xa6, 0xe2, 0x4f, 0xd0, 0x3e, 0x97, 0xdf, 0xf2,
  0x91, 0x39, 0xdf, 0xfd, 0xcb, 0x7f, 0xea, 0x26, 0x1c, 0xff, 0xd9
};
// clang-format on

std::vector<std::uint8_t> pngOf(const Texture& texture) { return texture.encodePng(); }

// The picture fuzz target's seed corpus in the source tree.
std::filesystem::path seedCorpus() {
  // The environment must name the source tree in CLIENT_SOURCE_DIR, or there is no path to build.
  return std::filesystem::path(std::getenv("CLIENT_SOURCE_DIR")) /
         "tests/fuzz/corpus/fuzz_picture_decode";
}

// Writes v at offset at, highest byte first, as PNG stores its numbers. Each assignment keeps the
// low 8 bits: 100000 is 0x000186A0 and becomes 00 01 86 A0. The four bytes must already exist, as
// nothing is resized.
void putBe32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  b[at] = v >> 24;
  b[at + 1] = v >> 16;
  b[at + 2] = v >> 8;
  b[at + 3] = v;
}

TEST(TextureTest, PngRoundTripKeepsEveryPixelAndAlpha) {
  auto source = Texture::create(3, 2);
  ASSERT_TRUE(source);
  // The half-transparent pixels catch any detour through premultiplied colour: 10 at alpha 40
  // would be stored as 2 and come back as 13.
  const std::vector<Rgba> pixels = {
      kRed, kGreen, kBlue, {10, 20, 30, 40}, kClear, {255, 255, 255, 128}};
  ASSERT_TRUE(source->writePixels({0, 0, 3, 2}, pixels));

  const auto png = pngOf(*source);
  ASSERT_FALSE(png.empty());
  // The size is read from the encoded bytes, with no texture made.
  EXPECT_EQ(Texture::declaredSize(png), (engine::Size{3, 2}));
  std::string error;
  auto decoded = Texture::decode(png, &error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(decoded->size(), (engine::Size{3, 2}));
  EXPECT_EQ(decoded->pixels(), pixels);
}

TEST(TextureTest, DecodesJpeg) {
  std::string error;
  auto texture = Texture::decode(kJpeg, &error);
  ASSERT_TRUE(texture) << error;
  ASSERT_EQ(texture->size(), (engine::Size{8, 8}));
  // JPEG is lossy, so the samples lie away from the colour edge at x = 4 and are compared with
  // wide limits, not exact values.
  const Rgba left = texture->pixel(1, 4);
  const Rgba right = texture->pixel(6, 4);
  EXPECT_GT(left.r, 200);
  EXPECT_LT(left.b, 60);
  EXPECT_GT(right.b, 200);
  EXPECT_LT(right.r, 60);
  // JPEG carries no alpha, so decoded pixels must come out opaque.
  EXPECT_EQ(left.a, 255);
}

TEST(TextureTest, BadPicturesFailWithAReason) {
  auto good = Texture::create(4, 4, kRed);
  const auto png = pngOf(*good);
  // Keeps the arithmetic below in range: size() - 12 is unsigned and would wrap for a tiny
  // picture, and headerOnly needs 8 bytes.
  ASSERT_GT(png.size(), 40u);

  auto truncated = png;
  truncated.resize(png.size() / 2);
  auto corrupted = png;
  // A PNG opens with an 8-byte signature and a 25-byte IHDR chunk, 33 in all, and closes with a
  // 12-byte IEND chunk. Flipping only what lies between leaves the declared size readable, so the
  // failure has to come from the picture data.
  for (std::size_t i = 33; i < corrupted.size() - 12; ++i) corrupted[i] ^= 0x5A;  // past IHDR
  // The first 8 bytes are the PNG signature, enough to recognise the format but not to give a
  // size.
  std::vector<std::uint8_t> headerOnly(png.begin(), png.begin() + 8);
  std::vector<std::uint8_t> jpegTruncated(std::begin(kJpeg), std::begin(kJpeg) + 200);
  const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g'};
  const std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};

  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"text", text},
      {"other format", gif},
      {"signature only", headerOnly},
      {"truncated png", truncated},
      {"corrupted png", corrupted},
      {"truncated jpeg", jpegTruncated},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Texture::decode(c.bytes, &error)) << c.name;
    // A refusal without a reason counts as a failure too.
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST(TextureTest, HugeDeclaredSizeIsRefusedBeforeDecoding) {
  // Valid headers declaring pictures of many gigabytes: the decoder would try to allocate
  // them (and the sanitizer would abort the test) if the size were not checked first.
  auto png = pngOf(*Texture::create(1, 1, kRed));
  // Width is at offset 16, after the signature (8), chunk length (4) and chunk type (4); height
  // follows at 20. The chunk's checksum is not updated, so the "out of range" error expected below
  // also shows that the size is judged first.
  putBe32(png, 16, 100000);
  putBe32(png, 20, 100000);
  std::vector<std::uint8_t> jpeg(std::begin(kJpeg), std::end(kJpeg));
  // Find the frame header and declare 65535 × 65535.
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      // After the marker come two length bytes and one precision byte, so height is at i + 5 and i
      // + 6, and width at i + 7 and i + 8.
      jpeg[i + 5] = jpeg[i + 6] = jpeg[i + 7] = jpeg[i + 8] = 0xFF;
      break;
    }
  }
  // Confirms that the patch landed in the frame header; otherwise the loop below could pass or
  // fail for another reason.
  ASSERT_EQ(Texture::declaredSize(jpeg), (engine::Size{65535, 65535}));

  for (const auto* bytes : {&png, &jpeg}) {
    std::string error;
    EXPECT_FALSE(Texture::decode(*bytes, &error));
    // Checking the text makes sure the size caused the refusal, not some other damage.
    EXPECT_NE(error.find("out of range"), std::string::npos) << error;
  }
  // Tighter limits for pictures from the network apply the same way.
  std::string error;
  auto normal = pngOf(*Texture::create(64, 64));
  // 64 × 64 breaks both limits here: the side is above 32 and 4096 pixels are above 1024. The next
  // line sets both limits to exactly what the picture has, so limits are inclusive.
  EXPECT_FALSE(Texture::decode(normal, &error, {.maxSide = 32, .maxPixels = 1024}));
  EXPECT_TRUE(Texture::decode(normal, &error, {.maxSide = 64, .maxPixels = 4096}));
}

// The fuzz step's seed pictures: the damaged ones (a chunk running past the data once made the
// decoder read on for ever, printing a warning per pass) are refused before any decoder sees
// them, and no decoder writes to stderr; the sound ones decode to the size they declare.
TEST(TextureTest, SeedPicturesOfTheFuzzCorpus) {
  const std::filesystem::path corpus = seedCorpus();
  int damaged = 0;
  int sound = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    const std::string name = entry.path().filename().string();
    const auto bytes = engine::files::readWhole(entry.path());
    ASSERT_TRUE(bytes) << name;
    std::string error;
    // Capturing wraps only the decode call and is ended straight after it, so that output from one
    // picture is not blamed on the next.
    testing::internal::CaptureStderr();
    // 1 << 18 is 262144 pixels, as in 512 × 512. A full 1024 × 1024 picture would pass the side
    // limit but not this one.
    auto texture = Texture::decode(*bytes, &error, {.maxSide = 1024, .maxPixels = 1 << 18});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << name;
    // The file name decides what is expected: a picture added without the "damaged-" prefix has to
    // decode.
    if (name.starts_with("damaged-")) {
      ++damaged;
      EXPECT_FALSE(texture) << name;
      EXPECT_FALSE(error.empty()) << name;
    } else {
      ++sound;
      ASSERT_TRUE(texture) << name << ": " << error;
      EXPECT_EQ(texture->size(), Texture::declaredSize(*bytes)) << name;
    }
  }
  // Without these two checks an empty corpus folder would let the test pass having decoded
  // nothing.
  EXPECT_GT(damaged, 0);
  EXPECT_GT(sound, 0);
}

TEST(TextureTest, PngColourTypesDecodeToTheirStoredValues) {
  const std::filesystem::path corpus = seedCorpus();
  // The lambda returns a value, so it can't use ASSERT macros, which return void. It reports with
  // EXPECT and hands back the empty result, and callers test it before use. An unreadable file
  // becomes empty bytes, which fail to decode.
  auto load = [&](const char* name) {
    auto texture =
        Texture::decode(engine::files::readWhole(corpus / name).value_or(engine::files::Bytes{}));
    EXPECT_TRUE(texture) << name;
    return texture;
  };
  // Palette entries with their transparency; 16-bit grey read without any gamma change.
  if (auto palette = load("sound-palette.png")) {
    EXPECT_EQ(palette->pixel(1, 0), (Rgba{80, 175, 40, 128}));
    EXPECT_EQ(palette->pixel(2, 0), (Rgba{160, 95, 80, 255}));
  }
  if (auto grey = load("sound-gray16.png")) {
    // Grey is spread over three equal channels and made opaque.
    EXPECT_EQ(grey->pixel(1, 0), (Rgba{90, 90, 90, 255}));
    EXPECT_EQ(grey->pixel(2, 1), (Rgba{220, 220, 220, 255}));
  }
}

TEST(TextureTest, RowsCountFromTheBottomWhenAsked) {
  // 2 wide, 3 high; rows from the top: red, green, blue.
  auto t = Texture::fromPixels(2, 3, std::vector<Rgba>{kRed, kRed, kGreen, kGreen, kBlue, kBlue});
  ASSERT_TRUE(t);
  // Bottom-up row y is row height - 1 - y from the top. With height 3, row 0 is the blue one, row
  // 2 the red one, and row 3 falls outside.
  EXPECT_EQ(t->pixel(0, 0, RowOrder::BottomUp), kBlue);
  EXPECT_EQ(t->pixel(1, 2, RowOrder::BottomUp), kRed);
  EXPECT_EQ(t->pixel(0, 3, RowOrder::BottomUp), kClear);  // outside

  // A block starting at bottom row 1 reads upwards: green then red.
  EXPECT_EQ(t->readPixels({1, 1, 1, 2}, RowOrder::BottomUp), (std::vector<Rgba>{kGreen, kRed}));
  // The same rectangle counted from the top covers rows 1 and 2, so green comes first in both
  // orders but the second pixel differs.
  EXPECT_EQ(t->readPixels({1, 1, 1, 2}, RowOrder::TopDown), (std::vector<Rgba>{kGreen, kBlue}));

  t->setPixel(1, 0, kClear, RowOrder::BottomUp);
  EXPECT_EQ(t->pixel(1, 2), kClear);  // bottom-right, seen from the top

  // Pixels handed over bottom-up land upside down in top-down order.
  auto b = Texture::fromPixels(1, 2, std::vector<Rgba>{kRed, kBlue}, RowOrder::BottomUp);
  // The first pixel given belongs to the bottom row, while pixels() lists from the top.
  EXPECT_EQ(b->pixels(), (std::vector<Rgba>{kBlue, kRed}));

  // A block partly outside writes the inside part and reads the rest as transparent.
  const std::vector<Rgba> block(4, kGreen);
  // The block is two wide from x = -1, so only its right column falls on this one-pixel-wide
  // texture. Partial overlap still counts as success.
  EXPECT_TRUE(b->writePixels({-1, 0, 2, 2}, block, RowOrder::BottomUp));
  EXPECT_EQ(b->pixels(), (std::vector<Rgba>{kGreen, kGreen}));
  // x = 0 is inside and green; x = 1 is past the edge, so its cell is transparent.
  EXPECT_EQ(b->readPixels({0, 1, 2, 1}), (std::vector<Rgba>{kGreen, kClear}));
  // A block no texture could be is nothing, rather than memory for all its cells.
  EXPECT_TRUE(b->readPixels({0, 0, Texture::kMaxSide + 1, 1}).empty());
  // The rectangle has one cell but four pixels are given; the count must match exactly, even
  // though there are enough.
  EXPECT_FALSE(b->writePixels({0, 0, 1, 1}, block));  // count does not match
}

TEST(TextureTest, WritesBumpTheVersion) {
  auto t = Texture::create(2, 2);
  // Only growth is compared, so the tests do not depend on the starting number or the step.
  const auto v0 = t->version();
  t->setPixel(0, 0, kRed);
  const auto v1 = t->version();
  t->setPixel(9, 9, kRed);  // outside: no change
  EXPECT_GT(v1, v0);
  EXPECT_EQ(t->version(), v1);
  t->setFilter(engine::Filter::Linear);
  // Changing the filter counts as a change although no pixel was written.
  EXPECT_GT(t->version(), v1);
}

TEST(TextureTest, ScaledCopy) {
  // 4×4 of four 2×2 blocks.
  std::vector<Rgba> px(16);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x)
      px[y * 4 + x] = y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kClear);
  }
  auto t = Texture::fromPixels(4, 4, px);

  auto half = t->scaledCopy(2, 2, engine::Filter::Linear);
  ASSERT_TRUE(half);
  // Each result pixel covers exactly one 2×2 block of a single colour, so even the linear filter
  // has to return the colours unmixed.
  EXPECT_EQ(half->pixels(), (std::vector<Rgba>{kRed, kGreen, kBlue, kClear}));

  auto doubled = t->scaledCopy(8, 8, engine::Filter::Point);
  // Doubling takes source pixel x / 2: columns 3 and 4 come from source columns 1 and 2, on either
  // side of the colour edge.
  EXPECT_EQ(doubled->pixel(3, 3), kRed);
  EXPECT_EQ(doubled->pixel(4, 3), kGreen);
  EXPECT_EQ(doubled->pixel(3, 4), kBlue);

  // Linear shrinking mixes neighbours without darkening towards transparent ones.
  auto edge = Texture::fromPixels(2, 1, std::vector<Rgba>{kRed, kClear});
  // Colours must be weighted by alpha. A plain average of red 255 and 0 would give about 128, a
  // dark fringe; weighted, the transparent pixel adds no colour and red stays 255. Alpha itself
  // averages to 127.5, hence the tolerance of 1.
  const Rgba mixed = edge->scaledCopy(1, 1, engine::Filter::Linear)->pixel(0, 0);
  EXPECT_EQ(mixed.r, 255);
  EXPECT_NEAR(mixed.a, 128, 1);

  // A zero side gives no texture, as in create.
  EXPECT_FALSE(t->scaledCopy(0, 4));
}

TEST(TextureTest, RefusesImpossibleSizes) {
  EXPECT_FALSE(Texture::create(0, 1));
  EXPECT_FALSE(Texture::create(1, -5));
  EXPECT_FALSE(Texture::create(Texture::kMaxSide + 1, 1));
  // 2 × 2 needs four pixels; three are refused rather than padded.
  EXPECT_FALSE(Texture::fromPixels(2, 2, std::vector<Rgba>(3)));
}

TEST(TextureTest, LoadsAFileAndReportsAMissingOne) {
  fixtures::TempDir dir;
  const auto png = pngOf(*Texture::create(2, 3, kBlue));
  const auto file = dir.path() / "picture.png";
  ASSERT_TRUE(engine::files::writeAtomically(file, png));
  std::string error;
  auto loaded = Texture::loadFile(file, &error);
  ASSERT_TRUE(loaded) << error;
  // The far corner of a 2 × 3 picture, so swapped width and height would show.
  EXPECT_EQ(loaded->pixel(1, 2), kBlue);

  EXPECT_FALSE(Texture::loadFile(dir.path() / "missing.png", &error));
  // The message has to name the file, so that a log line is enough to find it.
  EXPECT_NE(error.find("missing.png"), std::string::npos);
  // A folder exists as a path but must fail like any unreadable picture.
  EXPECT_FALSE(Texture::loadFile(dir.path(), &error));  // a folder
}

TEST(TextureTest, LoadsAPackagedResource) {
  fixtures::TempDir dir;
  // The resource folder belongs to the whole process, so the earlier one is kept to be put back at
  // the end.
  const auto before = engine::files::resourceFolder();
  engine::files::setResourceFolder(dir.path());
  engine::resources::clearCache();
  const auto png = pngOf(*Texture::create(2, 2, kGreen));
  // The mainImage folder does not exist yet; writeAtomically has to create it.
  ASSERT_TRUE(engine::files::writeAtomically(dir.path() / "mainImage" / "tree.png", png));

  std::string error;
  // The second path differs in case and has no extension, so textures must go through the same
  // lenient lookup as other resources.
  for (const char* path : {"/mainImage/tree.png", "/mainimage/tree"}) {
    auto t = Texture::loadResource(path, &error);
    ASSERT_TRUE(t) << path << ": " << error;
    EXPECT_EQ(t->pixel(1, 1), kGreen);
  }
  EXPECT_FALSE(Texture::loadResource("/mainImage/none.png", &error));
  EXPECT_NE(error.find("none.png"), std::string::npos);
  EXPECT_FALSE(Texture::loadResource("/../mainImage/tree.png", &error));

  engine::files::setResourceFolder(before);
  // Cleared again so that no match from the temporary folder is left for later tests.
  engine::resources::clearCache();
}

}  // namespace
