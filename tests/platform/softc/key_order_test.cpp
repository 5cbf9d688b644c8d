// Keys order as strings do: unsigned bytes, a prefix before what it begins.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/softc/ntx_key_order.h"

namespace softc_test {
namespace {

int Sign(int c) {
  return (c > 0) - (c < 0);
}

TEST(KeyOrder, AgreesWithStringOrder) {
  std::mt19937 random(3);
  // Few byte values, so that long common beginnings are frequent; high bytes
  // (accented letters in UTF-8) among them.
  const char bytes[] = {' ', '0', '9', 'A', 'a', '\x7f', '\x80', '\xc3', '\xff'};
  auto make = [&] {
    std::string s(random() % 20, ' ');
    for (char& c : s) c = bytes[random() % sizeof bytes];
    return s;
  };
  for (int i = 0; i < 20000; ++i) {
    const std::string a = make();
    const std::string b = i % 3 == 0 ? a.substr(0, random() % (a.size() + 1)) : make();
    SCOPED_TRACE(testing::Message() << '"' << a << "\" \"" << b << '"');
    ASSERT_EQ(Sign(softc::CompareKeys(a, b)), Sign(a.compare(b)));
    ASSERT_EQ(softc::KeyBefore(a, b), a < b);
    ASSERT_EQ(softc::SameKey(a, b), a == b);
  }
}

}  // namespace
}  // namespace softc_test
