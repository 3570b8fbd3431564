/*
 * Decodes clan data from the server and keeps what arrives in the current tab's state: the emblem
 * catalogue, the bag pictures and the clan's message list. Emblems and bag frames are requested
 * when first met. The player's own clan is read in two steps, readHeader and then readMessages,
 * with the caller reading the members in between. Each decoded message goes through
 * ClanMessage::add, which replaces, places or trims entries; updateAge must run before paint for
 * the age shown to be current.
 */
#include "world/clan.h"

#include <algorithm>

#include "core/text_font.h"
#include "core/text_table.h"
#include "core/utf8.h"
#include "net/data_reader.h"
#include "protocol/requests.h"
#include "tab/tab.h"

namespace game {

std::shared_ptr<Clan> Clan::readListEntry(net::DataReader& r) {
  auto c = std::make_shared<Clan>();
  c->id = r.readInt();
  c->name = r.readUTF();
  c->slogan = r.readUTF();
  c->emblemId = r.readUnsignedByte();
  c->power = r.readUTF();
  c->leader = r.readUTF();
  c->members = r.readUnsignedByte();
  c->maxMembers = r.readUnsignedByte();
  c->founded = r.readInt();
  return c;
}

std::vector<std::shared_ptr<Clan>> Clan::readList(net::DataReader& r) {
  // The byte is signed, so a list holds at most 127 rows.
  const int count = std::max<int>(0, r.readByte());
  // The smallest row is 19 bytes: each of the four strings counts 2 even when empty.
  r.checkCount(count, 4 + 2 + 2 + 1 + 2 + 2 + 1 + 1 + 4);
  std::vector<std::shared_ptr<Clan>> clans;
  clans.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) clans.push_back(readListEntry(r));
  return clans;
}

std::string rankCaption(int rank) {
  const TextTable& texts = TextTable::instance();
  switch (rank) {
    case 0:
      return texts.clanLeaderLabel;
    case 1:
      return texts.clanDeputy;
    case 2:
      return texts.membersLabel;
    default:
      return {};
  }
}

std::string Clan::listName() const {
  // Counting decoded characters keeps the cut from splitting a multi-byte letter. A name of 23
  // stays whole; one of 24 loses its last letter and gains the dots.
  const std::u32string chars = utf8::decode(name);
  if (chars.size() <= 23) return name;
  std::string cut;
  for (std::size_t i = 0; i < 23; ++i) cut += utf8::encode(chars[i]);
  return cut + "...";
}

std::string ClanEmblem::priceText() const {
  // Gold wins when both prices are set.
  if (goldPrice > 0) return std::to_string(goldPrice) + " vàng";
  if (gemPrice > 0) return std::to_string(gemPrice) + " ngọc";
  return {};
}

ClanEmblem::State& ClanEmblem::state() { return Tab::current().get<State>(); }

// Does not look for an entry with the same id, so the caller checks first, as readCatalogue does.
void ClanEmblem::request(const std::shared_ptr<ClanEmblem>& emblem) {
  if (!emblem) return;
  Requests::instance().requestClanIcon(emblem->id);
  state().catalogue.push_back(emblem);
}

std::shared_ptr<ClanEmblem> ClanEmblem::find(int id) {
  const auto wanted = static_cast<int16_t>(id);
  for (const std::shared_ptr<ClanEmblem>& e : state().catalogue) {
    if (e->id == wanted) return e;
  }
  return nullptr;
}

bool ClanEmblem::contains(int id) {
  for (const std::shared_ptr<ClanEmblem>& e : state().catalogue) {
    if (e->id == id) return true;
  }
  return false;
}

void ClanEmblem::readCatalogue(net::DataReader& r) {
  // With the list emptied first, find below can only meet an id repeated within this message; the
  // repeat updates its entry instead of asking twice.
  state().catalogue.clear();
  const int count = r.readUnsignedByte();
  r.checkCount(count, 1 + 2 + 4 + 4);
  for (int i = 0; i < count; ++i) {
    const int id = r.readUnsignedByte();
    std::string name = r.readUTF();
    const int32_t gold = r.readInt();
    const int32_t gem = r.readInt();
    std::shared_ptr<ClanEmblem> e = find(id);
    const bool known = e != nullptr;
    if (!known) {
      e = std::make_shared<ClanEmblem>();
      e->id = static_cast<int16_t>(id);
    }
    e->name = std::move(name);
    e->goldPrice = gold;
    e->gemPrice = gem;
    if (!known) request(e);
  }
}

std::shared_ptr<ClanEmblem> ClanEmblem::bagImage(int bagId) {
  const std::string key = std::to_string(bagId);
  if (std::shared_ptr<ClanEmblem>* found = state().images.find(key)) {
    // An entry without frames is the placeholder of a request not yet answered, so the caller gets
    // none until setBagFrames stores the frames.
    return (*found)->frames ? *found : nullptr;
  }
  auto empty = std::make_shared<ClanEmblem>();
  empty->id = static_cast<int16_t>(bagId);
  state().images.put(key, empty);
  Requests::instance().requestPartFrames(bagId);
  return nullptr;
}

void ClanEmblem::setBagFrames(int bagId, std::vector<int32_t> frames) {
  // An empty list is ignored, which leaves the placeholder in place and bagImage returning none.
  if (frames.empty()) return;
  auto e = std::make_shared<ClanEmblem>();
  e->id = static_cast<int16_t>(bagId);
  e->frames = std::move(frames);
  state().images.put(std::to_string(bagId), std::move(e));
}

std::shared_ptr<ClanMessage> ClanMessage::read(net::DataReader& r, const Context& context) {
  auto m = std::make_shared<ClanMessage>();
  m->kind = r.readByte();
  m->id = r.readInt();
  m->senderId = r.readInt();
  m->senderName = r.readUTF();
  m->senderRole = r.readByte();
  // Widened before adding, because a large 32-bit value plus 1 000 000 000 would overflow.
  m->time = int64_t{r.readInt()} + 1'000'000'000;
  switch (m->kind) {
    case kChat: {
      std::string text = r.readUTF();
      const TextFont& font = TextFont::font(10);
      // With lineWidth 200, a text 150 wide is stored whole, while one 151 wide goes to the
      // splitter with the full 200.
      if (font.getWidth(text) > context.lineWidth - 50) {
        m->lines = font.splitToArray(text, context.lineWidth);
      } else {
        m->lines = {std::move(text)};
      }
      m->textHighlight = r.readByte();
      m->raisesNotice = true;
      break;
    }
    case kBeans:
      m->received = r.readByte();
      m->wanted = r.readByte();
      if (r.readByte() == 1) {
        m->toTop = true;
        m->raisesNotice = true;
      }
      // The player's own request gets no button, nor does one that has received all it wanted.
      if (m->senderId != context.playerId && m->received < m->wanted) {
        m->buttons = std::vector<std::string>{"Cho"};
      }
      break;
    case kJoin:
      // Only a player whose role is 0, the leader, can answer a join request.
      if (context.playerRole == 0) {
        m->buttons = std::vector<std::string>{"Hủy", "Nhận"};
        m->raisesNotice = true;
      }
      break;
    default:
      break;
  }
  return m;
}

void ClanMessage::updateAge(int64_t nowMillis) {
  // A message without a time keeps its age.
  if (time != 0) age = static_cast<int32_t>(nowMillis / 1000 - time);
}

// Units are cut, not rounded, and each limit lets the smaller unit run on a little: 3659 s gives
// "60p", 3660 s "1h1'", 89 999 s "24h59'" and 90 000 s "1d1h".
std::string ClanMessage::ageText(int64_t s) {
  if (s <= 60) return "1p";
  if (s <= 3659) return std::to_string(s / 60) + "p";
  if (s <= 89'999) return std::to_string(s / 3600) + "h" + std::to_string((s / 60) % 60) + "'";
  return std::to_string(s / 86'400) + "d" + std::to_string((s / 3600) % 24) + "h";
}

void ClanMessage::paint(DrawContext& g, int x, int y, int listWidth) const {
  const int nameStyle = senderRole == 2 ? 6 : senderRole == 1 ? 7 : senderRole == 0 ? 1 : 5;
  const TextFont& nameFont = TextFont::font(nameStyle);
  const std::string ago = ageText(age) + " trước";
  switch (kind) {
    case kChat: {
      nameFont.drawString(g, senderName, x + 3, y + 1, TextFont::LEFT);
      // Only the first line fits the row; the dots stand for the rest.
      std::string first = lines.empty() ? std::string() : lines.front();
      if (lines.size() > 1) first += "...";
      TextFont::font(textHighlight != 0 ? 15 : 14)
          .drawString(g, first, x + 3, y + 11, TextFont::LEFT);
      TextFont::font(14).drawString(g, ago, x + listWidth - 3, y + 1, TextFont::RIGHT);
      break;
    }
    case kBeans:
      nameFont.drawString(
          g, senderName + " (" + std::to_string(received) + "/" + std::to_string(wanted) + ")",
          x + 3, y + 1, TextFont::LEFT);
      TextFont::font(16).drawString(g, "Xin đậu " + ago, x + 3, y + 11, TextFont::LEFT);
      break;
    case kJoin:
      nameFont.drawString(g, senderName, x + 3, y + 1, TextFont::LEFT);
      TextFont::font(16).drawString(g, "Xin vào", x + 3, y + 11, TextFont::LEFT);
      break;
    default:
      break;
  }
}

ClanMessage::State& ClanMessage::state() { return Tab::current().get<State>(); }

void ClanMessage::add(const std::shared_ptr<ClanMessage>& message, int position, bool toTop) {
  if (!message) return;
  std::vector<std::shared_ptr<ClanMessage>>& list = state().messages;
  for (auto it = list.begin(); it != list.end();) {
    if ((*it)->id == message->id) {
      // erase returns the position after the removed entry, so inserting there puts the message
      // back at the same index. Returning at once leaves finished bean requests further down for a
      // later call.
      const auto place = list.erase(it);
      list.insert(toTop ? list.begin() : place, message);
      return;
    }
    // The entry that moves up into the place of a removed one is looked at too: skipping it
    // would list a message twice when its older copy sat right after a finished bean
    // request, and leave the second of two finished requests in a row behind.
    it = (*it)->isCompleteBeanRequest() ? list.erase(it) : it + 1;
  }
  // For a message not yet listed only position decides the place; toTop has no effect.
  if (position == -1) {
    list.push_back(message);
  } else {
    list.insert(list.begin(), message);
  }
  // Each call adds at most one entry, so one removal is enough. The end of the list gives way: a
  // message appended to 20 others is itself dropped.
  if (list.size() > kMaxMessages) list.pop_back();
}

bool OwnClanReader::readHeader(net::DataReader& r, std::shared_ptr<Clan>& clan,
                               int8_t& roleInClan) {
  const int32_t id = r.readInt();
  if (id == -1) {
    clan.reset();
    ClanMessage::state().messages.clear();
    return false;
  }
  // Read into a copy: a message cut short leaves the player's clan as it was.
  Clan c = clan ? *clan : Clan{};
  // This message carries no founding date, so the copy keeps the one already known.
  c.id = id;
  c.name = r.readUTF();
  c.slogan = r.readUTF();
  c.emblemId = r.readUnsignedByte();
  c.power = r.readUTF();
  c.leader = r.readUTF();
  c.members = r.readUnsignedByte();
  c.maxMembers = r.readUnsignedByte();
  const int8_t role = r.readByte();
  c.capsules = r.readInt();
  c.level = r.readByte();
  // An existing record is overwritten rather than replaced, so others holding the pointer see the
  // new values. The role is likewise set only after every read has succeeded.
  if (!clan) clan = std::make_shared<Clan>();
  *clan = std::move(c);
  roleInClan = role;
  return true;
}

void OwnClanReader::readMessages(net::DataReader& r, const ClanMessage::Context& context) {
  const int count = r.readUnsignedByte();
  for (int i = 0; i < count; ++i) {
    std::shared_ptr<ClanMessage> m = ClanMessage::read(r, context);
    // The list is not emptied first: a message already listed is replaced, and its toTop flag then
    // moves it to the front.
    ClanMessage::add(m, -1, m->toTop);
  }
}

}  // namespace game
