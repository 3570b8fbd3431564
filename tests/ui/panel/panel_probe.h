#pragma once

// What the panel's tests read back: the texts a paint drew, the requests sent, the command
// menu it opened and the message it showed.
#include <string>
#include <utility>
#include <vector>

#include "core/draw_context.h"
#include "net/bytes.h"
#include "protocol/commands.h"
#include "tests/fixtures/capturing_connection.h"
#include "tests/fixtures/recording_renderer.h"
#include "ui/canvas.h"
#include "ui/widgets/menu.h"
#include "ui/widgets/message_dialog.h"

namespace paneltest {

using TextCall = fixtures::RecordingRenderer::Call;

// The texts one paint draws, in order.
template <typename Paint>
std::vector<TextCall> paintTexts(fixtures::RecordingRenderer& renderer, Paint paint) {
  renderer.clear();
  game::DrawContext g(renderer);
  paint(g);
  return renderer.callsOf(fixtures::RecordingRenderer::Kind::Text);
}

template <typename Paint>
std::vector<std::string> texts(fixtures::RecordingRenderer& renderer, Paint paint) {
  std::vector<std::string> out;
  for (const TextCall& c : paintTexts(renderer, paint)) out.push_back(c.text);
  return out;
}

// The first text drawn that reads so, or none.
inline const TextCall* find(const std::vector<TextCall>& calls, const std::string& text) {
  for (const TextCall& c : calls)
    if (c.text == text) return &c;
  return nullptr;
}

// Every request sent since the last look, as (command, payload).
inline std::vector<std::pair<int, net::Bytes>> allSent(fixtures::CapturingConnection& sent) {
  std::vector<std::pair<int, net::Bytes>> out;
  for (auto& m : sent.take()) out.emplace_back(m.command, m.payload);
  return out;
}

// The payloads of one request among those sent since the last look.
inline std::vector<net::Bytes> sentOf(fixtures::CapturingConnection& sent, game::Request r) {
  std::vector<net::Bytes> out;
  for (auto& [command, payload] : allSent(sent))
    if (command == static_cast<int>(r)) out.push_back(payload);
  return out;
}

// The canvas's command menu while it shows, else none.
inline game::Menu* shownMenu(game::Canvas& canvas) {
  auto* m = dynamic_cast<game::Menu*>(canvas.menu.get());
  return m && m->showing ? m : nullptr;
}

// The shown menu's captions and actions.
inline std::vector<std::pair<std::string, int>> menuEntries(game::Canvas& canvas) {
  std::vector<std::pair<std::string, int>> out;
  if (game::Menu* m = shownMenu(canvas))
    for (const auto& c : m->items) out.emplace_back(c->caption, c->actionId);
  return out;
}

inline void dropMenu(game::Canvas& canvas) {
  if (auto* m = dynamic_cast<game::Menu*>(canvas.menu.get())) m->showing = false;
}

// The message dialog's text, its lines joined with blanks where they were wrapped.
inline std::string messageShown(const game::Canvas& canvas) {
  if (canvas.currentDialog != canvas.messageDialog.get()) return {};
  std::string all;
  for (const auto& l : canvas.messageDialog->lines) all += (all.empty() ? "" : " ") + l;
  return all;
}

}  // namespace paneltest
