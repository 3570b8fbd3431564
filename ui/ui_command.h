#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/image/image.h"
#include "core/action_listener.h"

namespace game {

class DrawContext;

// The record behind every button, soft key, menu entry and list entry: a caption or an image,
// an action id with its parameter, and the listener that performs it. A command whose x and y
// are 0 is a soft key, placed and tested by the soft-key bar; one with a place of its own
// paints itself and is tested on its own rectangle.
class UiCommand {
 public:
  enum Type { kPlain = 0, kWide = 1, kSmall = 2 };
  static constexpr const char* kTalkCaption = "Nói chuyện";

  // Shared by the commands of one tab: the frame pieces (set by the canvas at start), the
  // click cue and the receiver of commands that have no listener (the game screen).
  struct State {
    ImagePtr frameLeft, frameMid, frameRight;
    ImagePtr frameLeftPressed, frameMidPressed, frameRightPressed;
    ImagePtr flareImage;       // "/mainImage/myTexture2dflare.png"
    ImagePtr menuButtonImage;  // the game screen's menu button
    ActionListener* fallbackListener = nullptr;
  };
  static State& state();

  UiCommand();
  UiCommand(std::string caption, ActionListener* listener, int actionId, ActionParam param = {});
  UiCommand(std::string caption, ActionListener* listener, int actionId, ActionParam param, int x,
            int y);
  UiCommand(std::string caption, int actionId, ActionParam param = {});
  UiCommand(std::string caption, int actionId, int x, int y);

  void setType();
  void setTypeSmall();
  // True when this frame's pointer release completes a tap inside the rectangle; keeps
  // isPressed while the pointer is held on it.
  bool isClicked();
  // Clears the pointer, plays the click cue where it applies, then performs the action.
  void performAction();
  void paint(DrawContext& g) const;
  static void paintFrame(const ImagePtr& left, const ImagePtr& middle, const ImagePtr& right, int x,
                         int y, int width, DrawContext& g);
  void invokeChat(const std::string& text) const;
  // Whether the command has a place of its own, rather than being a soft key.
  bool hasOwnPlace() const { return x >= 0 && y != 0; }

  bool isMarked = false;
  std::function<void(const std::string&)> chatAction;
  std::string caption;
  std::vector<std::string> captionLines;
  ActionListener* listener = nullptr;
  int actionId = 0;
  bool playClickSound = true;
  bool forceClickSound = false;  // plays the cue even without a caption
  bool redCaption = false;
  ImagePtr image;
  ImagePtr pressedImage;
  int x = 0;
  int y = 0;
  int width = 68;
  int height = 26;
  int captionX = 0;
  bool isPressed = false;
  ActionParam param;
  int type = kPlain;
  std::string subCaption;
  bool flareCentered = false;

 private:
  void takeSoftKeySize();
};

using UiCommandPtr = std::shared_ptr<UiCommand>;

}  // namespace game
