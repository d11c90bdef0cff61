// Saving an export: the dialog plugin's "save" (the system save dialog, answering the chosen path
// or null) and the file-system plugin's "write_file" (the raw body to that path, header `path`,
// answering the file's base name); the calls are listed in the host's README.
//
// Decisions:
// - write_file writes only to a path the dialog returned in this run, once per return (SaveScope),
//   since a page naming any path could overwrite start-up files; a refused path is named.
// - The proposed name is reduced to a bare name (bare_file_name, the interface's rules), so a
//   server-given name cannot choose the folder.
// - The dialog is asynchronous and one at a time: a second save opens after the first, in order.
// - A name typed without the workbook's extension still saves a workbook: «мои люди» was written
//   as a file without ".xlsx", and «Сотрудники на 18.12.2026» has the "extension" "2026"; so a
//   name whose extension none of the filters accepts gets the proposed name's added
//   (with_saved_extension). The dialog confirmed replacing only the name as typed, so when the
//   final name is taken the person is asked again, and declining returns to the dialog.
// - write_file answers the base name it wrote, so the page names the file the person chose.
// - Extensions must be letters and digits, since "*" or "[" would widen the dialog's patterns.
// - Options that change what is written (baseDir, append, create: false, createNew) are refused
//   in words, since ignoring "append" would destroy what the caller meant to keep.
// - The write runs on a worker, so a 20 MB workbook on a network folder never freezes the window.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform.hpp"
#include "plugin.hpp"

namespace zarn {

// The bare file name of a proposed name: the part after the last / or \, without control
// characters, with <>:"|?* turned into _, runs of dots made one, spaces and dots trimmed from both
// ends, at most 150 characters (a short extension kept); "file" when nothing is left.
std::string bare_file_name(std::string_view proposed);

// The path to write for the one the dialog returned: unchanged when its file name ends in an
// extension the filters accept (in any case); else with the proposed name's extension added (the
// filters' first when the proposed name has none of theirs), trailing dots dropped first. Without
// filters the proposed name's extension is the one accepted; with neither, the path is unchanged.
std::string with_saved_extension(const std::string& path, std::string_view proposed_name,
                                 const std::vector<SaveFilter>& filters);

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
  void ask_front(HostServices& host, const std::string& shown_name);
  void answer_front(HostServices& host, std::optional<std::string> path);
  void finish_front(HostServices& host, std::optional<std::string> path);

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
