#pragma once

// The resource paths the client's sources name, read from their string literals.
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/files.h"

namespace picturestest {

namespace fs = std::filesystem;

inline fs::path sourceDir() {
  const char* dir = std::getenv("CLIENT_SOURCE_DIR");
  return dir && *dir ? fs::path(dir) : fs::path(".");
}

// The string literals of a C++ source, comments left out.
inline std::vector<std::string> literals(const std::string& code) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (code.compare(i, 2, "//") == 0) {
      i = code.find('\n', i);
      if (i == std::string::npos) break;
    } else if (code.compare(i, 2, "/*") == 0) {
      i = code.find("*/", i + 2);
      if (i == std::string::npos) break;
      ++i;
    } else if (code[i] == '\'') {
      // A character literal, perhaps '"' or '\''.
      for (++i; i < code.size() && code[i] != '\''; ++i)
        if (code[i] == '\\') ++i;
    } else if (code[i] == '"') {
      std::string text;
      for (++i; i < code.size() && code[i] != '"'; ++i) {
        if (code[i] == '\\' && i + 1 < code.size()) ++i;
        text += code[i];
      }
      out.push_back(text);
    }
  }
  return out;
}

// A literal that names a resource or a piece of one's path: a folder of the resource tree
// ("/mainImage/..."), the game's data folder ("res"), the faces' folder, a settings file.
inline bool namesResource(const std::string& s) {
  if (s.size() >= 2 && s[0] == '/' && std::isalpha(static_cast<unsigned char>(s[1])))
    return s.find(' ') == std::string::npos;
  return s == "res" || s.starts_with("res/") || s.starts_with("FontSys/") || s.ends_with(".conf");
}

// Pieces of paths that the picture loader adds itself, not paths of their own.
inline const std::set<std::string> kLoaderParts = {"/x4", "/x"};

// The resource literals of the client's own code (the engine only resolves what it is given).
inline std::vector<std::pair<std::string, std::string>> sourceLiterals() {
  std::vector<std::pair<std::string, std::string>> found;
  for (const char* folder :
       {"tab", "core", "net", "protocol", "world", "ui", "automation", "app"}) {
    const fs::path root = sourceDir() / folder;
    if (!fs::is_directory(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const auto ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      const auto bytes = engine::files::readWhole(entry.path());
      if (!bytes) continue;
      for (const auto& s : literals(std::string(bytes->begin(), bytes->end())))
        if (namesResource(s) && !kLoaderParts.contains(s))
          found.emplace_back(s, fs::relative(entry.path(), sourceDir()).string());
    }
  }
  return found;
}

}  // namespace picturestest
