#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/action_listener.h"
#include "core/image/image.h"
#include "ui/canvas.h"
#include "ui/ui_command.h"

namespace game {

class DrawContext;

// What the menu defers to on the game screen, which it does not include: the dragon's white
// flash hides the menu and holds its input, and while the dragon is present only a choice
// closes the menu. One per tab, set by the composition root (TabLink); unset is an error.
class MenuWorld {
 public:
  virtual ~MenuWorld() = default;
  // The flash that ends with the dragon appearing is running.
  virtual bool dragonFlashing() const = 0;
  virtual bool dragonPresent() const = 0;
};

// The tab's pop-up strip of square command buttons. It slides up from the bottom edge, is
// chosen from with the arrows and fire, the soft keys or a tap, can be dragged and flung
// sideways when wider than the screen, and slides down before it performs the choice.
class Menu : public CanvasMenu, public ActionListener {
 public:
  static constexpr int kItemSize = 60;
  static constexpr int kTapDelay = 10;
  static constexpr int kUsedPress = -1000;
  static constexpr const char* kNormalImagePath = "/mainImage/myTexture2dbtMenu1.png";
  static constexpr const char* kSelectedImagePath = "/mainImage/myTexture2dbtMenu2.png";

  // Shared by the menus of one tab.
  struct State {
    ImagePtr normalImage;
    ImagePtr selectedImage;
    std::vector<int> itemY;
    int scrollTarget = 0;
    int scroll = 0;
    int scrollMax = 0;
    // A choice from another thread, carried out at the next update (openCount names the menu
    // it was meant for).
    std::mutex postedMutex;
    std::optional<std::pair<int64_t, int>> posted;
    std::atomic<int64_t> openCount{0};
  };
  static State& state();
  static void loadImages();

  Menu();

  void open(std::vector<UiCommandPtr> commands, int tag = 0);
  // A menu of the server: only a choice closes it.
  void openPinned(std::vector<UiCommandPtr> commands, int tag = 0);
  // At a place of the caller's (the panels' item menus).
  void openAt(std::vector<UiCommandPtr> commands, int x, int y);
  bool isMoving() const;
  void update() override;
  void handleInput();
  void paint(DrawContext& g) override;
  void performSelected();
  void finishClose();
  void perform(int, const ActionParam&) override {}
  static std::vector<std::string> captionLines(const std::string& caption);

  // Chooses the entry of the open menu from any thread; carried out on the tab's main thread
  // at the next update. Ignored when that menu has closed or the index names no entry.
  static void chooseFromAnyThread(int index);

  // CanvasMenu.
  bool isShowing() const override { return showing; }
  void updateInput() override { handleInput(); }
  void show(std::vector<UiCommandPtr> commands, int kind) override {
    open(std::move(commands), kind);
  }
  void showPinned(std::vector<UiCommandPtr> commands, int kind) override {
    openPinned(std::move(commands), kind);
  }
  void hide() override { showing = false; }
  int selectedIndex() const override { return selected; }

  bool showing = false;
  std::vector<UiCommandPtr> items;
  int selected = 0;
  int itemsX = 0;
  int itemsY = 0;
  int itemWidth = kItemSize;
  int itemHeight = kItemSize;
  int stripWidth = 0;
  UiCommandPtr selectCommand;
  UiCommandPtr closeCommand;
  bool pinned = false;
  bool closing = false;
  bool performOnClose = false;
  bool cancelled = false;
  int animFrames = 0;
  int selectDelay = 0;
  bool dragging = false;
  int dragFrames = 0;
  int pressX = 0;
  std::array<int, 3> pointerSamples{};
  bool wasFlinging = false;
  int flingSpeed = 0;
  int scrollRemainder = 0;

 private:
  void takePosted();
  void moveSelection(int step);
  int itemAtX(int x) const;
  void clearNotice() const;
};

}  // namespace game
