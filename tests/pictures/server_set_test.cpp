// The server pictures a scripted session sends: every picture decodes at its logical size
// times the zoom, and the geometry beside each names only what exists.
#include "tools/pictures/server_set.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/texture.h"

namespace {

using pictures::SentPicture;

// The null check has to come first because the later lines dereference the texture. Its ASSERT
// leaves only this helper, so the calling test goes on. Width and height are logical: a picture 24
// wide at zoom 4 must decode to 96 pixels.
void expectPicture(const SentPicture& p, int zoom, const std::string& what) {
  const auto texture = engine::Texture::decode(p.png);
  ASSERT_NE(texture, nullptr) << what;
  EXPECT_EQ(p.zoom, zoom) << what;
  EXPECT_EQ(texture->width(), p.width * zoom) << what;
  EXPECT_EQ(texture->height(), p.height * zoom) << what;
  // Something is drawn.
  int opaque = 0;
  for (const auto& px : texture->pixels()) opaque += px.a > 0;
  EXPECT_GT(opaque, 0) << what;
}

// Works inwards along the chain of references: regions lie inside the sheet, frame parts name
// regions, and the sequence names frames. Regions are measured in logical units, so they are held
// against the sheet's width and height without the zoom.
void expectAnimation(const pictures::Animation& a, int zoom, const std::string& what) {
  expectPicture(a.sheet, zoom, what);
  ASSERT_FALSE(a.frames.empty()) << what;
  for (const auto& r : a.regions) {
    // The far edge may touch the border: in a sheet 24 wide, a region at x 16 with width 8 passes,
    // since 16 + 8 = 24.
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= a.sheet.width && r.y + r.h <= a.sheet.height)
        << what << " region " << r.id << " leaves the sheet";
    EXPECT_TRUE(r.w > 0 && r.h > 0 && r.x <= 255 && r.y <= 255 && r.w <= 255 && r.h <= 255)
        << what << " region " << r.id << " does not fit the unsigned bytes it is sent in";
  }
  for (const auto& frame : a.frames)
    for (const auto& part : frame) {
      bool found = false;
      // The id is compared by value and is not an index, so regions may stand in any order and
      // their ids may have gaps.
      for (const auto& r : a.regions) found = found || r.id == part.regionId;
      EXPECT_TRUE(found) << what << " names region " << part.regionId;
    }
  ASSERT_FALSE(a.sequence.empty()) << what;
  // Sequence entries index the frames from zero: with 4 frames, 0 to 3 pass and 4 fails.
  for (const int s : a.sequence)
    EXPECT_TRUE(s >= 0 && s < static_cast<int>(a.frames.size())) << what << " plays frame " << s;
}

TEST(ServerSetTest, EveryPictureHasTheShapeItIsSentWith) {
  for (const int zoom : {1, 2, 4}) {
    SCOPED_TRACE(zoom);
    const pictures::ServerSet set = pictures::makeServerSet(zoom);
    EXPECT_EQ(set.zoom, zoom);
    EXPECT_GE(set.tileCount, 3);
    expectPicture(set.tiles, zoom, "tiles");
    EXPECT_EQ(set.tiles.width, 24);
    // The tiles form one column, each 24 high: 3 tiles make 72 logical units, which is 288 pixels
    // at zoom 4.
    EXPECT_EQ(set.tiles.height, 24 * set.tileCount);

    // The player and the npc are members of their own outside the people map, so they are added by
    // hand. The pointers stay valid because the set outlives this list.
    std::vector<const pictures::Figure*> figures{&set.player, &set.npc};
    for (const auto& [name, f] : set.people) figures.push_back(&f);
    for (const auto* figure : figures) {
      // Part templates of kinds 0, 1 and 2 hold 3, 17 and 14 frames.
      EXPECT_EQ(figure->head.size(), 3u);
      EXPECT_EQ(figure->body.size(), 17u);
      EXPECT_EQ(figure->legs.size(), 14u);
      for (const auto* part : {&figure->head, &figure->body, &figure->legs})
        for (const auto& piece : *part) {
          const auto it = set.smallImages.find(piece.smallImageId);
          ASSERT_NE(it, set.smallImages.end()) << piece.smallImageId;
          expectPicture(it->second, zoom, "piece " + std::to_string(piece.smallImageId));
          // Offsets must fit a signed byte, so 127 passes and 128 does not.
          EXPECT_TRUE(piece.dx >= -128 && piece.dx <= 127 && piece.dy >= -128 && piece.dy <= 127);
        }
    }
    EXPECT_NE(set.player.head[0].smallImageId, set.npc.head[0].smallImageId);

    for (const auto* icons : {&set.itemIcons, &set.skillIcons, &set.statIcons}) {
      ASSERT_FALSE(icons->empty());
      for (const auto& [name, id] : *icons) {
        // The lookup is asserted first because at() throws on an id that is absent.
        ASSERT_TRUE(set.smallImages.contains(id)) << name;
        expectPicture(set.smallImages.at(id), zoom, name);
      }
    }

    // The focus marks: three pictures each, of one size, so that the ring stays centred.
    for (const char* kind : {"foe", "other"}) {
      ASSERT_TRUE(set.focusMarks.contains(kind)) << kind;
      const std::vector<int>& ids = set.focusMarks.at(kind);
      ASSERT_EQ(ids.size(), 3u) << kind;
      for (const int id : ids) {
        ASSERT_TRUE(set.smallImages.contains(id)) << kind;
        expectPicture(set.smallImages.at(id), zoom, kind);
        EXPECT_EQ(set.smallImages.at(id).width, set.smallImages.at(ids[0]).width) << kind;
        EXPECT_EQ(set.smallImages.at(id).height, set.smallImages.at(ids[0]).height) << kind;
      }
    }

    expectAnimation(set.monster, zoom, "monster");
    expectAnimation(set.bigMonster, zoom, "big monster");
    // The big monster stands at least twice the monster's height.
    const auto height = [](const pictures::Animation& a) {
      // Parts above the origin have a negative dy, so parts at -40 and -12 give a height of 40.
      // Starting from 0 keeps the result from going negative, and a region's own height is not
      // counted.
      int top = 0;
      for (const auto& part : a.frames[0]) top = std::min(top, part.dy);
      return -top;
    };
    EXPECT_GE(height(set.bigMonster), 2 * height(set.monster));
    // Asserted before the two effects are indexed below.
    ASSERT_EQ(set.effects.size(), 2u);
    expectAnimation(set.effects[0], zoom, "effect 0");
    expectAnimation(set.effects[1], zoom, "effect 1");
  }
}

// Decoded pixels, to compare pictures by what they show rather than by their bytes.
std::vector<engine::Rgba> pixelsOf(const SentPicture& p) {
  const auto texture = engine::Texture::decode(p.png);
  // An undecodable picture gives an empty list, which differingPixels handles apart.
  if (!texture) return {};
  const auto pixels = texture->pixels();
  return {pixels.begin(), pixels.end()};
}

// How many pixels of two pictures of one size differ clearly (in colour or in cover).
int differingPixels(const SentPicture& a, const SentPicture& b) {
  const auto pa = pixelsOf(a);
  const auto pb = pixelsOf(b);
  // Without equal, non-empty pixel lists there is nothing to pair up, so the result is a fixed
  // 1048576, as for pictures wholly unlike.
  if (pa.size() != pb.size() || pa.empty()) return 1 << 20;
  int differ = 0;
  for (std::size_t i = 0; i < pa.size(); ++i) {
    // The channels are widened to int before the subtraction, so 10 against 200 gives 190 and does
    // not wrap.
    const auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    const int alpha = d(pa[i].a, pb[i].a);
    // Colour counts only where both pixels have some cover, since the colour of a fully
    // transparent pixel is not seen.
    const int colour =
        pa[i].a && pb[i].a ? d(pa[i].r, pb[i].r) + d(pa[i].g, pb[i].g) + d(pa[i].b, pb[i].b) : 0;
    // A pixel adds at most one, even if both tests hold. Channel differences of 32, 32 and 32 sum
    // to 96 and do not count; 33, 32 and 32 do.
    differ += alpha > 64 || colour > 96;
  }
  return differ;
}

TEST(ServerSetTest, EveryKindOfItemAndEveryPersonLooksLikeNoOther) {
  const pictures::ServerSet set = pictures::makeServerSet(2);
  // The kinds a world hands out; each icon differs from every other over a tenth of its area.
  for (const char* kind : {"shirt", "trousers", "letter", "bean", "tonic"})
    EXPECT_TRUE(set.itemIcons.contains(kind)) << kind;
  EXPECT_TRUE(set.skillIcons.contains("wave"));
  for (const char* stat : {"hp", "ki", "damage", "armor", "critical"})
    EXPECT_TRUE(set.statIcons.contains(stat)) << stat;
  // The three maps are joined into one list so that icons are also compared across kinds, an item
  // against a stat for instance.
  std::vector<std::pair<std::string, int>> icons(set.itemIcons.begin(), set.itemIcons.end());
  icons.insert(icons.end(), set.skillIcons.begin(), set.skillIcons.end());
  icons.insert(icons.end(), set.statIcons.begin(), set.statIcons.end());
  for (std::size_t i = 0; i < icons.size(); ++i)
    for (std::size_t j = i + 1; j < icons.size(); ++j) {
      const SentPicture& a = set.smallImages.at(icons[i].second);
      // The limit is in decoded pixels: an icon of 24 by 24 at zoom 2 has 2304, a tenth rounds
      // down to 230, so at least 231 must differ.
      EXPECT_GT(differingPixels(a, set.smallImages.at(icons[j].second)),
                a.width * a.height * a.zoom * a.zoom / 10)
          << icons[i].first << " and " << icons[j].first;
    }
  // The people: no two share a head, a shirt or trousers, so each is known by any one part.
  for (const char* name : {"draper", "smith", "wheelKeeper", "crystalSmith", "visitor", "boss"})
    EXPECT_TRUE(set.people.contains(name)) << name;
  std::vector<std::pair<std::string, const pictures::Figure*>> people{{"player", &set.player},
                                                                      {"keeper", &set.npc}};
  for (const auto& [name, f] : set.people) people.emplace_back(name, &f);
  for (std::size_t i = 0; i < people.size(); ++i)
    for (std::size_t j = i + 1; j < people.size(); ++j)
      for (const auto& [part, pieces] : {std::pair{"head", &pictures::Figure::head},
                                         {"body", &pictures::Figure::body},
                                         {"legs", &pictures::Figure::legs}}) {
        // Only the first frame of each part is compared; the member pointer picks head, body or
        // legs.
        const SentPicture& a = set.smallImages.at((people[i].second->*pieces)[0].smallImageId);
        const SentPicture& b = set.smallImages.at((people[j].second->*pieces)[0].smallImageId);
        // At zoom 2 a logical pixel covers 4 decoded ones, so the 9 needed here are a little over
        // two logical pixels.
        EXPECT_GT(differingPixels(a, b), 8)
            << people[i].first << " and " << people[j].first << ": " << part;
      }
}

// Compares the encoded bytes, not the pixels, so both the drawing and the encoding must be
// repeatable.
TEST(ServerSetTest, TheSameZoomDrawsTheSameBytes) {
  const auto a = pictures::makeServerSet(3);
  const auto b = pictures::makeServerSet(3);
  EXPECT_EQ(a.tiles.png, b.tiles.png);
  EXPECT_EQ(a.monster.sheet.png, b.monster.sheet.png);
  // Equal sizes, together with each id of the first set being found in the second, mean that both
  // hold the same ids.
  ASSERT_EQ(a.smallImages.size(), b.smallImages.size());
  for (const auto& [id, picture] : a.smallImages) EXPECT_EQ(picture.png, b.smallImages.at(id).png);
}

}  // namespace
