#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/action_listener.h"
#include "core/image/image.h"
#include "world/npc.h"

namespace game {

// The magic bean tree of the player's home: a non-player character that grows beans, shows how
// many it carries and how long until the next (or until its upgrade ends) in a box above it,
// and is harvested by a tap on that box, one bean flying off per frame. The display keeps
// the box; the tree tells it what to show.
class BeanTree : public Npc, public ActionListener {
 public:
  static constexpr int kTemplate = 4;
  static constexpr int kHarvest = 1;
  static constexpr int kBeanEffect = 98;
  static constexpr const char* kBeanPath = "/mainImage/myTexture2dhatdau.png";

  struct State {
    ImagePtr beanImage;
    bool beanImageLoaded = false;
    // The player's first task hides the box until its fourth step.
    bool boxAllowed = true;
  };
  static State& state();

  BeanTree(int listIndex, int status, int x, int y, int templateId, int avatarId);

  // The tree's state from the server.
  void setState(int16_t image, std::optional<std::string> name, int32_t beansNow, int32_t most,
                int32_t seconds, std::vector<int> placesX, std::vector<int> placesY,
                bool upgradingNow);
  // A harvest's result: the count the beans fly off down to, and the next countdown.
  void setHarvest(int32_t target, int32_t seconds);

  void update() override;
  void paint(DrawContext& g) override;
  void perform(int action, const ActionParam& param) override;

  int16_t treeImage = 0;
  std::optional<std::string> treeName;
  int32_t beans = 0;
  int32_t maxBeans = 0;
  int32_t harvestTarget = 0;
  int32_t secondsLeft = 0;
  std::vector<int> beanX;
  std::vector<int> beanY;
  bool upgrading = false;
  int64_t lastSecond = 0;
  bool refreshBox = false;
  bool harvesting = false;
  bool refreshWanted = false;
  int32_t refreshFrames = 0;

 private:
  int imageWidth() const;
  int imageHeight() const;
  bool counting() const;
};

}  // namespace game
