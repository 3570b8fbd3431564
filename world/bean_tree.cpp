/*
 * Runs the tree's countdown and turns its changes into box texts and server requests. setState and
 * setHarvest store what arrived and raise flags; update acts on those flags once per frame, and
 * paint draws from the same fields. A countdown that reaches zero adds no bean here: it asks the
 * server for fresh state, and setState then restarts the count.
 */
#include "world/bean_tree.h"

#include <algorithm>

#include "core/draw_context.h"
#include "core/format.h"
#include "core/image/image_loader.h"
#include "core/image/image_store.h"
#include "core/platform_services.h"
#include "core/text_font.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "world/canvas_view.h"
#include "world/effects/effect_anim.h"
#include "world/game_sound.h"
#include "world/monsters/monster.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {

namespace {

constexpr int kRequestInfo = 2;
// Updates for which a refresh must stay wanted before it is requested. While a tree that is not
// full stands at zero seconds, the wish is raised again each frame, so the request repeats at this
// interval until new state arrives.
constexpr int kRefreshEvery = 20;
constexpr int kNameFont = 13;
constexpr int kNameShadowFont = 14;
constexpr int kAnchorFoot = DrawContext::BOTTOM | DrawContext::HCENTER;

std::string countText(int beans, int most) {
  return std::to_string(beans) + "/" + std::to_string(most);
}

}  // namespace

BeanTree::State& BeanTree::state() { return Tab::current().get<State>(); }

BeanTree::BeanTree(int listIndex, int status, int x, int y, int templateId, int avatarId)
    : Npc(listIndex, status, x, y, templateId, avatarId) {
  State& s = state();
  if (!s.beanImageLoaded) {
    s.beanImage = ImageLoader::loadImageX4(kBeanPath);
    s.beanImageLoaded = true;
  }
  World::instance().events().beanTreeBoxOpened(*this);
}

int BeanTree::imageWidth() const { return ImageStore::tableWidth(treeImage); }
int BeanTree::imageHeight() const { return ImageStore::tableHeight(treeImage); }

// A full tree has nothing to count down to unless an upgrade is running.
bool BeanTree::counting() const { return secondsLeft >= 0 && (beans < maxBeans || upgrading); }

void BeanTree::setState(int16_t image, std::optional<std::string> name, int32_t beansNow,
                        int32_t most, int32_t seconds, std::vector<int> placesX,
                        std::vector<int> placesY, bool upgradingNow) {
  treeImage = image;
  treeName = std::move(name);
  beans = beansNow;
  maxBeans = most;
  secondsLeft = seconds;
  beanX = std::move(placesX);
  beanY = std::move(placesY);
  upgrading = upgradingNow;
  lastSecond = PlatformServices::nowMillis();
  refreshBox = true;
}

// Leaves beans as it is: update lowers it by one per frame. With 7 beans and a target of 4, three
// updates each send one off and the fourth ends the harvest.
void BeanTree::setHarvest(int32_t target, int32_t seconds) {
  harvestTarget = target;
  secondsLeft = seconds;
  lastSecond = PlatformServices::nowMillis();
  refreshBox = true;
  harvesting = true;
}

void BeanTree::perform(int action, const ActionParam& /*param*/) {
  if (action == kHarvest) Requests::instance().magicTreeAction(kHarvest);
}

void BeanTree::update() {
  WorldEvents& events = World::instance().events();
  events.beanTreeBoxShown(*this, state().boxAllowed);
  const int64_t now = PlatformServices::nowMillis();
  // At most one second comes off per call, however long ago the last one was.
  if (now - lastSecond > 999) {
    lastSecond = now;
    secondsLeft = std::max(0, secondsLeft - 1);
  }
  // Clearing upgrading makes this run once per upgrade; refreshWanted then holds the request until
  // the frame count is reached.
  if (upgrading && secondsLeft == 0) {
    upgrading = false;
    refreshWanted = true;
  }
  if (!upgrading && beans < maxBeans && secondsLeft == 0) refreshWanted = true;
  if (refreshWanted && ++refreshFrames >= kRefreshEvery) {
    refreshFrames = 0;
    refreshWanted = false;
    Requests::instance().magicTreeAction(kRequestInfo);
  }
  const int h = imageHeight();
  if (refreshBox) {
    refreshBox = false;
    if (counting() || harvesting)
      events.beanTreeBoxLines(*this,
                              {upgrading ? "Đang nâng cấp" : countText(beans, maxBeans),
                               Format::formatClock(secondsLeft)},
                              x, y - h - 20);
    else if (beans == maxBeans && !upgrading)
      events.beanTreeBoxLines(*this, {"Có thể thu hoạch", countText(beans, maxBeans)}, x,
                              y - h - 20);
  }
  // The lines are rebuilt only on refreshBox; between rebuilds just the clock line is replaced.
  if (counting()) events.beanTreeBoxLastLine(*this, Format::formatClock(secondsLeft));
  if (harvesting && beans > harvestTarget) {
    // Must follow the call at the top of update, which sets the visibility anew each frame; this
    // one keeps the box hidden while beans fly.
    events.beanTreeBoxShown(*this, false);
    // The last bean leaves first. A count beyond the known places still drops, without an effect,
    // and a count of 0 wraps to a huge index that fails the test.
    const std::size_t top = static_cast<std::size_t>(beans - 1);
    if (top < beanX.size() && top < beanY.size())
      EffectAnim::placeAt(kBeanEffect, x + beanX[top] - imageWidth() / 2, y + beanY[top] - h, 1);
    --beans;
    if (canvasView::frameCounter() % 2 == 0) GameSound::instance().playEatBean();
  } else if (harvesting) {
    events.beanTreeBoxShown(*this, true);
    // The next update rebuilds the box with the final count.
    refreshBox = true;
    harvesting = false;
  }
  Npc::update();
}

void BeanTree::paint(DrawContext& g) {
  // Image 0 is the starting value, so nothing is drawn until setState brings an image.
  if (treeImage == 0) return;
  const int w = imageWidth();
  const int h = imageHeight();
  ImageStore::drawImageById(g, treeImage, x, y, 0, kAnchorFoot);
  int nameOffset = -17;
  if (Char::player().targetNpc.lock().get() == this) {
    g.drawRegion(Monster::arrowSheet(), 0, 0, 9, 6, 0, x, y - h - 1, kAnchorFoot);
    nameOffset = -20;
  }
  if (treeName) {
    TextFont::font(kNameFont).drawStringShadow(g, *treeName, x, y + nameOffset - h,
                                               TextFont::CENTER, TextFont::font(kNameShadowFont));
  }
  const ImagePtr& bean = state().beanImage;
  const std::size_t places = std::min(beanX.size(), beanY.size());
  // Places are offsets from the image's top left corner, while x and y mark its bottom centre,
  // hence the shift by half the width and the full height.
  for (std::size_t k = 0; k < places && static_cast<int>(k) < beans; ++k)
    g.drawImage(bean, x + beanX[k] - w / 2, y + beanY[k] - h, 0);
  if (!hidden) paintPointerAnimation(g, x + w / 2 + 5, y - 15);
}

}  // namespace game
