#pragma once

#include <gtest/gtest.h>

#include "tab/tab.h"

namespace worldtest {

// A test with tab 1 bound for its whole run, so the records' per-tab state is fresh each time.
class TabTest : public ::testing::Test {
 protected:
  game::Tab tab_{1};
  game::TabScope scope_{tab_};
};

}  // namespace worldtest
