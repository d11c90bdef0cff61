// The application context: the host's generated configuration with the grant, the window icon and
// the packaged-content table, built once at start-up. The configuration is generated into the
// executable at build time (host.json, capabilities/main.json, VERSION) as a ContextSource; nothing
// is read from disk at start, and собрать_контекст turns it into the window's context.
//
// Decisions:
// - собрать_контекст re-checks what the build checked (version, feed address, key, window and icon
//   sizes, grant names) and throws ContextError on a value that does not hold, so a hand-edited
//   generated file cannot start a half-built window; what was built is released by its owners.
// - The builder copies the packaged-content record into a heap block of its own: the context owns
//   everything it refers to but the executable's read-only constants.
#pragma once

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "content.hpp"
#include "grant.hpp"

namespace zarn {

struct WindowSource {
  std::string_view label, title, start;
  int width, height, min_width, min_height;
};

struct ContextSource {
  std::string_view product_name;
  std::string_view version;
  std::string_view identifier;
  std::string_view package_name;
  std::string_view description;
  std::string_view company;
  std::span<const std::string_view> authors;
  std::span<const WindowSource> windows;
  std::span<const std::string_view> feed_endpoints;
  std::string_view feed_pubkey;
  std::string_view windows_install_mode;
  bool has_content_security_policy = false;
  std::string_view content_security_policy;
  GrantSource grant;
  int icon_width = 0, icon_height = 0;
  std::span<const unsigned char> icon_rgba;
};

struct Version {
  int major = 0, minor = 0, patch = 0;
  std::string text;
  static Version parse(std::string_view text);  // throws ContextError
};

struct WindowConfig {
  std::string label, title, start;
  int width = 0, height = 0, min_width = 0, min_height = 0;
};

struct UpdaterConfig {
  std::vector<std::string> endpoints;
  std::string pubkey;  // Base64 of the minisign public-key file
  std::string windows_install_mode;
};

struct AppConfig {
  std::string product_name;
  Version version;
  std::string identifier;
  std::string package_name;
  std::string description;
  std::string company;
  std::vector<std::string> authors;
  std::vector<WindowConfig> windows;
  UpdaterConfig updater;
  std::optional<std::string> content_security_policy;
};

struct WindowIcon {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
};

struct AppContext {
  AppConfig config;
  Grant grant;
  WindowIcon icon;
  std::unique_ptr<const PackagedContent> content;

  const WindowConfig* window(std::string_view label) const;
};

class ContextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The generated context builder. Throws ContextError when a fixed value does not parse.
AppContext собрать_контекст(const PackagedContent& record, const ContextSource& source);

// The body of the context thread: calls the builder and returns its context, nothing else.
AppContext поток_контекста(const PackagedContent& record, const ContextSource& source);

namespace generated {
// Generated from host.json, capabilities/main.json and VERSION.
extern const ContextSource kContextSource;
// Generated from the built interface folder.
extern const PackagedContent kPackagedContent;
}  // namespace generated

}  // namespace zarn
