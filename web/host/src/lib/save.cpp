// Saving an export: the save dialog and the scoped, atomic file write (see save.hpp).
#include "save.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>

#include "atomic_file.hpp"
#include "content.hpp"
#include "platform.hpp"

namespace zarn {

using nlohmann::json;

namespace {

constexpr std::size_t kMaxNameChars = 150;
// Counted with the dot, so at most 15 characters may follow it.
constexpr std::size_t kMaxExtensionChars = 16;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::size_t utf8_chars(std::string_view s) {
  // Continuation bytes have the form 10xxxxxx; counting all other bytes counts characters. "Отчёт"
  // is 10 bytes and gives 5.
  return static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The first `n` characters of s (whole UTF-8 sequences).
std::string first_chars(std::string_view s, std::size_t n) {
  // The loop stops at the lead byte of character n + 1, so the continuation bytes of character n
  // are still taken. With "яблоко" and n = 2 it stops at byte 4 and returns "яб".
  std::size_t i = 0, seen = 0;
  while (i < s.size()) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (seen == n) break;
      ++seen;
    }
    ++i;
  }
  return std::string(s.substr(0, i));
}

std::string trim_dots_and_spaces(std::string s) {
  std::size_t a = 0, b = s.size();
  while (a < b && (s[a] == '.' || is_space(s[a]))) ++a;
  while (b > a && (s[b - 1] == '.' || is_space(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

bool plain_extension(const std::string& e) {
  return !e.empty() && e.size() <= 16 &&
         std::all_of(e.begin(), e.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Strict check for paths that go back to the page as JSON text: nlohmann's serialiser throws on
// malformed UTF-8 by default, and Linux file names may hold any bytes.
bool valid_utf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      n = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      n = 3, cp = c & 0x07;
    } else {
      return false;
    }
    // i + n is the index of the last continuation byte, so a sequence cut off by the end of the
    // string fails here, before the loop reads past it.
    if (i + n >= s.size()) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      const unsigned char t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (t & 0x3F);
    }
    // The smallest code point that needs n continuation bytes. Anything lower is an overlong form:
    // C0 AF decodes to 0x2F, below 0x80, and is refused, as are surrogates and values above
    // 0x10FFFF.
    const std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

}  // namespace

std::string bare_file_name(std::string_view proposed) {
  const std::size_t sep = proposed.find_last_of("/\\");
  const std::string_view last = sep == std::string_view::npos ? proposed : proposed.substr(sep + 1);
  std::string out;
  for (std::size_t i = 0; i < last.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(last[i]);
    if (c < 0x20 || c == 0x7f) continue;
    // In UTF-8 the C1 controls are C2 80 to C2 9F, and both bytes must go or a stray one would
    // break the text. C2 AB, the « sign, is outside the range and kept.
    if (c == 0xC2 && i + 1 < last.size() && static_cast<unsigned char>(last[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(last[i + 1]) <= 0x9f) {
      ++i;  // a C1 control character
      continue;
    }
    if (std::string_view("<>:\"|?*").find(static_cast<char>(c)) != std::string_view::npos) {
      out += '_';
    } else if (c == '.' && !out.empty() && out.back() == '.') {
      continue;
    } else {
      out += static_cast<char>(c);
    }
  }
  out = trim_dots_and_spaces(std::move(out));
  // Shortening takes from the head so that the extension survives: 200 characters plus ".xlsx"
  // become the first 145 plus ".xlsx", 150 in all. A tail too long to be an extension is cut like
  // the rest of the name.
  if (utf8_chars(out) > kMaxNameChars) {
    const std::size_t dot = out.rfind('.');
    std::string ext;
    if (dot != std::string::npos && dot > 0 && utf8_chars(std::string_view(out).substr(dot)) <= kMaxExtensionChars) {
      ext = out.substr(dot);
    }
    std::string head = first_chars(out, kMaxNameChars - utf8_chars(ext));
    while (!head.empty() && is_space(head.back())) head.pop_back();
    out = head + ext;
  }
  return out.empty() ? "file" : out;
}

namespace {

std::string ascii_lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The extension of a file name (after its last dot, the dot not first), or "".
std::string_view extension_of(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos || dot == 0 ? std::string_view() : name.substr(dot + 1);
}

}  // namespace

std::string with_saved_extension(const std::string& path, std::string_view proposed_name,
                                 const std::vector<SaveFilter>& filters) {
  std::vector<std::string> accepted;
  for (const SaveFilter& f : filters) {
    for (const std::string& e : f.extensions) accepted.push_back(ascii_lower(e));
  }
  const std::string proposed_ext = ascii_lower(extension_of(bare_file_name(proposed_name)));
  // Only when the filters name no extension does the proposed one set the rule; an unusable one
  // leaves the list empty and the path as it was.
  if (accepted.empty() && plain_extension(proposed_ext)) accepted.push_back(proposed_ext);
  if (accepted.empty()) return path;
  const std::size_t sep = path.rfind('/');
  const std::size_t start = sep == std::string::npos ? 0 : sep + 1;
  const std::string_view name = std::string_view(path).substr(start);
  if (name.empty()) return path;
  const std::string typed_ext = ascii_lower(extension_of(name));
  if (std::find(accepted.begin(), accepted.end(), typed_ext) != accepted.end()) return path;
  const bool proposed_accepted = std::find(accepted.begin(), accepted.end(), proposed_ext) != accepted.end();
  // Dropping trailing dots turns "/d/v1.5.." into "/d/v1.5.xlsx". The bound start + 1 keeps the
  // first character of the name, so the loop cannot reach the folder part.
  std::string out = path;
  while (out.size() > start + 1 && out.back() == '.') out.pop_back();
  // The proposed extension goes before the filters' order: with filters xlsx and csv, proposed
  // "a.csv" and typed "b", the result is "b.csv".
  return out + "." + (proposed_accepted ? proposed_ext : accepted.front());
}

// --- the scope ----------------------------------------------------------------------------------

void SaveScope::allow(const std::string& path) {
  // Duplicates are kept on purpose of counting: a path chosen twice may be written twice.
  std::lock_guard lock(mutex_);
  allowed_.push_back(path);
}

bool SaveScope::take(const std::string& path) {
  std::lock_guard lock(mutex_);
  // The comparison is byte for byte, without normalising, so the page must send back exactly the
  // path it was given.
  const auto it = std::find(allowed_.begin(), allowed_.end(), path);
  if (it == allowed_.end()) return false;
  allowed_.erase(it);
  return true;
}

// --- plugin:dialog|save -------------------------------------------------------------------------

struct DialogPlugin::Pending {
  // Borrowed, not owned: the window has to exist until this request has been answered.
  HostWindow* window;
  std::string proposed;
  std::vector<SaveFilter> filters;
  Responder responder;
};

DialogPlugin::DialogPlugin(std::shared_ptr<SaveScope> scope)
    : scope_(std::move(scope)), alive_(std::make_shared<bool>(true)) {}

// Dialog callbacks hold a weak reference to this flag and test it before using `this`, so an
// answer that comes after destruction does nothing.
DialogPlugin::~DialogPlugin() { *alive_ = false; }

bool DialogPlugin::handle(std::string_view command, PluginCall& call) {
  if (command != "save") return false;
  // The result is true although the call is refused: false would mean the responder is untouched,
  // and it has just been used.
  if (call.host.save_dialog() == nullptr) {
    call.responder.reject(not_supported_text(call.call.command));
    return true;
  }
  const std::string refusal = "неверные параметры окна сохранения: ";
  const json& args = call.call.args;
  json options = json::object();
  // find() on a JSON value that is not an object returns end(), so arguments of another shape
  // count as having no options. An explicit null also means absent, here and for the fields below.
  if (const auto it = args.find("options"); it != args.end() && !it->is_null()) {
    if (!it->is_object()) {
      call.responder.reject(refusal + "options должен быть объектом");
      return true;
    }
    options = *it;
  }
  std::string proposed;
  if (const auto it = options.find("defaultPath"); it != options.end() && !it->is_null()) {
    if (!it->is_string()) {
      call.responder.reject(refusal + "defaultPath должен быть текстом");
      return true;
    }
    proposed = it->get<std::string>();
  }
  std::vector<SaveFilter> filters;
  if (const auto it = options.find("filters"); it != options.end() && !it->is_null()) {
    if (!it->is_array()) {
      call.responder.reject(refusal + "filters должен быть списком");
      return true;
    }
    for (const json& f : *it) {
      // For a filter that is not an object both iterators are end(), and the short-circuit order
      // of the test below keeps them from being dereferenced. One bad filter refuses the whole
      // request.
      const auto name = f.is_object() ? f.find("name") : f.end();
      const auto exts = f.is_object() ? f.find("extensions") : f.end();
      if (!f.is_object() || name == f.end() || !name->is_string() || exts == f.end() || !exts->is_array()) {
        call.responder.reject(refusal + "фильтр должен иметь name и extensions");
        return true;
      }
      SaveFilter filter{name->get<std::string>(), {}};
      for (const json& e : *exts) {
        if (!e.is_string() || !plain_extension(e.get<std::string>())) {
          call.responder.reject(refusal + "расширение фильтра должно состоять из букв и цифр");
          return true;
        }
        filter.extensions.push_back(e.get<std::string>());
      }
      filters.push_back(std::move(filter));
    }
  }
  // The request now owns the responder; the one left in `call` is empty, ignores further answers
  // and reports itself answered. All validation therefore comes before this point.
  queue_.push_back(std::unique_ptr<Pending>(
      new Pending{&call.window, bare_file_name(proposed), std::move(filters), std::move(call.responder)}));
  // When a dialog is already open the request just waits; finish_front() starts it through
  // show_next().
  if (!open_) show_next(call.host);
  return true;
}

void DialogPlugin::show_next(HostServices& host) {
  if (queue_.empty()) {
    open_ = false;
    return;
  }
  // Set before asking, so that a save arriving while the dialog is up is queued and does not open
  // a second one.
  open_ = true;
  ask_front(host, queue_.front()->proposed);
}

// Shows the dialog of the request in front, proposing `shown_name`.
void DialogPlugin::ask_front(HostServices& host, const std::string& shown_name) {
  // Copies: a dialog that answers at once (a test's) removes the request before ask() returns.
  HostWindow& window = *queue_.front()->window;
  const std::string proposed = shown_name;
  const std::vector<SaveFilter> filters = queue_.front()->filters;
  std::weak_ptr<bool> alive = alive_;
  host.save_dialog()->ask(window, proposed, filters, [this, alive, &host](std::optional<std::string> path) {
    const auto still = alive.lock();
    if (!still || !*still || queue_.empty()) return;
    answer_front(host, std::move(path));
  });
}

// The dialog answered the request in front. A path that gains its extension and so names a file
// the dialog did not confirm replacing is asked about; declining shows the dialog again.
void DialogPlugin::answer_front(HostServices& host, std::optional<std::string> path) {
  // A cancelled dialog and a path that is not UTF-8 skip the extension rule; finish_front() tells
  // the two apart.
  if (!path || !valid_utf8(*path)) return finish_front(host, std::move(path));
  const Pending& front = *queue_.front();
  std::string final_path = with_saved_extension(*path, front.proposed, front.filters);
  std::error_code error;
  // symlink_status does not follow links, so a dangling link counts as taken. So does a path whose
  // state cannot be read, since only not_found means free; in doubt the person is asked.
  const bool taken = std::filesystem::symlink_status(final_path, error).type() != std::filesystem::file_type::not_found;
  // Typing "/d/a.xlsx" ends here, as the dialog has dealt with that name. Typing "/d/a" goes on to
  // the question only if "/d/a.xlsx" exists.
  if (final_path == *path || !taken) return finish_front(host, std::move(final_path));
  std::weak_ptr<bool> alive = alive_;
  host.save_dialog()->ask_replace(*front.window, final_path, [this, alive, &host, final_path](bool replace) {
    const auto still = alive.lock();
    if (!still || !*still || queue_.empty()) return;
    if (replace) return finish_front(host, final_path);
    // The request stays in front with its original proposal and filters; only the name shown
    // changes, to "a.xlsx" for "/d/a.xlsx".
    const std::size_t sep = final_path.rfind('/');
    ask_front(host, final_path.substr(sep == std::string::npos ? 0 : sep + 1));
  });
}

void DialogPlugin::finish_front(HostServices& host, std::optional<std::string> path) {
  // Taken out of the queue before answering, so the front is already the next request when
  // show_next() runs.
  std::unique_ptr<Pending> done = std::move(queue_.front());
  queue_.erase(queue_.begin());
  if (!path) {
    // Cancelling is a normal outcome, so it resolves with null instead of rejecting.
    done->responder.resolve(nullptr);
  } else if (!valid_utf8(*path)) {
    done->responder.reject("выбранный путь нельзя передать программе: в нём есть "
                           "байты не в UTF-8; выберите другое имя или папку");
  } else {
    // The permission must exist before the page learns the path, since its write_file may follow
    // at once.
    scope_->allow(*path);
    done->responder.resolve(*path);
  }
  // Kept last: a dialog that answers immediately re-enters these methods from here and changes the
  // queue.
  show_next(host);
}

// --- plugin:fs|write_file -----------------------------------------------------------------------

bool FsPlugin::handle(std::string_view command, PluginCall& call) {
  if (command != "write_file") return false;
  const Call& c = call.call;
  const std::string* raw_path = c.header("path");
  if (raw_path == nullptr || raw_path->empty()) {
    call.responder.reject("запись файла: не указан путь (заголовок path)");
    return true;
  }
  const auto path = percent_decode(*raw_path);
  // A NUL byte would end the path early in C file calls, so the file opened would differ from the
  // path checked against the scope.
  if (!path || path->empty() || path->find('\0') != std::string::npos) {
    call.responder.reject("запись файла: путь в заголовке path закодирован неверно");
    return true;
  }
  if (const std::string* raw_options = c.header("options"); raw_options != nullptr && !raw_options->empty()) {
    // With exceptions off, malformed JSON comes back as a discarded value, tested next.
    const json options = json::parse(*raw_options, nullptr, false);
    if (options.is_discarded() || !(options.is_object() || options.is_null())) {
      call.responder.reject("запись файла «" + *path + "»: параметры (заголовок options) должны быть объектом JSON");
      return true;
    }
    if (options.is_object()) {
      for (const char* key : {"baseDir", "append", "createNew"}) {
        const auto it = options.find(key);
        // Only null and false count as not set; 0 or an empty string is refused too, because JSON
        // values of different types are unequal.
        if (it != options.end() && !it->is_null() && *it != false) {
          call.responder.reject("запись файла «" + *path + "»: параметр " + key + " не поддерживается");
          return true;
        }
      }
      if (const auto it = options.find("create"); it != options.end() && *it == false) {
        call.responder.reject("запись файла «" + *path + "»: параметр create не поддерживается");
        return true;
      }
    }
  }
  if (!c.body) {
    call.responder.reject("запись файла «" + *path + "»: нет содержимого (тела вызова)");
    return true;
  }
  // The last check, because it uses the permission up: a malformed call leaves it for a corrected
  // one, while a write that fails later needs a new choice in the dialog.
  if (!scope_->take(*path)) {
    call.responder.reject("запись в «" + *path + "» не разрешена: файл не был выбран в окне сохранения");
    return true;
  }
  auto body = std::make_shared<std::vector<unsigned char>>(std::move(*call.call.body));
  // Moving from an optional leaves it engaged, so it is reset to show that the body is gone.
  call.call.body.reset();
  // The job owns its path, body and responder and keeps no reference to `call`. The shared_ptr
  // makes the lambda copyable although Responder is move-only; if the job is dropped unrun, the
  // responder's destructor still rejects.
  call.host.run_on_worker([path = *path, body, responder = std::make_shared<Responder>(std::move(call.responder))]() mutable {
    if (auto error = write_file_atomically(path, *body)) {
      responder->reject(*error);
    } else {
      // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
      responder->resolve(path.substr(path.rfind('/') + 1));
    }
  });
  return true;
}

}  // namespace zarn
