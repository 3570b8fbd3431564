/*
 * Keeps a table of the living roots, indexed by tab number: the constructor enters a root, and
 * leave() takes it out.
 */
#include "tab/tab_root.h"

#include <array>
#include <typeinfo>

#include "tab/tab.h"
#include "tab/tab_link.h"

namespace game {
namespace {

std::array<TabRoot*, 3>& roots() {
  static std::array<TabRoot*, 3> r{};
  return r;
}

int slotOf(int tabNumber) { return tabNumber == 2 ? 2 : 1; }

}  // namespace

TabRoot::TabRoot(int tabNumber) : tabNumber_(slotOf(tabNumber)) { roots()[tabNumber_] = this; }

TabRoot::~TabRoot() { leave(); }

void TabRoot::leave() {
  TabRoot*& slot = roots()[tabNumber_];
  // leave() may run twice, early and again from the destructor. By then another root may hold the
  // slot, and its entry must stay.
  if (slot == this) slot = nullptr;
}

TabRoot* TabRoot::of(int tabNumber) {
  if (tabNumber != 1 && tabNumber != 2) return nullptr;
  return roots()[tabNumber];
}

TabRoot& TabRoot::ofCurrentTab() {
  TabRoot* root = of(Tab::current().number());
  if (root == nullptr) failUnsetLink(typeid(TabRoot));
  return *root;
}

const char* TabRoot::sceneNameOf(int tabNumber) { return tabNumber == 2 ? "Main2" : "Main"; }

}  // namespace game
