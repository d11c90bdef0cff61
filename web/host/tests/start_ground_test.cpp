// The start ground: the page's words read as the start page reads them, the choice against the
// system's preference, the grounds equal to the start page's own colours, and the kept copy of
// the choice in the profile (missing, foreign, rewritten only on a change, a profile that takes
// no file).
#include "start_ground.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace zarn;

TEST(StartGround, TheChoiceWinsAndOnlySystemFollowsTheSystem) {
  struct Case {
    const char* word;
    bool system_dark, dark;
  };
  const Case cases[] = {
      {"тёмная", false, true},  {"тёмная", true, true},   {"светлая", true, false}, {"светлая", false, false},
      {"система", true, true},  {"система", false, false}, {"dark", true, true},     {"dark", false, false},
      {"", true, true},         {"Тёмная", false, false},  {"тёмная\n", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(starts_dark(saved_theme_from(c.word), c.system_dark), c.dark) << c.word << " " << c.system_dark;
  }
  for (SavedTheme t : {SavedTheme::system, SavedTheme::light, SavedTheme::dark}) {
    EXPECT_EQ(saved_theme_from(theme_word(t)), t);
  }
}

// hsl(h s% l%) as the browser turns it into 8-bit sRGB.
Rgb from_hsl(double h, double s, double l) {
  const double c = (1 - std::fabs(2 * l - 1)) * s;
  const double hp = h / 60;
  const double x = c * (1 - std::fabs(std::fmod(hp, 2) - 1));
  double r = 0, g = 0, b = 0;
  if (hp < 1) r = c, g = x;
  else if (hp < 2) r = x, g = c;
  else if (hp < 3) g = c, b = x;
  else if (hp < 4) g = x, b = c;
  else if (hp < 5) r = x, b = c;
  else r = c, b = x;
  const double m = l - c / 2;
  const auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
  return {byte(r + m), byte(g + m), byte(b + m)};
}

TEST(StartGround, TheGroundsAreTheStartPagesOwn) {
  std::ifstream in(std::string(ZARN_HOST_DIR) + "/../index.html");
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(page.empty());
  // The start frame's two rules: the light ground, then the dark one under the theme class.
  const std::regex light(R"(#каркас-запуска\s*\{[^}]*background:\s*hsl\(([\d.]+) ([\d.]+)% ([\d.]+)%\))");
  const std::regex dark(R"(\.dark #каркас-запуска\s*\{[^}]*background:\s*hsl\(([\d.]+) ([\d.]+)% ([\d.]+)%\))");
  for (const auto& [rule, ground] : std::vector<std::pair<std::regex, Rgb>>{{light, kLightGround}, {dark, kDarkGround}}) {
    std::smatch m;
    ASSERT_TRUE(std::regex_search(page, m, rule));
    const Rgb page_ground = from_hsl(std::stod(m[1]), std::stod(m[2]) / 100, std::stod(m[3]) / 100);
    EXPECT_EQ(css_hex(page_ground), css_hex(ground));
  }
  EXPECT_EQ(css_hex(start_ground(false)), "#f5f7fa");
  EXPECT_EQ(css_hex(start_ground(true)), "#0e121b");
}

class KeptThemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zarn-theme-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string file() const { return (dir_ / "theme").string(); }
  fs::path dir_;
};

TEST_F(KeptThemeTest, AChoiceIsKeptOnlyWhenItChanges) {
  KeptTheme kept(dir_.string());
  EXPECT_EQ(kept.read(), SavedTheme::system);                // no profile folder yet
  EXPECT_EQ(kept.keep(SavedTheme::system), std::nullopt);    // already what a missing file says
  EXPECT_FALSE(fs::exists(file()));
  EXPECT_EQ(kept.keep(SavedTheme::dark), std::nullopt);      // the folder is made
  EXPECT_EQ(KeptTheme(dir_.string()).read(), SavedTheme::dark);
  std::ifstream in(file());
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "тёмная");
  fs::remove(file());
  EXPECT_EQ(kept.keep(SavedTheme::dark), std::nullopt);  // the same word: not written again
  EXPECT_FALSE(fs::exists(file()));
  EXPECT_EQ(kept.keep(SavedTheme::light), std::nullopt);
  EXPECT_EQ(KeptTheme(dir_.string()).read(), SavedTheme::light);
}

TEST_F(KeptThemeTest, AForeignOrOversizedFileReadsAsSystem) {
  fs::create_directories(dir_);
  for (const std::string& text : {std::string("dark"), std::string("тёмная") + std::string(100, ' '), std::string()}) {
    std::ofstream(file(), std::ios::binary | std::ios::trunc) << text;
    EXPECT_EQ(KeptTheme(dir_.string()).read(), SavedTheme::system) << text;
  }
  fs::remove(file());
  fs::create_directory(file());  // a folder where the file should be
  EXPECT_EQ(KeptTheme(dir_.string()).read(), SavedTheme::system);
}

TEST_F(KeptThemeTest, AProfileThatTakesNoFileIsReportedAndTriedAgain) {
  std::ofstream(dir_.string()) << "a file where the profile folder should be";
  KeptTheme kept(dir_.string());
  const auto why = kept.keep(SavedTheme::dark);
  ASSERT_TRUE(why.has_value());
  EXPECT_NE(why->find("theme"), std::string::npos) << *why;
  fs::remove(dir_);
  EXPECT_EQ(kept.keep(SavedTheme::dark), std::nullopt);  // the failed word is not taken as kept
  EXPECT_EQ(KeptTheme(dir_.string()).read(), SavedTheme::dark);
}

}  // namespace
