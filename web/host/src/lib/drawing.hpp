// How the web view draws: through the graphics card's OpenGL (the engine's default) or on the
// processor without a compositor, decided once at start from facts the platform layer gathers.
//
// Decisions:
// - Without a graphics card OpenGL is a software renderer: composited through it, the page
//   process held 545 MiB after every section once and a list scrolled at 60 ms a frame; without
//   acceleration 335 MiB and 33 ms. So with no render node the current user can open
//   (/dev/dri/renderD*), or with Mesa told to draw in software (LIBGL_ALWAYS_SOFTWARE), the host
//   asks for no hardware acceleration; otherwise it leaves the engine's default alone.
// - The facts are a folder listing and two variables: no OpenGL is loaded into the host to ask
//   its renderer's name (that alone costs the start tens of milliseconds and the host memory).
// - ZARN_HARDWARE_ACCELERATION=never|always|auto overrides the detection for support; any other
//   value is ignored with one line on standard error, since a misspelt word must not stop a start.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zarn {

enum class DrawingPolicy {
  engine_default,  // leave the web view's own policy (acceleration on)
  never,           // no hardware acceleration: the web view paints on the processor
  always,          // acceleration asked for explicitly (the support override)
};

struct DrawingFacts {
  bool render_node = false;                  // a DRI render node the user can open read-write
  std::optional<std::string> force_software;  // LIBGL_ALWAYS_SOFTWARE, when set
  std::optional<std::string> override_text;   // ZARN_HARDWARE_ACCELERATION, when set
};

struct DrawingDecision {
  DrawingPolicy policy = DrawingPolicy::engine_default;
  std::string reason;   // for the start-up log line
  std::string warning;  // non-empty when the override was not understood
};

DrawingDecision decide_drawing(const DrawingFacts& facts);

// Mesa's reading of a yes/no variable: set and not one of 0, n, no, f, false (any case) is yes.
bool mesa_says_yes(std::string_view value);

// True when the folder holds a render node (a name starting "renderD") that this user may open
// for reading and writing; a missing or unreadable folder holds none.
bool has_usable_render_node(const std::string& dri_folder);

}  // namespace zarn
