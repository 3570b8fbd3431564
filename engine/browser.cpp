#include "engine/browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/ascii.h"
#include "engine/hex.h"
#include "engine/log.h"
#include "engine/utf8.h"

extern char** environ;

namespace engine::browser {

std::string_view hostOf(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlLength) return {};
  for (std::size_t i = 0; i < url.size();) {
    const std::size_t n = utf8::sequenceLength(url, i);
    if (n == 0 || utf8::isHiddenControl(utf8::codePointAt(url, i, n))) return {};
    i += n;
  }
  std::size_t rest;
  if (ascii::startsWithIgnoringCase(url, "http://")) {
    rest = 7;
  } else if (ascii::startsWithIgnoringCase(url, "https://")) {
    rest = 8;
  } else {
    return {};
  }
  // Browsers end the host at a backslash as at a slash: "http://a.vn\b.vn" leads to a.vn.
  const std::size_t end = url.find_first_of("/?#\\", rest);
  const std::string_view authority =
      url.substr(rest, end == std::string_view::npos ? end : end - rest);
  // "http://" alone or "http:///x" opens nothing useful.
  if (authority.empty() || authority.front() == ':') return {};
  if (authority.find('@') != std::string_view::npos) return {};
  return authority;
}

bool isOpenableUrl(std::string_view url) { return !hostOf(url).empty(); }

bool open(std::string_view url) {
  if (!isOpenableUrl(url)) {
    log::warning("Not opening a link that is not a plain web address");
    return false;
  }
  std::string arg(url);
  char program[] = "xdg-open";
  char* argv[] = {program, arg.data(), nullptr};
  pid_t pid = 0;
  // The address is one argument of the opener: no shell ever reads it.
  const int rc = ::posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
  if (rc != 0) {
    log::error(std::string("Cannot start xdg-open: ") + std::strerror(rc));
    return false;
  }
  // Reap the opener when it ends so that no zombie stays behind.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

std::string encodeQueryValue(std::string_view value) {
  std::string out;
  out.reserve(value.size() * 3);
  for (const char ch : value) {
    const auto u = static_cast<unsigned char>(ch);
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' ||
        u == '_' || u == '.' || u == '~') {
      out.push_back(ch);
    } else {
      out.push_back('%');
      hex::appendByte(out, u);
    }
  }
  return out;
}

}  // namespace engine::browser
