#include "ui/panel/icon_choice_dialog.h"

#include "core/draw_context.h"
#include "ui/canvas.h"
#include "ui/screens/clan_emblem_dialog.h"

namespace game {

void IconChoiceDialog::open(bool compactLayout) {
  compact = compactLayout;
  ClanEmblemDialog& d = ClanEmblemDialog::instance();
  d.clanName = clanName;
  d.open();
  if (!compact) return;
  // The full layout is the emblem dialog's own; the compact one keeps its place and width.
  d.boxHeight = kCompactHeight;
  if (Canvas::instance().viewport().isTouch)
    d.chooseCommand->y = d.closeCommand->y = d.boxY + d.boxHeight + 5;
  ClanEmblemDialog::state().scroller.setUp(d.itemCount, d.rowHeight, d.boxX, d.boxY + d.listTop,
                                           d.boxWidth, d.boxHeight - d.listTop, true, 1);
}

bool IconChoiceDialog::shown() const {
  const ClanEmblemDialog::State* s = &ClanEmblemDialog::state();
  return s->dialog && s->dialog->visible;
}

void IconChoiceDialog::update() {
  if (!shown()) return;
  const int frame = Canvas::instance().frameCount;
  if (frame == updatedFrame_) return;
  updatedFrame_ = frame;
  ClanEmblemDialog& d = ClanEmblemDialog::instance();
  d.updateSlide();
  if (d.visible) d.updateKeys();
}

void IconChoiceDialog::paint(DrawContext& g) {
  if (!shown()) return;
  // The dialog leaves its slide in the translation; the panels drawn after it must not move.
  const int x = g.getTranslateX();
  const int y = g.getTranslateY();
  ClanEmblemDialog::instance().paint(g);
  g.translate(x - g.getTranslateX(), y - g.getTranslateY());
}

}  // namespace game
