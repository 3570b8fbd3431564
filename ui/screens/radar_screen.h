#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/image/image.h"
#include "ui/screen.h"

namespace game {

class CollectionCard;

// The card collection over the running world: five slots of the current page on an arc, page
// arrows, the chosen card's figure, name, number, rarity and progress, its scrolling
// description, and three buttons: all cards or the cards in use, use the card, close. One per
// tab, made on first use; the card lists and counts outlive closing it.
class RadarScreen : public Screen {
 public:
  static constexpr int kDetailWidth = 120;
  // The visible height of the description area once it is open.
  static constexpr int kDetailHeight = 80;
  static constexpr int kSparkleSize = 11;
  static constexpr int kSlots = 5;
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 219;
  static constexpr int kRarities = 7;
  enum Button : int { kSwitchList = 0, kUse = 1, kClose = 2 };

  using CardList = std::vector<std::shared_ptr<CollectionCard>>;

  struct Images {
    ImagePtr panel, previous, next, emptySlot, marker, notOwned;
    std::array<ImagePtr, 3> buttons;
    ImagePtr listIcon, cardFrames, description, progressFrame, progressFill, titleBar, countFill;
    std::array<ImagePtr, kRarities> rarity;
  };

  struct State {
    std::unique_ptr<RadarScreen> screen;
    // Cells of kSparkleSize, one below the other; null until the screen loads it.
    ImagePtr sparkleImage;
    Images images;
    bool showAll = true;
    CardList allCards;
    // The cards of allCards in use, in the same order.
    CardList usedCards;
    int ownedCount = 0;
    int totalCount = 0;
    // The card id of each slot, -1 for an empty one.
    std::array<int, kSlots> slotCardIds{-2, -1, 0, 1, 2};
    int detailScroll = 0;
    int detailHeight = 0;
  };
  static State& state();
  static RadarScreen& instance();

  static int detailLeft();
  static int detailTop();
  // The number of cells of the sparkle picture (0 without it).
  static int sparkleFrames();

  // A new card list from the server: page 1 with the middle slot chosen.
  void setCards(CardList cards, int owned, int total);
  static void setCounts(int owned, int total);
  static void rebuildUsedList();
  // The player's full load: the card list is asked for again when it is needed.
  static void clearCards();
  // The panel's collection command: asks for the list first while there is none.
  static void openFromPanel();

  void switchTo() override;
  void update() override;
  void updateKeys() override;
  void paint(DrawContext& g) override;

  void refreshPage();
  void moveSelection(int step);
  void changePage(bool next);
  void scrollDetail(int step);
  void buttonAction(int button);

  // The list the slots show.
  static const CardList& shownList();
  int slotX(int slot) const;
  int slotY(int slot) const;
  // The page arrows (0 back, 1 on) and the three buttons along the bottom.
  int arrowX(int arrow) const;
  int arrowY() const;
  int buttonX(int button) const;
  int buttonY() const;

  int page = 1;
  int pageCount = 2;
  int selectedSlot = 0;
  std::shared_ptr<CollectionCard> selectedCard;
  int bounce = 0;
  std::array<int, 2> arrowPressed{};
  std::array<int, 3> buttonPressed{};
  int dragLastY = 0;
  int countBarWidth = 0;
  int progressHeight = 0;
  // The window's corner.
  int x0 = 0;
  int y0 = 0;

  RadarScreen();

 private:
  void updatePointer();
  int largestScroll() const;
};

}  // namespace game
