#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/gamescreen/talk_box.h"
#include "world/items/item.h"
#include "world/small_records.h"

namespace game {

class Char;
class DrawContext;
class Monster;

// One card of the collection book: a character or a monster figure, a name, a description,
// a level, the bonus options the card gives from each level on, and sparkles while its
// collection is complete. It builds its own information text and paints its figure.
class CollectionCard {
 public:
  static constexpr std::array<int32_t, 10> kFrameSequence{0, 0, 0, 0, 0, 1, 1, 1, 1, 1};
  static constexpr int64_t kRequestEveryMs = 1500;
  // The information box stays until it is closed.
  static constexpr int32_t kInfoDelay = 10000000;

  // Stores the values, makes the monster figure for a template id other than -1, and builds
  // the information text.
  void setUp(int32_t cardId, int32_t number, int32_t iconId, int8_t frameStyle, int8_t isCharacter,
             int32_t monsterTemplateId, std::string name, std::string description,
             std::shared_ptr<Char> figure, std::optional<std::vector<ItemOption>> options);
  // A character card's figure, wearing the four parts.
  static std::shared_ptr<Char> makeFigure(int head, int body, int leg, int bag);
  void setProgress(int8_t progress, int8_t progressGoal);
  void setLevel(int8_t level);
  void setInUse(int8_t flag);

  // The first card of the list with the id; none for an absent list or id.
  static std::shared_ptr<CollectionCard> findCard(
      const std::vector<std::shared_ptr<CollectionCard>>* list, int32_t cardId);
  // Lays the text out in the collection screen's description area.
  static void layoutInfo(TalkBox& box, const std::string& text);

  // The text the information box shows, built from the description and the options by level.
  std::string infoText() const;
  void paintFigure(DrawContext& g, int x, int y);
  void paintSparkles(DrawContext& g, int x, int y);

  // The card frame picture of the collection screen (its rarity).
  int8_t frameStyle = 0;
  int8_t progress = 0;
  int8_t progressGoal = 0;
  int8_t isCharacter = 0;
  int32_t cardId = 0;
  // The card's position in the book, from 1.
  int32_t number = 0;
  int32_t iconId = 0;
  std::string name;
  std::string description;
  // 0 while the card is not obtained.
  int8_t level = 0;
  int8_t inUse = 0;
  std::shared_ptr<Char> figure;
  std::shared_ptr<Monster> monsterFigure;
  std::optional<std::vector<ItemOption>> options;
  std::array<int32_t, 10> frameSequence = kFrameSequence;
  int32_t frameIndex = 0;
  // Canvas clock before which the monster's data is not asked for again.
  int64_t nextRequestAt = 0;
  TalkBox infoBox;
  std::vector<Spot> sparkles;

 private:
  void buildInfoText();
};

}  // namespace game
