#include "tab/tab_link.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "tests/fixtures/log_capture.h"

namespace {

class Greeting {
 public:
  virtual ~Greeting() = default;
  virtual std::string text() = 0;
};

class Fixed : public Greeting {
 public:
  explicit Fixed(std::string text, int* destroyed = nullptr)
      : text_(std::move(text)), destroyed_(destroyed) {}
  ~Fixed() override {
    if (destroyed_) ++*destroyed_;
  }
  std::string text() override { return text_; }

 private:
  std::string text_;
  int* destroyed_;
};

using Link = game::TabLink<Greeting>;

// A link nobody set is a loud fault: an error line naming the interface, then a logic_error.
TEST(TabLink, UnsetLinkLogsAndThrows) {
  game::Tab tab(1);
  game::TabScope scope(tab);
  fixtures::LogCapture log;
  EXPECT_FALSE(Link::isSet());
  EXPECT_THROW(Link::get(), std::logic_error);
  const auto errors = log.texts(fixtures::LogCapture::Level::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Greeting"), std::string::npos) << errors[0];
}

// Each tab has its own; one set again keeps the old object alive until its tab goes.
TEST(TabLink, PerTabAndOwnedByTheTab) {
  int destroyed = 0;
  {
    game::Tab one(1), two(2);
    {
      game::TabScope scope(one);
      Link::set(std::make_unique<Fixed>("first", &destroyed));
      Greeting& old = Link::get();
      Link::set(std::make_unique<Fixed>("again", &destroyed));
      EXPECT_EQ(old.text(), "first");
      EXPECT_EQ(Link::get().text(), "again");
    }
    game::TabScope scope(two);
    EXPECT_FALSE(Link::isSet());
    EXPECT_EQ(destroyed, 0);
  }
  EXPECT_EQ(destroyed, 2);
}

}  // namespace
