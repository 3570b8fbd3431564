#pragma once

#include <cstdint>
#include <vector>

namespace net {
class DataReader;
}

namespace game::incoming {

// Readers of the downloaded game data blocks. Each reads from a message payload or from a
// reader over the stored copy alike, replaces its tables as it goes (each table as soon as its
// count is read) and fails with net::ReadError at the first missing field or a count that the
// bytes left cannot hold; the entries read until then stay.

// The map data block: version, map names, NPC templates, monster templates.
void readMapData(net::DataReader& r);
// The skill data block: version, skill option names, character classes with their skill
// templates and levels; every level goes into the tab's skill table.
void readSkillData(net::DataReader& r);
// One item data part (0 option templates, 1 the first templates, 2 the others, 100 the animated
// parts). With store set, the part is kept byte for byte under "QZitem" + kind once read (the
// item version once all four are), and part 2 ends the login's wait for the item data and may
// complete the handshake.
void readItemData(net::DataReader& r, bool store);
// readItemData with storing, every failure swallowed.
void readItemDataAndStore(net::DataReader& r);
// The animated-part rows: a short row count, then per row a byte length and that many shorts.
// When the count cannot be read the built-in row; a row cut short ends the table there.
std::vector<std::vector<int32_t>> readAnimatedParts(net::DataReader& r);
// The general data: its version byte, then (withBlocks) six blocks stored as they come under
// "QZ_dart", "QZ_arrow", "QZ_effect", "QZ_image", "QZ_part" and "QZ_skill", the old record
// "QZdata" removed and the version stored last, when every block was. False when a block did
// not read: the blocks before it stay stored, without a version.
bool saveGeneralData(net::DataReader& r, bool withBlocks);
// Fails with net::ReadError when one of the general data's six blocks is not stored.
void checkStoredGeneralData();

}  // namespace game::incoming
