/*
 * Runs ships that bring a character down or take one away. The constructor finds the ground, and
 * updateShip then runs the fall, the wait on the ground and the rise, using one counter that
 * restarts when the rise begins. Ships live in the tab's list, and one that has left the screen
 * takes itself off it. A departing ship ends by removing its character or, for the player, by
 * starting the map change. Drawing reads the same flags and counter, so a change to the timing
 * also changes which picture appears.
 */
#include "world/landing_ship.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/draw_context.h"
#include "core/image/image_loader.h"
#include "core/image/image_store.h"
#include "core/sound_player.h"
#include "tab/tab.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/effects/animated_effect.h"
#include "world/effects/effect.h"
#include "world/effects/effect_list.h"
#include "world/game_data.h"
#include "world/game_sound.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"
#include "world/small_records.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {

namespace {

constexpr int kSmallWait = 10;
constexpr int kLargeWait = 30;
constexpr int kRiseAfter = 30;
constexpr int kBoardAt = 12;
constexpr int kCarriedStatus = 4;

int frameCount() { return canvasView::frameCounter(); }

int screenWidth() { return canvasView::screenWidth(); }

bool groundAt(int x, int y) { return TileMap::hasFlags(x, y, TileMap::TILE_GROUND); }

// The flag records the attempt, not its success: a picture that came back null is not requested
// again.
ImagePtr loadOnce(ImagePtr& slot, bool& loaded, const std::string& path) {
  if (!loaded) {
    slot = ImageLoader::loadImageX4(path);
    loaded = true;
  }
  return slot;
}

}  // namespace

LandingShip::State& LandingShip::state() { return Tab::current().get<State>(); }

LandingShip::LandingShip(int x_, int y_, int headPart_, int facing_, int arriving_,
                         bool carriesPlayer_, int type_)
    : x(x_),
      headPart(headPart_),
      arriving(arriving_),
      carriesPlayer(carriesPlayer_),
      facing(facing_),
      type(type_) {
  // The given y only starts the search for ground; the ship itself begins at kStartY. From 100,
  // the probes run down in steps of 12 to 1288, and 1300 is used if none hits.
  groundY = y_;
  bool found = false;
  for (int i = 0; i < 100; ++i, groundY += 12) {
    if (groundAt(x, groundY)) {
      groundY = groundY % TileMap::kTileSize == 0 ? groundY : TileMap::snapToTile(groundY);
      found = true;
      break;
    }
  }
  if (!found) groundY = y_ + 1200;
  State& s = state();
  if (isLarge()) {
    groundY += 4;
    loadOnce(s.images[3], s.loaded[3], "/mainImage/myTexture2dmaybay4a.png");
    loadOnce(s.images[4], s.loaded[4], "/mainImage/myTexture2dmaybay4b.png");
    loadOnce(s.crater, s.craterLoaded, "/mainImage/hole.png");
  } else if (type >= 0) {
    // Large ships were handled above, so the index is 0 to 2 here; type 0 loads the picture
    // numbered 1. A negative type loads nothing and is not drawn.
    const auto t = static_cast<std::size_t>(type);
    loadOnce(s.images[t], s.loaded[t],
             "/mainImage/myTexture2dmaybay" + std::to_string(type + 1) + ".png");
  }
  const Camera& cam = Camera::instance();
  // Music starts only for a ship within the screen's width.
  if (cam.cameraX < x && x < cam.cameraX + screenWidth() && groundY > 100 &&
      !SoundFunc::isRunSoundPlaying()) {
    GameSound::instance().playAlternateMusic();
  }
}

void LandingShip::addShip(std::shared_ptr<LandingShip> ship) {
  if (ship) state().ships.push_back(std::move(ship));
}

void LandingShip::updateAll() {
  // A ship may remove itself: walk a snapshot.
  const std::vector<std::shared_ptr<LandingShip>> ships = state().ships;
  for (const auto& ship : ships) ship->updateShip();
}

void LandingShip::clearAll() { state().ships.clear(); }

// This may drop the list's last reference to the ship. During updateAll the snapshot still holds
// it, and riseStep returns straight after the call.
void LandingShip::removeSelf() {
  auto& ships = state().ships;
  std::erase_if(ships, [this](const auto& s) { return s.get() == this; });
}

void LandingShip::updateShip() {
  const int tick = frameCount();
  Char& player = Char::player();
  // Looked up anew on each update, so a character that has gone is not kept by the ship. The
  // shared pointer also keeps it valid when riseStep removes it from the world.
  const std::shared_ptr<Char> other =
      carriesPlayer ? nullptr : World::instance().characters.find(characterId);
  Char* carried = carriesPlayer ? &player : other.get();
  Camera& cam = Camera::instance();

  // A large ship waiting out its time above the screen sits exactly at kTopY, and that test stops
  // its effects there.
  if (isLarge() && moving && y != kTopY && tick % 3 == 0) {
    if (falling && counter == 0)
      AnimatedEffect::playAtTransformed(1, x, y, 1, 0);
    else if (rising)
      AnimatedEffect::playAtTransformed(1, x, y + 16, 1, 1);
  }

  if (falling) {
    fallStep(tick, player, carried, cam);
  } else if (rising) {
    // False means the ship has left the list, so the dust below is skipped.
    if (!riseStep(player, carried, cam)) return;
  }

  if (!isLarge() && moving && std::abs(y - groundY) <= 50 && tick % 5 == 0)
    EffectList::add(std::make_shared<Effect>(19, x, groundY + 20, 2, 1, -1));
}

void LandingShip::fallStep(int tick, Char& player, Char* carried, Camera& cam) {
  moving = true;
  showFace = arriving == 1;
  if (!isLarge()) {
    const int d = groundY - y;
    // An eighth of the remaining distance makes small ships brake: 400 pixels away they move 50,
    // 80 away only 10. Under 8 the shift would give 0, so the step is fixed at 1.
    int stepY = d >> 3;
    if (d < 8) {
      stepY = 1;
      moving = false;
    }
    y += stepY;
  } else {
    // Large ships gain one pixel of speed on every second frame and are put on groundY when the
    // next step would pass it.
    if (tick % 2 == 0) ++fallSpeed;
    if (groundY - y < fallSpeed) {
      y = groundY;
      moving = false;
    } else {
      y += fallSpeed;
    }
  }
  // Holds the character 30 pixels above the ship's y until landing clears inTransit; from then on
  // the ship no longer moves it.
  if (arriving == 1 && carried && carried->inTransit) {
    carried->x = x;
    carried->y = y - 30;
    carried->status = kCarriedStatus;
    if (carriesPlayer) {
      cam.cameraTargetX = x - cam.viewCenterX;
      cam.cameraTargetY = y - cam.playerAnchorY;
      player.cameraFollows = false;
    }
  }
  if (std::abs(y - groundY) <= 49 && groundAt(x, y)) {
    landed = true;
    int waitLimit = kSmallWait;
    if (!isLarge()) {
      y = TileMap::snapToTile(y);
    } else {
      y = groundY;
      waitLimit = kLargeWait;
      // This block runs on every frame of the wait, so the flag limits the impact effect and the
      // shake to one time.
      if (!landingDone) {
        landingDone = true;
        AnimatedEffect::playAtTransformed(92, x + 4, groundY + 14, 1, 0);
        World::instance().events().shake(10);
      }
    }
    // The old count is compared, so a small ship turns to rising on its 11th landed frame and a
    // large one on its 31st. The counter restarts because riseStep times its own phases from 0.
    if (counter++ >= waitLimit) {
      counter = 0;
      rising = true;
      falling = false;
      moving = false;
    }
    if (arriving == 1) {
      if (carried) carried->inTransit = false;
      showFace = false;
    }
  }
}

bool LandingShip::riseStep(Char& player, Char* carried, Camera& cam) {
  // Counts 0 to 29 are spent on the ground; lifting starts at 30.
  const int c = counter++;
  if (c >= kRiseAfter) {
    moving = true;
    // The added 24 gives a first step of 3 pixels, where a plain gap of 0 would never lift the
    // ship. The step then grows with height and stays at 30 from a gap of 248.
    const int gap = groundY - y + 24;
    y -= gap < 248 ? gap >> 3 : 30;
  } else if (arriving != 1 && carried) {
    // For counts 0 to 11 a departing character is visible and hops upwards, with a dead one
    // keeping its status. From 12 it is in transit again and its face appears in the window.
    carried->inTransit = false;
    if (carried->status != Char::kDead) carried->status = Char::kJump;
    carried->vy = -3;
    showFace = false;
    if (c >= kBoardAt) {
      carried->inTransit = true;
      if (!carriesPlayer) {
        carried->x = x;
        carried->y = y;
      }
      showFace = true;
    }
  }
  if (carriesPlayer) {
    // On departure the camera goes up with the ship; after an arrival it returns to following the
    // player.
    if (arriving != 1) {
      cam.cameraTargetX = x - cam.viewCenterX;
      cam.cameraTargetY = y - cam.playerAnchorY;
    } else {
      player.cameraFollows = true;
    }
  }
  if (y < kTopY + 1) {
    if (arriving != 1) {
      if (!carriesPlayer) {
        World::instance().characters.removeIf(
            [this](const Char& ch) { return ch.charId == characterId; });
      } else {
        Char::state().mapChangePending = true;
        World::instance().releaseMessages();
      }
    }
    if (!isLarge()) {
      removeSelf();
      return false;
    }
    y = kTopY;
    // A large ship stays listed for 80 frames at the top and goes on the 81st, because its crater
    // is drawn only as long as the ship exists.
    if (++offScreenFrames > 80) {
      offScreenFrames = 0;
      removeSelf();
      return false;
    }
  }
  return true;
}

void LandingShip::drawCrater(DrawContext& g) const {
  if (!isLarge() || !landed) return;
  g.drawImage(state().crater, x, groundY + 20, DrawContext::HCENTER | DrawContext::BOTTOM);
}

void LandingShip::drawShip(DrawContext& g) const {
  const Camera& cam = Camera::instance();
  if (Char::state().mapLoading || x < cam.cameraX || x > cam.cameraX + screenWidth()) return;
  const State& s = state();
  const bool right = facing == 1;
  // Drawn before the hull so that the ship's picture covers the edges of the face. The offsets are
  // per type and mirrored by facing: type 1 facing right puts it at x + 7, y - 55.
  if (!isLarge() && showFace) {
    static constexpr std::array<int, 3> kFaceDx{15, 7, 18};
    static constexpr std::array<int, 3> kFaceDy{-40, -55, -52};
    const auto& table = GameData::state().partTemplates;
    const Char::PartFrame& row = Char::frameLayouts[0][0];
    if (type >= 0 && type < 3 && headPart >= 0 &&
        static_cast<std::size_t>(headPart) < table.size() &&
        table[static_cast<std::size_t>(headPart)]) {
      const auto& pieces = table[static_cast<std::size_t>(headPart)]->pieces;
      if (row.frame >= 0 && static_cast<std::size_t>(row.frame) < pieces.size()) {
        const auto t = static_cast<std::size_t>(type);
        ImageStore::drawImageById(g, pieces[static_cast<std::size_t>(row.frame)].imageId,
                                  x + (right ? kFaceDx[t] : -kFaceDx[t]), y + kFaceDy[t],
                                  right ? DrawContext::TRANS_NONE : DrawContext::TRANS_MIRROR,
                                  DrawContext::HCENTER | DrawContext::TOP);
      }
    }
  }
  const int transform = right ? DrawContext::TRANS_MIRROR : DrawContext::TRANS_NONE;
  constexpr int kAnchor = DrawContext::HCENTER | DrawContext::BOTTOM;
  if (!isLarge()) {
    if (type < 0) return;
    const ImagePtr& image = s.images[static_cast<std::size_t>(type)];
    g.drawRegion(image, 0, 0, DrawContext::imageWidth(image), DrawContext::imageHeight(image),
                 transform, x, y, kAnchor);
    return;
  }
  // The flying picture stays for the first ten landed frames and returns at count 20 of the rise,
  // ten before the ship lifts.
  const bool flying = (falling && counter < 11) || (rising && counter > 19);
  const ImagePtr& image = flying ? s.images[3] : s.images[4];
  // The standing picture is shifted 11 pixels against the facing direction and 2 down.
  const int px = flying ? x : x + (right ? -11 : 11);
  const int py = flying ? y : y + 2;
  g.drawRegion(image, 0, 0, DrawContext::imageWidth(image), DrawContext::imageHeight(image),
               transform, px, py, kAnchor);
}

}  // namespace game
