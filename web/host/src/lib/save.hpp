// Saving an export: the dialog plugin's "save" (the system save dialog) and the file-system
// plugin's "write_file" (the bytes to the chosen path).
//
// Calls, as the interface makes them:
//   plugin:dialog|save  {options: {defaultPath: "отчёт.xlsx",
//                                  filters: [{name: "Книга Excel", extensions: ["xlsx"]}]}}
//     -> the chosen path (text), or null when the person closed the dialog
//   plugin:fs|write_file  {} with the file's bytes as the raw body, the header `path` (the target
//                         path, URI-encoded) and optionally `options` (JSON)
//     -> null once the file is written; rejects with a text naming the file and the system's error
//
// Decisions:
// - Writes are scoped: write_file writes only to a path the save dialog returned in this run, and
//   only once per time it was returned (SaveScope). A page that could name any path could
//   overwrite the person's start-up files; the person's own choice in the dialog is the only
//   permission. A refused path is named in the refusal.
// - The proposed name is reduced to a bare name (bare_file_name, the same rules as the interface's
//   own): the server names the file, and a name with folders in it must not choose the folder.
// - The dialog is asynchronous (the window keeps painting, the page keeps running) and only one is
//   open at a time: a second save waits and opens when the first has closed, in the order asked.
// - Filters come from the call, but extensions must be plain letters and digits: they become
//   patterns of the dialog, and "*" or "[" would widen them.
// - write_file options that would change what is written (baseDir, append, create: false,
//   createNew) are refused with words rather than ignored: ignoring "append" would destroy what the
//   caller meant to keep.
// - The write runs on a worker: a 20 MB workbook on a network folder must not freeze the window.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plugin.hpp"

namespace zarn {

// The bare file name of a proposed name: the part after the last / or \, without control
// characters, with <>:"|?* turned into _, runs of dots made one, spaces and dots trimmed from both
// ends, at most 150 characters (a short extension kept); "file" when nothing is left.
std::string bare_file_name(std::string_view proposed);

// The paths the save dialog returned in this run, each good for one write.
class SaveScope {
 public:
  void allow(const std::string& path);
  // True, and the permission used up, when the dialog returned `path` and it was not written yet.
  bool take(const std::string& path);

 private:
  std::mutex mutex_;
  std::vector<std::string> allowed_;
};

class DialogPlugin final : public Plugin {
 public:
  explicit DialogPlugin(std::shared_ptr<SaveScope> scope);
  ~DialogPlugin() override;
  std::string_view name() const override { return "dialog"; }
  bool handle(std::string_view command, PluginCall& call) override;

 private:
  struct Pending;
  void show_next(HostServices& host);

  std::shared_ptr<SaveScope> scope_;
  std::vector<std::unique_ptr<Pending>> queue_;  // the first is the one on screen when open_
  bool open_ = false;
  std::shared_ptr<bool> alive_;
};

class FsPlugin final : public Plugin {
 public:
  explicit FsPlugin(std::shared_ptr<SaveScope> scope) : scope_(std::move(scope)) {}
  std::string_view name() const override { return "fs"; }
  bool handle(std::string_view command, PluginCall& call) override;

 private:
  std::shared_ptr<SaveScope> scope_;
};

}  // namespace zarn
