// Build-time generator of the host's configuration: reads the host's configuration file, the
// granted-commands file and the repository's VERSION, checks them, and writes the C++ constants
// the context builder starts from (zarn::generated::kContextSource).
//
//   zarn-config-gen --config host.json --grants capabilities/main.json --version-file VERSION
//                   --out app_config.cpp [--identifier-domain D] [--feed-endpoint URL]
//                   [--feed-pubkey BASE64]
//
// Decisions:
// - The version is read from the repository's VERSION file, never copied into this folder, so the
//   host, the interface and the release share one string.
// - The update host, the maker's domain in the identifier and the update key are build settings:
//   each has a default in host.json and can be overridden on the command line (CMake options).
// - The build fails (exit 1, a message naming the fault) when the feed address is not https, when
//   the public key does not decode to an Ed25519 minisign key, on an unknown key in either file
//   (a misspelt "min_widht" would otherwise be silently ignored), and when the grant lists a
//   window that does not exist or a command name of the wrong form.
// - The grant's "own" section lists the commands of the program's own plugins; they are granted as
//   "zarn:NAME|COMMAND" beside the framework's "plugin:NAME|COMMAND" and counted apart.
// - The window icon is decoded from its PNG to 32-bit RGBA here, so the running program carries
//   the pixels and needs no image decoder at start.
#include <png.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config_check.hpp"
#include "grant.hpp"
#include "pack.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string read_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw Failure("cannot read " + p.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

json read_json(const fs::path& p) {
  json doc = json::parse(read_text(p), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) throw Failure(p.string() + " is not a JSON object");
  return doc;
}

void only_keys(const json& obj, const std::set<std::string>& allowed, const std::string& where) {
  for (const auto& [k, v] : obj.items()) {
    if (!k.empty() && k[0] == '$') continue;  // "$comment"
    if (!allowed.count(k)) throw Failure(where + ": unknown key \"" + k + "\"");
  }
}

std::string str(const json& obj, const std::string& key, const std::string& where) {
  const auto it = obj.find(key);
  if (it == obj.end() || !it->is_string() || it->get<std::string>().empty()) {
    throw Failure(where + ": \"" + key + "\" must be a non-empty string");
  }
  return it->get<std::string>();
}

int positive(const json& obj, const std::string& key, const std::string& where) {
  const auto it = obj.find(key);
  if (it == obj.end() || !it->is_number_integer() || it->get<int>() <= 0) {
    throw Failure(where + ": \"" + key + "\" must be a positive whole number");
  }
  return it->get<int>();
}

std::vector<std::string> strings(const json& obj, const std::string& key, const std::string& where) {
  const auto it = obj.find(key);
  if (it == obj.end() || !it->is_array()) throw Failure(where + ": \"" + key + "\" must be a list");
  std::vector<std::string> out;
  for (const auto& v : *it) {
    if (!v.is_string()) throw Failure(where + ": \"" + key + "\" must hold strings");
    out.push_back(v.get<std::string>());
  }
  return out;
}

std::string trim(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  return s.substr(i);
}

bool is_domain(const std::string& d) {
  if (d.empty() || d.front() == '.' || d.back() == '.' || d.find("..") != std::string::npos) return false;
  return std::all_of(d.begin(), d.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
  });
}

struct Rgba {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
};

Rgba read_png(const fs::path& p) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, p.c_str())) {
    throw Failure("cannot read the window icon " + p.string() + ": " + image.message);
  }
  image.format = PNG_FORMAT_RGBA;
  Rgba out{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  out.pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    throw Failure("cannot decode the window icon " + p.string() + ": " + image.message);
  }
  return out;
}

std::string lit(const std::string& s) { return zarn::cpp_literal(s); }

}  // namespace

int main(int argc, char** argv) {
  fs::path config_path, grants_path, version_path, out_path;
  std::string domain_override, endpoint_override, pubkey_override;
  try {
    for (int i = 1; i < argc; ++i) {
      const std::string a = argv[i];
      if (i + 1 >= argc) throw Failure("missing value after " + a);
      const std::string v = argv[++i];
      if (a == "--config") config_path = v;
      else if (a == "--grants") grants_path = v;
      else if (a == "--version-file") version_path = v;
      else if (a == "--out") out_path = v;
      else if (a == "--identifier-domain") domain_override = v;
      else if (a == "--feed-endpoint") endpoint_override = v;
      else if (a == "--feed-pubkey") pubkey_override = v;
      else throw Failure("unknown argument " + a);
    }
    if (config_path.empty() || grants_path.empty() || version_path.empty() || out_path.empty()) {
      throw Failure("usage: zarn-config-gen --config F --grants F --version-file F --out F [overrides]");
    }

    const json cfg = read_json(config_path);
    const std::string where = config_path.filename().string();
    only_keys(cfg, {"product_name", "package_name", "identifier_domain", "description", "authors",
                    "company", "content_dir", "windows", "content_security_policy", "icons",
                    "window_icon", "updater"},
              where);
    const std::string version = trim(read_text(version_path));
    if (auto why = zarn::check_version_text(version)) throw Failure(version_path.string() + ": " + *why);

    const std::string domain = domain_override.empty() ? str(cfg, "identifier_domain", where) : domain_override;
    if (!is_domain(domain)) throw Failure("the identifier's domain is not a lower-case domain: " + domain);
    const std::string identifier = domain + ".zarn.desktop";

    const auto& wins = cfg.at("windows");
    if (!wins.is_array() || wins.empty()) throw Failure(where + ": \"windows\" must list the window");
    std::vector<std::string> window_labels;
    std::ostringstream windows_src;
    for (const auto& w : wins) {
      only_keys(w, {"label", "title", "start", "width", "height", "min_width", "min_height"}, where + " window");
      const std::string label = str(w, "label", where);
      const int width = positive(w, "width", where), height = positive(w, "height", where);
      const int min_w = positive(w, "min_width", where), min_h = positive(w, "min_height", where);
      if (min_w > width || min_h > height) throw Failure("window " + label + " is smaller than its minimum");
      window_labels.push_back(label);
      windows_src << "    {" << lit(label) << ", " << lit(str(w, "title", where)) << ", "
                  << lit(str(w, "start", where)) << ", " << width << ", " << height << ", " << min_w << ", "
                  << min_h << "},\n";
    }

    const auto& upd = cfg.at("updater");
    only_keys(upd, {"endpoints", "pubkey", "windows"}, where + " updater");
    std::vector<std::string> endpoints =
        endpoint_override.empty() ? strings(upd, "endpoints", where + " updater")
                                  : std::vector<std::string>{endpoint_override};
    if (endpoints.empty()) throw Failure("the update feed has no address");
    for (const auto& e : endpoints) {
      if (auto why = zarn::check_feed_endpoint(e)) throw Failure(*why);
    }
    const std::string pubkey = pubkey_override.empty() ? str(upd, "pubkey", where + " updater") : pubkey_override;
    if (auto why = zarn::check_minisign_pubkey(pubkey)) throw Failure(*why);
    const std::string install_mode = str(upd.at("windows"), "install_mode", where + " updater.windows");

    const json grants = read_json(grants_path);
    const std::string gwhere = grants_path.filename().string();
    only_keys(grants, {"grant", "description", "windows", "pages", "allow", "own", "deny"}, gwhere);
    const auto grant_windows = strings(grants, "windows", gwhere);
    for (const auto& w : grant_windows) {
      if (std::find(window_labels.begin(), window_labels.end(), w) == window_labels.end()) {
        throw Failure(gwhere + ": the grant names window \"" + w + "\", which the configuration does not have");
      }
    }
    const std::string pages = str(grants, "pages", gwhere);
    if (pages != "packaged") throw Failure(gwhere + ": \"pages\" must be \"packaged\" (no remote page is granted)");
    std::set<std::string> commands;
    for (const auto& [plugin, list] : grants.at("allow").items()) {
      for (const auto& c : list) {
        const std::string full = "plugin:" + plugin + "|" + c.get<std::string>();
        if (!zarn::split_plugin_command(full)) throw Failure(gwhere + ": not a command name: " + full);
        commands.insert(full);
      }
    }
    std::size_t own_commands = 0;
    if (const auto own = grants.find("own"); own != grants.end()) {
      for (const auto& [plugin, list] : own->items()) {
        for (const auto& c : list) {
          const std::string full = "zarn:" + plugin + "|" + c.get<std::string>();
          if (!zarn::split_plugin_command(full)) throw Failure(gwhere + ": not a command name: " + full);
          if (commands.insert(full).second) ++own_commands;
        }
      }
    }
    for (const auto& d : strings(grants, "deny", gwhere)) {
      if (commands.erase(d) && d.rfind("zarn:", 0) == 0) --own_commands;
    }

    const fs::path host_dir = config_path.parent_path();
    const Rgba icon = read_png(host_dir / str(cfg, "window_icon", where));
    if (icon.width != 32 || icon.height != 32) throw Failure("the window icon must be 32 x 32 pixels");

    std::ostringstream o;
    o << "// Generated from host.json, capabilities/main.json and VERSION by the configuration\n"
         "// generator. Do not edit: the build writes it again when one of them changes.\n"
         "#include \"context.hpp\"\n\nnamespace zarn::generated {\nnamespace {\n\n";
    o << "constexpr std::string_view kAuthors[] = {";
    for (const auto& a : strings(cfg, "authors", where)) o << lit(a) << ", ";
    o << "};\n\nconstexpr WindowSource kWindows[] = {\n" << windows_src.str() << "};\n\n";
    o << "constexpr std::string_view kEndpoints[] = {";
    for (const auto& e : endpoints) o << lit(e) << ", ";
    o << "};\n\nconstexpr std::string_view kGrantWindows[] = {";
    for (const auto& w : grant_windows) o << lit(w) << ", ";
    o << "};\n\n// " << commands.size() - own_commands << " plugin commands and " << own_commands
      << " of the program's own.\nconstexpr std::string_view kGrantCommands[] = {\n";
    for (const auto& c : commands) o << "    " << lit(c) << ",\n";
    o << "};\n\nconstexpr unsigned char kIcon[] = {";
    for (std::size_t i = 0; i < icon.pixels.size(); ++i) {
      if (i % 16 == 0) o << "\n    ";
      o << static_cast<int>(icon.pixels[i]) << ",";
    }
    o << "\n};\n\n}  // namespace\n\n";
    const auto csp = cfg.find("content_security_policy");
    const bool has_csp = csp != cfg.end() && csp->is_string();
    o << "const ContextSource kContextSource = {\n"
      << "    " << lit(str(cfg, "product_name", where)) << ",\n"
      << "    " << lit(version) << ",\n"
      << "    " << lit(identifier) << ",\n"
      << "    " << lit(str(cfg, "package_name", where)) << ",\n"
      << "    " << lit(str(cfg, "description", where)) << ",\n"
      << "    " << lit(str(cfg, "company", where)) << ",\n"
      << "    kAuthors,\n    kWindows,\n    kEndpoints,\n"
      << "    " << lit(pubkey) << ",\n"
      << "    " << lit(install_mode) << ",\n"
      << "    " << (has_csp ? "true" : "false") << ",\n"
      << "    " << lit(has_csp ? csp->get<std::string>() : "") << ",\n"
      << "    GrantSource{" << lit(str(grants, "grant", gwhere)) << ", kGrantWindows, true, kGrantCommands},\n"
      << "    " << icon.width << ", " << icon.height << ",\n    kIcon,\n};\n\n}  // namespace zarn::generated\n";

    zarn::write_if_changed(out_path, o.str());
    std::cout << "zarn-config-gen: " << identifier << " " << version << ", " << commands.size() - own_commands
              << " granted plugin commands and " << own_commands << " of the program's own, update key "
              << *zarn::minisign_key_id(pubkey) << "\n";
  } catch (const std::exception& e) {
    std::cerr << "zarn-config-gen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
