// The web view's drawing policy: the table of machine facts and overrides against the policy the
// host asks for, Mesa's yes/no reading, and the render-node look-up over a made folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "drawing.hpp"

namespace zarn {
namespace {

namespace fs = std::filesystem;
using std::nullopt;

// Checks how the drawing policy is chosen and how its inputs are read. The policy table passes the
// facts in as plain values (render node present, Mesa's switch, override), so its rows do not
// depend on the machine running them. The render-node look-up takes its folder as an argument,
// which lets the fixture point it at a temporary one.
struct Case {
  const char* name;
  DrawingFacts facts;
  DrawingPolicy policy;
  bool warns;
};

// The rows fix the precedence: a recognised override decides first, then Mesa's software switch,
// then the render node. " Always " counts as always, so case and outer spaces do not matter, while
// "nevr" only adds a warning and leaves the choice to the other facts.
TEST(Drawing, PolicyFollowsTheMachineUnlessOverridden) {
  const Case cases[] = {
      {"a render node keeps the engine's default", {true, nullopt, nullopt}, DrawingPolicy::engine_default, false},
      {"no render node draws without acceleration", {false, nullopt, nullopt}, DrawingPolicy::never, false},
      {"Mesa told to draw in software", {true, "1", nullopt}, DrawingPolicy::never, false},
      {"Mesa's software switch set to no", {true, "false", nullopt}, DrawingPolicy::engine_default, false},
      {"override never beats a render node", {true, nullopt, "never"}, DrawingPolicy::never, false},
      {"override always beats no render node", {false, nullopt, "always"}, DrawingPolicy::always, false},
      {"override always beats Mesa's software switch", {true, "true", " Always "}, DrawingPolicy::always, false},
      {"override auto is the detection", {false, nullopt, "auto"}, DrawingPolicy::never, false},
      {"an empty override is the detection", {true, nullopt, ""}, DrawingPolicy::engine_default, false},
      {"a misspelt override warns and detects", {false, nullopt, "nevr"}, DrawingPolicy::never, true},
      {"a misspelt override on a card keeps the default", {true, nullopt, "on"}, DrawingPolicy::engine_default, true},
  };
  for (const Case& c : cases) {
    const DrawingDecision d = decide_drawing(c.facts);
    EXPECT_EQ(d.policy, c.policy) << c.name;
    EXPECT_EQ(!d.warning.empty(), c.warns) << c.name << ": " << d.warning;
    EXPECT_FALSE(d.reason.empty()) << c.name;
  }
}

// Whatever is not one of the no words reads as yes, the empty string included.
TEST(Drawing, MesaYesNoReading) {
  for (const char* no : {"0", "n", "No", "f", "FALSE"}) EXPECT_FALSE(mesa_says_yes(no)) << no;
  for (const char* yes : {"1", "y", "yes", "true", "", "anything"}) EXPECT_TRUE(mesa_says_yes(yes)) << yes;
}

class RenderNode : public ::testing::Test {
 protected:
  // The process id keeps test processes running side by side out of each other's folder; the
  // removal clears what an earlier process with the same id left.
  RenderNode() : dir_(fs::temp_directory_path() / ("zarn-dri-" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~RenderNode() override { fs::remove_all(dir_); }
  void touch(const char* name, fs::perms perms) {
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // permissions change.
    std::ofstream(dir_ / name).put('x');
    fs::permissions(dir_ / name, perms);
  }
  fs::path dir_;
};

TEST_F(RenderNode, OnlyAnOpenableRenderNodeCounts) {
  EXPECT_FALSE(has_usable_render_node((dir_ / "missing").string())) << "no folder";
  EXPECT_FALSE(has_usable_render_node(dir_.string())) << "empty folder";
  touch("card0", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(has_usable_render_node(dir_.string())) << "a display card alone is no render node";
  // card0 is still there, so the new name alone turns the answer.
  touch("renderD128", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(has_usable_render_node(dir_.string()));
}

}  // namespace
}  // namespace zarn
