#include "world/character_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "tests/world/world_fixture.h"
#include "world/char.h"

namespace worldtest {
namespace {

using game::Char;
using game::CharacterList;

std::shared_ptr<Char> withId(int32_t id) {
  auto c = std::make_shared<Char>();
  c->charId = id;
  return c;
}

class CharacterListTest : public WorldTest {};

// The look-up by id follows every change of the list, keeps the first of a repeated id and
// loses the oldest arrivals past the bound.
TEST_F(CharacterListTest, TheIndexFollowsTheList) {
  const auto a = withId(1), b = withId(2), twin = withId(2);
  CharacterList list{a, nullptr, b, twin};
  EXPECT_EQ(list.find(1), a);
  EXPECT_EQ(list.find(2), b);
  EXPECT_EQ(list.find(3), nullptr);
  list.remove(b.get());
  EXPECT_EQ(list.find(2), twin);
  EXPECT_FALSE(list.contains(b.get()));
  list.removeIf([](const Char& c) { return c.charId == 2; });
  EXPECT_EQ(list.find(2), nullptr);
  EXPECT_EQ(list.size(), 2u);  // a and the empty place
  list.clear();
  EXPECT_EQ(list.find(1), nullptr);

  for (int32_t id = 0; id < static_cast<int32_t>(CharacterList::kMaxCharacters) + 3; ++id)
    list.push_back(withId(id));
  EXPECT_EQ(list.size(), CharacterList::kMaxCharacters);
  EXPECT_EQ(list.find(2), nullptr);
  EXPECT_EQ(list.front()->charId, 3);
  EXPECT_TRUE(list.contains(list.back().get()));
}

}  // namespace
}  // namespace worldtest
