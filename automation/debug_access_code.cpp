/*
 * Checks a text against an access code of four lower-case letters. The code is read from a
 * settings resource at the first check, unless set() has supplied one before, and is then kept for
 * the whole process. One mutex guards both the code and the loaded flag.
 */
#include "automation/debug_access_code.h"

#include <algorithm>
#include <mutex>

#include "core/util.h"
#include "engine/resources.h"

namespace game {
namespace {

std::mutex gMutex;
bool gLoaded = false;
std::optional<std::string> gCode;

bool wellFormed(std::string_view code) {
  return code.size() == 4 &&
         std::all_of(code.begin(), code.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; });
}

std::optional<std::string> readSetting() {
  const auto bytes = engine::resources::read(DebugAccessCode::kSettingFile, 16 * 1024);
  if (!bytes) return std::nullopt;
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Util::trim(text.substr(0, end));
    // A last line without a newline leaves the text empty, which ends the loop.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    const std::size_t eq = line.find('=');
    if (line.empty() || line.front() == '#' || eq == std::string_view::npos) continue;
    // The first line with this key wins, and spaces around the key and the value are dropped.
    if (Util::trim(line.substr(0, eq)) == "debugAccessCode")
      return std::string(Util::trim(line.substr(eq + 1)));
  }
  return std::nullopt;
}

}  // namespace

bool DebugAccessCode::matches(std::string_view text) {
  std::lock_guard lock(gMutex);
  if (!gLoaded) {
    gCode = readSetting();
    // Set even when no code was found, so a missing setting is not read again.
    gLoaded = true;
  }
  if (!gCode || !wellFormed(*gCode) || text.size() != gCode->size()) return false;
  // Compared in full, so the time taken tells nothing of how much of it was right.
  unsigned char differ = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    differ |= static_cast<unsigned char>(text[i] ^ (*gCode)[i]);
  return differ == 0;
}

// Passing no code makes every later check fail, because the loaded flag keeps the setting from
// being read.
void DebugAccessCode::set(std::optional<std::string> code) {
  std::lock_guard lock(gMutex);
  gCode = std::move(code);
  gLoaded = true;
}

}  // namespace game
