#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "world/char.h"
#include "world/npc_template.h"

namespace game {

// A non-player character of the map (shopkeepers, teachers, signs, boxes), or a speaker
// without a place that only lends its face to a conversation box. Its kind comes from one
// entry of the map data's template table.
class Npc : public Char {
 public:
  // Templates drawn in their own way rather than as a three-part figure.
  enum : int32_t {
    kSignTemplate = 3,
    kSpecialTemplate = 4,
    kZoneSignTemplate = 6,
    kBurstTemplate = 50,
    kCountdownTemplate = 51,
  };
  // The map on which characters face the player and step in place.
  static constexpr int kFacingMap = 51;

  struct State {
    // The burst of the template-50 characters, started by the server.
    bool burstActive = false;
    int32_t burstTick = 0;
  };
  static State& state();
  // The template table of the map data, indexed by template id.
  static const std::vector<std::shared_ptr<NpcTemplate>>& templates();

  // With listIndex -1 no template is looked up, whatever templateId says.
  Npc(int listIndex, int status, int x, int y, int templateId, int avatarId);

  // The template's id, -1 without a template.
  int templateId() const { return npcTemplate ? npcTemplate->templateId : -1; }

  void setCountdown(int index, int seconds);
  // Every non-player character of the map chooses its task pointer again.
  static void clearPointers();

  void update() override;
  void paint(DrawContext& g) override;
  // The names, drawn after every character.
  void drawNameLayer(DrawContext& g);
  void drawAuraBack(DrawContext& g);
  void drawAuraFront(DrawContext& g);
  // The head of the current frame at the top right corner of the screen.
  void drawPortrait(DrawContext& g);
  // No longer drawn, and the conversation box closes.
  void retire();

  std::shared_ptr<NpcTemplate> npcTemplate;
  // Set by the server: neither drawn nor named, and the player cannot talk to it.
  bool hidden = false;
  // The pictures of a template-50 or -51 character and the one shown.
  std::optional<std::vector<int32_t>> images;
  int32_t imageIndex = 0;
  // Seconds shown under a template-51 character, and when it last stepped.
  int32_t countdown = 0;
  int64_t countdownTick = 0;
  // Height above the feet of the task pointer.
  int32_t pointerLift = 0;
  // Non-zero: the first entry of the character's menu sends this request instead.
  int32_t confirmAction = 0;
  int16_t npcAura = -1;

 protected:
  // The task pointer's animation centred on the point, stepped every other frame.
  void paintPointerAnimation(DrawContext& g, int atX, int atY);

 private:
  void choosePointer();
  void paintFigure(DrawContext& g, bool focused);
  void paintCountdownPicture(DrawContext& g, bool focused);
  void paintBurst();
  void paintTaskPointer(DrawContext& g);
  void paintAuraLayer(DrawContext& g, int layer, int dy);
  // The height of the picture shown, 0 while it is not loaded.
  int pictureHeight() const;
  bool isFocused() const;
  bool isDrawable() const;
};

}  // namespace game
