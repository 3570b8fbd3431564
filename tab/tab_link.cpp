/*
 * Reports the use of a link that was never set, logging the message before throwing it, with the
 * interface's type name made readable where demangling succeeds.
 */
#include "tab/tab_link.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/log.h"

namespace game {
namespace {

std::string readableName(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : type.name();
  // The demangled name is allocated with malloc; free also accepts the null of a failed call.
  std::free(name);
  return out;
}

}  // namespace

void failUnsetLink(const std::type_info& interface) {
  const std::string text = "the tab's " + readableName(interface) + " was never set";
  engine::log::error(text);
  throw std::logic_error(text);
}

}  // namespace game
