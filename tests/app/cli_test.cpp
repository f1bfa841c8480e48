// Command-line numbers: what each parser takes, and both executables refusing bad
// values with a message that names the flag.
#include "app/harness/cli.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

// Checks the two number parsers directly against tables of text, then starts the executables with
// bad flag values. Both parsers return whether the text was taken and give the value through a
// reference: ParseNumber a finite double, ParseCount an unsigned 64-bit count up to the caller's
// limit. For the executables, a BadFlag row passes when the process exits with 2, names the flag
// on stderr and leaves no data folder behind.
TEST(Cli, ParseNumberTakesOnlyFiniteDecimals) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {"60", true, 60},     {"0.5", true, 0.5},  {"-2", true, -2},      {"1e3", true, 1000},  {"2.5E-1", true, 0.25},
      {"nan", false, 0},    {"NaN", false, 0},   {"inf", false, 0},     {"-infinity", false, 0}, {"1e400", false, 0},
      {"-1e400", false, 0}, {"0x10", false, 0},  {"0x1p3", false, 0},   {"", false, 0},       {" 5", false, 0},
      {"5 ", false, 0},     {"5x", false, 0},    {"abc", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // No accepted row expects -7, so a parser that returns true without writing the value is
    // caught. Refused rows put no demand on v.
    double v = -7;
    EXPECT_EQ(app::ParseNumber(c.text, v), c.ok);
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value);
    }
  }
}

// The limit is inclusive: with a maximum of 10, "10" is taken and "11" is not.
// 18446744073709551615 is the largest 64-bit value; one more would wrap to 0 in plain arithmetic,
// so the parser has to notice the overflow itself. Signs, spaces, points and exponents are refused
// even where the value would be whole, as in "1e3".
TEST(Cli, ParseCountTakesOnlyDigitsUpToItsLimit) {
  struct Case {
    const char* text;
    uint64_t max;
    bool ok;
    uint64_t value;
  };
  const Case cases[] = {
      {"0", 10, true, 0},
      {"10", 10, true, 10},
      {"11", 10, false, 0},
      {"18446744073709551615", UINT64_MAX, true, UINT64_MAX},
      {"18446744073709551616", UINT64_MAX, false, 0},
      {"99999999999999999999999", UINT64_MAX, false, 0},
      {"1e300", UINT64_MAX, false, 0},
      {"1e3", UINT64_MAX, false, 0},
      {"2.5", UINT64_MAX, false, 0},
      {"-1", UINT64_MAX, false, 0},
      {"+5", UINT64_MAX, false, 0},
      {"nan", UINT64_MAX, false, 0},
      {"", UINT64_MAX, false, 0},
      {" 5", UINT64_MAX, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // As above, 7 is a value that no accepted row expects.
    uint64_t v = 7;
    EXPECT_EQ(app::ParseCount(c.text, c.max, v), c.ok);
    if (c.ok) {
      EXPECT_EQ(v, c.value);
    }
  }
}

// One command line that must be refused. When args holds several flags, flag is the one to blame:
// "--fps 1000 --seconds 9999999" asks for 9,999,999,000 frames, far more than the 1000000001 that
// --frames refuses, and the message must name --seconds.
struct BadFlag {
  const char* exe;  // "headless" or "desktop"
  const char* args;
  const char* flag;  // the message must name it
};

void PrintTo(const BadFlag& c, std::ostream* os) { *os << c.exe << " " << c.args; }

class CliBadValue : public ::testing::TestWithParam<BadFlag> {};

// Refused before anything starts: no window, no content, no data folder.
TEST_P(CliBadValue, ExitsWithTwoNamingTheFlag) {
  const BadFlag& c = GetParam();
  testing_support::TempDir dir;
  const std::string bin = std::string(c.exe) == "desktop" ? BRUVASK_DESKTOP_BIN : BRUVASK_HEADLESS_BIN;
  const auto err = dir.Path() / "stderr.txt";
  // The row's arguments come last, so a row ending in a bare "--content-dir" really leaves that
  // flag without a value.
  const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + bin + " --data-dir " +
                          (dir.Path() / "data").string() + " " + c.args + " >/dev/null 2>" + err.string();
  const int rc = std::system(cmd.c_str());
  // The exit status has a meaning only if the process ended normally, so a death by signal stops
  // the test here.
  ASSERT_TRUE(WIFEXITED(rc));
  // Bad command-line values exit with 2, while bad content exits with 1, so scripts can tell them
  // apart.
  EXPECT_EQ(WEXITSTATUS(rc), 2);
  std::ifstream in(err);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find(c.flag), std::string::npos) << text.str();
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data")) << "the data folder was made";
}

INSTANTIATE_TEST_SUITE_P(
    Values, CliBadValue,
    ::testing::Values(BadFlag{"headless", "--fps nan", "--fps"}, BadFlag{"headless", "--fps inf", "--fps"},
                      BadFlag{"headless", "--fps 1e400", "--fps"}, BadFlag{"headless", "--fps 0x3c", "--fps"},
                      BadFlag{"headless", "--fps 1001", "--fps"}, BadFlag{"headless", "--frames 1e300", "--frames"},
                      BadFlag{"headless", "--frames 2.5", "--frames"},
                      BadFlag{"headless", "--frames 1000000001", "--frames"},
                      BadFlag{"headless", "--seed 1e300", "--seed"}, BadFlag{"headless", "--seed 1.5", "--seed"},
                      BadFlag{"headless", "--seed 18446744073709551616", "--seed"},
                      BadFlag{"headless", "--seed -1", "--seed"}, BadFlag{"headless", "--seconds nan", "--seconds"},
                      BadFlag{"headless", "--seconds 1e300", "--seconds"},
                      BadFlag{"headless", "--fps 1000 --seconds 9999999", "--seconds"},
                      BadFlag{"headless", "--content-dir", "--content-dir"},
                      BadFlag{"desktop", "--fps nan", "--fps"}, BadFlag{"desktop", "--fps -inf", "--fps"},
                      BadFlag{"desktop", "--seed 1e300", "--seed"},
                      BadFlag{"desktop", "--screenshot x.png --frames 1e300", "--frames"},
                      BadFlag{"desktop", "--screenshot x.png --frames 0", "--frames"},
                      BadFlag{"desktop", "--size 480.5x800", "--size"}, BadFlag{"desktop", "--size 1e9x800", "--size"},
                      BadFlag{"desktop", "--content-dir", "--content-dir"}),
    [](const ::testing::TestParamInfo<BadFlag>& c) {
      std::string n = std::string(c.param.exe) + "_" + c.param.args;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      // The index keeps names unique even if two argument strings differ only in punctuation,
      // which turns into underscores. The first row becomes headless___fps_nan_0.
      return n + "_" + std::to_string(c.index);
    });

}  // namespace
