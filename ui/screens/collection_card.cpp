/*
 * Keeps one collection card: its scrolling text, its animated figure and the sparkles shown when
 * its progress equals its goal. setUp, setLevel and setInUse each rebuild the text box through
 * infoText and layoutInfo, because the option lines depend on the level and on use. The two paint
 * methods also change state: they advance the animation, and paintFigure asks for a monster's data
 * when the frame is not there to draw.
 */
#include "ui/screens/collection_card.h"

#include <algorithm>
#include <utility>

#include "core/draw_context.h"
#include "core/text_font.h"
#include "core/text_table.h"
#include "core/util.h"
#include "ui/screens/radar_screen.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/effects/effect_data.h"
#include "world/monsters/monster.h"

namespace game {

namespace {

constexpr int kInfoFont = 10;
constexpr int kLineHeight = 12;

// An option without text neither gets a line nor makes its level count as present in infoText.
bool hasText(const ItemOption& o) { return !o.text().empty(); }

}  // namespace

void CollectionCard::setUp(int32_t id, int32_t n, int32_t icon, int8_t style, int8_t character,
                           int32_t monsterTemplateId, std::string cardName, std::string text,
                           std::shared_ptr<Char> cardFigure,
                           std::optional<std::vector<ItemOption>> cardOptions) {
  cardId = id;
  number = n;
  iconId = icon;
  frameStyle = style;
  isCharacter = character;
  name = std::move(cardName);
  description = std::move(text);
  figure = std::move(cardFigure);
  options = std::move(cardOptions);
  // An id of -1 leaves monsterFigure as it is; any other id makes a bare monster that serves only
  // to look up and request the template's data.
  if (monsterTemplateId != -1) {
    monsterFigure = std::make_shared<Monster>();
    monsterFigure->templateId = monsterTemplateId;
  }
  // Must come last, since the text is built from the description and options stored above.
  buildInfoText();
}

std::shared_ptr<Char> CollectionCard::makeFigure(int head, int body, int leg, int bag) {
  auto c = std::make_shared<Char>();
  c->head = head;
  c->body = body;
  c->leg = leg;
  c->bag = bag;
  return c;
}

// The text does not show the progress, so the box is not rebuilt here.
void CollectionCard::setProgress(int8_t p, int8_t goal) {
  progress = p;
  progressGoal = goal;
}

void CollectionCard::setLevel(int8_t l) {
  level = l;
  buildInfoText();
}

void CollectionCard::setInUse(int8_t flag) {
  inUse = flag;
  buildInfoText();
}

// Null entries are passed over, and the first of several cards with the same id wins. A null list
// gives null.
std::shared_ptr<CollectionCard> CollectionCard::findCard(
    const std::vector<std::shared_ptr<CollectionCard>>* list, int32_t id) {
  if (!list) return nullptr;
  const auto it = std::find_if(list->begin(), list->end(),
                               [id](const auto& card) { return card && card->cardId == id; });
  return it == list->end() ? nullptr : *it;
}

void CollectionCard::layoutInfo(TalkBox& box, const std::string& text) {
  box.width = RadarScreen::kDetailWidth;
  box.x = RadarScreen::detailLeft();
  box.y = RadarScreen::detailTop();
  box.lines = TextFont::font(kInfoFont).splitLines(text, box.width - 8);
  box.delay = kInfoDelay;
  // The height follows from the fixed line height, not from the font: ten lines make 120 pixels.
  // maxScroll is what exceeds the detail area, or 0 when the text fits.
  box.height = static_cast<int32_t>(box.lines.size()) * kLineHeight;
  box.textShift = 10;
  box.maxScroll = std::max(0, box.height - RadarScreen::kDetailHeight);
}

std::string CollectionCard::infoText() const {
  std::string t = "\n|6|" + description + "\n--";
  if (!options) return t;
  const TextTable& texts = TextTable::instance();
  // Levels follow each other from 0: the options after a level without any are not listed.
  for (int p = 0; p <= INT8_MAX; ++p) {
    const auto ofLevel = [p](const ItemOption& o) { return o.level == p && hasText(o); };
    if (std::none_of(options->begin(), options->end(), ofLevel)) break;
    t += "\n|6|2|--";
    t += p == 0 ? texts.openLockLabel : texts.useLabel + " Lv." + std::to_string(p);
    t += "--";
    // Level 0 options are active from the first level on, used or not; higher ones also need the
    // card in use. A card at level 2 has levels 0 to 2 active while in use, and only level 0
    // otherwise.
    const bool active = level != 0 && (p == 0 || (inUse != 0 && level >= p));
    for (const ItemOption& o : *options) {
      if (!ofLevel(o)) continue;
      t += active ? "\n|1|1|" : "\n|2|1|";
      t += o.text();
    }
  }
  return t;
}

void CollectionCard::buildInfoText() { layoutInfo(infoBox, infoText()); }

void CollectionCard::paintFigure(DrawContext& g, int x, int y) {
  // Each paint moves one step through frameSequence, which must therefore hold at least one entry;
  // the speed follows how often the card is painted.
  if (++frameIndex >= static_cast<int32_t>(frameSequence.size())) frameIndex = 0;
  const int frame = frameSequence[static_cast<std::size_t>(frameIndex)];
  if (isCharacter != 0) {
    if (figure) figure->paintParts(g, x, y, 1, frame, true);
    return;
  }
  if (!monsterFigure) return;
  const auto monsterTemplate = monsterFigure->monsterTemplate();
  if (!monsterTemplate) return;
  const EffectData* data = monsterTemplate->data.get();
  if (data && data->image && static_cast<std::size_t>(frame) < data->frames.size()) {
    data->paintFrame(g, frame, x, y, 0, 0);
  } else if (canvasView::frameTime() > nextRequestAt) {
    nextRequestAt = canvasView::frameTime() + kRequestEveryMs;
    monsterFigure->requestData();
  }
}

void CollectionCard::paintSparkles(DrawContext& g, int x, int y) {
  // A new batch starts only after the last sparkle of the old one is gone.
  if (progress == progressGoal && sparkles.empty()) {
    const int n = Util::randomRange(1, 5);
    for (int j = 0; j < n; ++j) {
      Spot s;
      s.x = Util::randomRange(5, 25);
      s.y = Util::randomRange(5, 25);
      // The first sparkle has no delay, as j is 0; later ones tend to wait longer.
      s.delay = j * Util::randomRange(0, 8);
      s.counter = 0;
      s.frame = -1;
      sparkles.push_back(s);
    }
  }
  const int frames = RadarScreen::sparkleFrames();
  const ImagePtr& strip = RadarScreen::state().sparkleImage;
  for (std::size_t i = 0; i < sparkles.size();) {
    Spot& s = sparkles[i];
    // With a delay of 3, the first two paints only count and the third already draws.
    if (s.counter < s.delay) ++s.counter;
    if (s.counter < s.delay) {
      ++i;
      continue;
    }
    // One value past the last frame marks the end. With 4 frames, counters 0 to 11 give frames 0
    // to 3 and 12 to 14 give 4, which removes the sparkle. The counter is shared, so all sparkles
    // past their delay show the same frame.
    s.frame = (canvasView::frameCounter() / 3) % (frames + 1);
    if (s.frame == frames) {
      // The next sparkle moves into this index, so i is not advanced, and s must not be used after
      // the erase.
      sparkles.erase(sparkles.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const int size = RadarScreen::kSparkleSize;
    g.drawRegion(strip, 0, s.frame * size, size, size, DrawContext::TRANS_NONE, x + s.x, y + s.y,
                 DrawContext::HCENTER | DrawContext::VCENTER);
    ++i;
  }
}

}  // namespace game
