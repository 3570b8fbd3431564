// make-pictures: draws the project's own pictures.
//   make-pictures write FOLDER       every bundled picture, under the resource folder given
//   make-pictures check FOLDER       the same compared byte for byte; lists what differs
//   make-pictures server-set FOLDER [ZOOM]
//                                    the small set of server pictures, with their geometry
//   make-pictures list               the table of resource paths the client loads
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/files.h"
#include "tools/pictures/catalog.h"
#include "tools/pictures/server_set.h"

namespace {

namespace fs = std::filesystem;
using pictures::Origin;

// Exit code 2 marks a wrong command line, apart from the 1 that a failed write or a difference
// gives.
int usage() {
  std::fputs("usage: make-pictures write FOLDER | check FOLDER | server-set FOLDER [ZOOM] | list\n",
             stderr);
  return 2;
}

// Empty bytes count as a failure and leave the file untouched, so a picture that could not be made
// never replaces a stored one.
bool save(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty() || !engine::files::writeAtomically(file, bytes)) {
    std::fprintf(stderr, "make-pictures: cannot write %s\n", file.string().c_str());
    return false;
  }
  return true;
}

// Both modes encode each drawn picture afresh; they part only in what they do with the bytes. A
// fault does not stop the loop, so one run reports every picture concerned, and a single fault is
// enough for exit code 1.
int writeAll(const fs::path& folder, bool checkOnly) {
  int faults = 0;
  int count = 0;
  for (const auto& resource : pictures::resources()) {
    // Resources of another origin are passed over and left out of the count.
    if (resource.origin != Origin::Drawn) continue;
    ++count;
    const fs::path file = folder / pictures::storedFile(resource);
    const auto bytes = pictures::encode(resource);
    if (!checkOnly) {
      if (!save(file, bytes)) ++faults;
      continue;
    }
    // A file that cannot be read is reported as missing and counts as a fault like one that
    // differs.
    const auto stored = engine::files::readWhole(file);
    if (!stored) {
      std::printf("missing: %s\n", file.string().c_str());
      ++faults;
    } else if (*stored != bytes) {
      std::printf("differs: %s\n", file.string().c_str());
      ++faults;
    }
  }
  std::printf("%d pictures %s, %d %s\n", count, checkOnly ? "checked" : "written", faults,
              checkOnly ? "differ" : "failed");
  return faults == 0 ? 0 : 1;
}

// The geometry beside the pictures, as plain lines a script can read.
std::string describe(const pictures::ServerSet& set) {
  // Each line opens with a keyword or name, followed by fields parted by spaces. A script reading
  // set.txt depends on this layout, so a change here changes the format.
  std::string out = "zoom " + std::to_string(set.zoom) + "\ntiles tiles.png " +
                    std::to_string(set.tileCount) + " of 24x24\n";
  // Writes one line per body part, each piece as id:dx,dy. A head made of image 7 at (-3, 5) for
  // the player gives "player head 7:-3,5"; a part without pieces still gets its line.
  const auto figure = [&](const char* name, const pictures::Figure& f) {
    for (const auto& [part, pieces] :
         {std::pair{"head", &f.head}, {"body", &f.body}, {"legs", &f.legs}}) {
      out += std::string(name) + " " + part;
      for (const auto& piece : *pieces)
        out += " " + std::to_string(piece.smallImageId) + ":" + std::to_string(piece.dx) + "," +
               std::to_string(piece.dy);
      out += "\n";
    }
  };
  figure("player", set.player);
  figure("npc", set.npc);
  for (const auto& [name, f] : set.people) figure(name.c_str(), f);
  // The pairs hold pointers, so the three icon tables are walked in place rather than copied.
  for (const auto& [line, icons] : {std::pair{"items", &set.itemIcons},
                                    {"skills", &set.skillIcons},
                                    {"stats", &set.statIcons}}) {
    out += line;
    for (const auto& [name, id] : *icons) out += " " + name + ":" + std::to_string(id);
    out += "\n";
  }
  for (const auto& [name, ids] : set.focusMarks) {
    out += "focus " + name;
    for (const int id : ids) out += " " + std::to_string(id);
    out += "\n";
  }
  // Writes three lines: regions as id:x,y,w,h, then the frames, then the sequence. The picture
  // name is put together here as name.png, so it has to match the file name serverSet saves the
  // sheet under.
  const auto animation = [&](const std::string& name, const pictures::Animation& a) {
    out += name + " " + name + ".png regions";
    for (const auto& r : a.regions)
      out += " " + std::to_string(r.id) + ":" + std::to_string(r.x) + "," + std::to_string(r.y) +
             "," + std::to_string(r.w) + "," + std::to_string(r.h);
    out += "\n" + name + " frames";
    for (const auto& frame : a.frames) {
      out += " ";
      // Spaces part the frames and semicolons the pieces within one, each piece as dx,dy,region: a
      // frame of two pieces reads "0,0,1;4,-2,3".
      for (std::size_t i = 0; i < frame.size(); ++i)
        out += (i ? ";" : "") + std::to_string(frame[i].dx) + "," + std::to_string(frame[i].dy) +
               "," + std::to_string(frame[i].regionId);
    }
    out += "\n" + name + " sequence";
    for (const int s : a.sequence) out += " " + std::to_string(s);
    out += "\n";
  };
  animation("monster", set.monster);
  animation("bigmonster", set.bigMonster);
  for (std::size_t i = 0; i < set.effects.size(); ++i)
    animation("effect" + std::to_string(i), set.effects[i]);
  return out;
}

// Saves the pictures first and their description last. Each save stands to the left of && ok, so
// it runs even after an earlier failure; with the operands swapped, the first failure would skip
// all the files after it.
int serverSet(const fs::path& folder, int zoom) {
  const pictures::ServerSet set = pictures::makeServerSet(zoom);
  bool ok = save(folder / "tiles.png", set.tiles.png);
  for (const auto& [id, picture] : set.smallImages)
    ok = save(folder / "small" / (std::to_string(id) + ".png"), picture.png) && ok;
  ok = save(folder / "monster.png", set.monster.sheet.png) && ok;
  ok = save(folder / "bigmonster.png", set.bigMonster.sheet.png) && ok;
  for (std::size_t i = 0; i < set.effects.size(); ++i)
    ok = save(folder / ("effect" + std::to_string(i) + ".png"), set.effects[i].sheet.png) && ok;
  // Built from the same set as the pictures, so the ids in the text are those the files under
  // small are named by.
  const std::string text = describe(set);
  ok = save(folder / "set.txt", std::vector<std::uint8_t>(text.begin(), text.end())) && ok;
  return ok ? 0 : 1;
}

int list() {
  // Indexed by the numeric value of Origin, so the names must stay in the order of its
  // enumerators, and a new origin needs a name here too.
  static constexpr const char* kOrigins[] = {"drawn", "written", "server",
                                             "game",  "face",    "undrawn"};
  for (const auto& r : pictures::resources()) {
    // The std::string temporaries give printf the terminated text that %s needs, and they live
    // until the call is over.
    std::printf("%-44s %-7s", std::string(r.path).c_str(), kOrigins[static_cast<int>(r.origin)]);
    if (r.origin == Origin::Drawn) std::printf(" %dx%d", r.width, r.height);
    std::printf("  %s\n", std::string(r.use).c_str());
  }
  return 0;
}

}  // namespace

// The number of arguments must fit the mode exactly; a surplus or lacking one ends in usage()
// before anything is written.
int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode == "list" && argc == 2) return list();
  if ((mode == "write" || mode == "check") && argc == 3) return writeAll(argv[2], mode == "check");
  if (mode == "server-set" && (argc == 3 || argc == 4)) {
    int zoom = 2;
    if (argc == 4) {
      const std::string_view z = argv[3];
      const auto [end, error] = std::from_chars(z.data(), z.data() + z.size(), zoom);
      // The whole argument has to be a number from 1 to 4. For "2x" the parse succeeds but stops
      // before the x, so end gives it away; "" fails with an error, and 5 is out of range.
      if (error != std::errc() || end != z.data() + z.size() || zoom < 1 || zoom > 4)
        return usage();
    }
    return serverSet(argv[2], zoom);
  }
  return usage();
}
