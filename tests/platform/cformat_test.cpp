#include <clocale>

#include <gtest/gtest.h>

#include "platform/core/cformat.h"

namespace {

TEST(CFormat, FormatsWithPointUnderACommaLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  std::string saved = previous ? previous : "C";
  bool haveComma = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
  EXPECT_EQ(platform::Format("%6.3f", 0.5), " 0.500");
  double v = 0;
  EXPECT_EQ(platform::Scan("2.25", "%lf", &v), 1);
  EXPECT_DOUBLE_EQ(v, 2.25);
  std::setlocale(LC_ALL, saved.c_str());
  if (!haveComma) GTEST_SKIP() << "no comma locale installed";
}

}  // namespace
