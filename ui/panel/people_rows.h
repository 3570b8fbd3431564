#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/action_listener.h"
#include "core/object_list.h"
#include "ui/panel/panel.h"

namespace game {

class Char;
class DrawContext;
struct FriendEntry;
class UiCommand;

// What the message, friend and enemy pages share: their rows of people, the character a row's
// menu entry names, and the way back to the account page they are opened from.
namespace peoplerows {

constexpr int kAvatarCell = 24;
constexpr int kTextX = 29;

void drawEmptyText(const Panel& p, DrawContext& g, const char* text, int below);
// The character's face in the row's cell: its avatar, else the standing pose's head part
// lowered by k.
void paintAvatarCell(const Panel& p, DrawContext& g, const Char& c, int top, int k);
// The piece after a row text's second "|": what a message or enemy row shows of the server's
// "a|b|text" line. Empty when the text has fewer pieces.
std::string thirdPiece(const std::string& text);
// The friend or enemy rows: face, name and the server's line, bright while online. An enemy's
// line comes as "a|b|text", of which the row shows the text.
enum class RowLine { kWhole, kThirdPiece };
void paintPeople(Panel& p, DrawContext& g, const ObjectList<std::shared_ptr<FriendEntry>>& list,
                 const char* emptyText, RowLine line);

template <typename T>
std::shared_ptr<T> entryAt(const ObjectList<std::shared_ptr<T>>& list, int index) {
  if (index < 0 || index >= list.count()) return nullptr;
  return list.get(index);
}

// A row menu's entry acting on the row's entry (or on nothing).
std::shared_ptr<UiCommand> command(const char* caption, ActionListener* listener, int action,
                                   ActionParam param = {});
// The teleport entry carries the speaker's id; a line without a speaker carries nothing, so
// that the command sends nothing.
ActionParam speakerId(const std::shared_ptr<Char>& speaker);

// The character of a friend, enemy or message row; none for any other parameter.
std::shared_ptr<Char> rowCharacter(const ActionParam& param);
int32_t charIdOf(const ActionParam& param);

// Their rows keep the selection, lowered into the list.
void keepSelectionIn(Panel& p);
// A close goes back to the account page's list.
void backToAccount(Panel& p);
// The player's own summary in the header.
Panel::HeaderChoice ownSummary();

}  // namespace peoplerows
}  // namespace game
