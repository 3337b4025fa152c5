// The validation texts and the numbered places they are filled through.
#include <gtest/gtest.h>

#include "desktop/shell/text_arguments.h"
#include "desktop/shell/validation_messages.h"
#include "tests/support/fake_program_host.h"

namespace ta {
namespace {

TEST(ValidationMessages, FilledInTheHostsLanguage) {
  const test::FakeProgramHost host;
  EXPECT_EQ(LengthLimitMessage(host, 32), "32 文字以内で入力してください。");
  EXPECT_EQ(PositiveIntegerMessage(host), "正の整数を入力してください。");
  EXPECT_EQ(IntegerRangeMessage(host, 0, 10), "0 から 10 までの整数を入力してください。");
  EXPECT_EQ(IntegerRangeMessage(host, -5, 4294967295LL),
            "-5 から 4294967295 までの整数を入力してください。");
}

TEST(TextArguments, EveryPlaceOfItsNumberInOnePass) {
  struct Case {
    const char* text;
    std::initializer_list<std::string_view> values;
    const char* filled;
  };
  const Case cases[] = {
      {"%1 使用中", {"COM1"}, "COM1 使用中"},
      {"from %1 to %2", {"0", "10"}, "from 0 to 10"},
      {"%2 before %1", {"a", "b"}, "b before a"},  // a translation may turn them round
      {"%1 and %1", {"x"}, "x and x"},
      {"%1 %2", {"%2", "y"}, "%2 y"},  // a value is not read for places
      {"%3 stays", {"a"}, "%3 stays"},
      {"100% sure, %", {"a"}, "100% sure, %"},
      {"%0 %a %", {"a"}, "%0 %a %"},
      {"", {"a"}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(WithArguments(c.text, c.values), c.filled) << c.text;
}

}  // namespace
}  // namespace ta
