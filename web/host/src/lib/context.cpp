// Building the application context from the generated constants (see context.hpp).
#include "context.hpp"

#include "config_check.hpp"

namespace zarn {

namespace {

// Turns the generated constants into the owned context the window runs on, checking each group of
// values as it is copied and throwing ContextError at the first one that fails. The order matters
// in places: windows are copied before the grant is checked, since the grant's window names are
// looked up among them. The packaged content is checked for a start page and attached last. Number
// parsing here reports no errors of its own and relies on the version text having been checked
// first.
int parse_part(std::string_view text, std::size_t& i) {
  int value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') value = value * 10 + (text[i++] - '0');
  return value;
}

}  // namespace

// parse_part stops at the first non-digit and each ++i steps over a dot: in "1.12.3" the index
// goes 0, 1, 2, 4, 5 and the parts are 1, 12 and 3.
Version Version::parse(std::string_view text) {
  if (auto why = check_version_text(text)) throw ContextError(*why);
  Version v;
  std::size_t i = 0;
  v.major = parse_part(text, i);
  ++i;
  v.minor = parse_part(text, i);
  ++i;
  v.patch = parse_part(text, i);
  v.text = std::string(text);
  return v;
}

// Returns the first window with this label, or nullptr. The pointer refers into config.windows, so
// changing that vector can invalidate it.
const WindowConfig* AppContext::window(std::string_view label) const {
  for (const auto& w : config.windows) {
    if (w.label == label) return &w;
  }
  return nullptr;
}

AppContext собрать_контекст(const PackagedContent& record, const ContextSource& source) {
  AppContext ctx;
  AppConfig& c = ctx.config;
  c.product_name = source.product_name;
  c.version = Version::parse(source.version);
  c.identifier = source.identifier;
  // The suffix has 13 characters. The length is tested first because a shorter text would wrap the
  // subtraction and make substr throw std::out_of_range instead of ContextError.
  if (c.identifier.size() < 13 || c.identifier.substr(c.identifier.size() - 13) != ".zarn.desktop") {
    throw ContextError("the identifier must end in .zarn.desktop: " + c.identifier);
  }
  c.package_name = source.package_name;
  c.description = source.description;
  c.company = source.company;
  for (std::string_view a : source.authors) c.authors.emplace_back(a);

  if (source.windows.empty()) throw ContextError("the configuration describes no window");
  for (const WindowSource& w : source.windows) {
    if (w.label.empty()) throw ContextError("a window has no label");
    // The minimum size may equal the starting size but not exceed it, in either dimension.
    if (w.width <= 0 || w.height <= 0 || w.min_width <= 0 || w.min_height <= 0 ||
        w.min_width > w.width || w.min_height > w.height) {
      throw ContextError("window " + std::string(w.label) + " has an impossible size");
    }
    c.windows.push_back(WindowConfig{std::string(w.label), std::string(w.title), std::string(w.start),
                                     w.width, w.height, w.min_width, w.min_height});
  }

  if (source.feed_endpoints.empty()) throw ContextError("the update feed has no address");
  for (std::string_view e : source.feed_endpoints) {
    if (auto why = check_feed_endpoint(e)) throw ContextError(*why);
    c.updater.endpoints.emplace_back(e);
  }
  if (auto why = check_minisign_pubkey(source.feed_pubkey)) throw ContextError(*why);
  c.updater.pubkey = source.feed_pubkey;
  c.updater.windows_install_mode = source.windows_install_mode;
  // Left unset when no policy is configured, which keeps that case distinct from a policy whose
  // text is empty.
  if (source.has_content_security_policy) c.content_security_policy = std::string(source.content_security_policy);

  try {
    ctx.grant = Grant(source.grant);
  } catch (const std::invalid_argument& e) {
    throw ContextError(e.what());
  }
  for (const std::string& w : ctx.grant.windows()) {
    if (!ctx.window(w)) throw ContextError("the grant names a window that does not exist: " + w);
  }

  // Four bytes per pixel: a 32 by 32 icon needs exactly 4096. The signs are tested before the
  // cast, which would turn a negative width into a huge number; the cast also makes the product
  // use size_t rather than int.
  if (source.icon_width <= 0 || source.icon_height <= 0 ||
      source.icon_rgba.size() != static_cast<std::size_t>(source.icon_width) * source.icon_height * 4) {
    throw ContextError("the window icon is not an RGBA image of its stated size");
  }
  ctx.icon.width = source.icon_width;
  ctx.icon.height = source.icon_height;
  ctx.icon.rgba.assign(source.icon_rgba.begin(), source.icon_rgba.end());

  if (record.table.find("/index.html") == nullptr) {
    throw ContextError("the packaged content has no start page /index.html");
  }
  // Copies the record but not the bytes its spans and pointers refer to, so those must outlive the
  // context. The copy keeps its address when the context is moved.
  ctx.content = std::make_unique<const PackagedContent>(record);
  return ctx;
}

AppContext поток_контекста(const PackagedContent& record, const ContextSource& source) {
  return собрать_контекст(record, source);
}

}  // namespace zarn
