// The system save dialog of the Linux layer: GTK's native file chooser (the desktop portal's
// dialog where one runs, GTK's own otherwise).
//
// Decisions:
// - Modal and transient for the main window; shown with gtk_native_dialog_show and answered from
//   "response", never gtk_native_dialog_run, whose nested loop would run page calls inside it.
// - Overwrite confirmation is on. A name that gains its extension after the dialog (save.hpp)
//   and so names a file the dialog did not ask about gets the same question from here: a GTK
//   message dialog, modal over the main window, answered from "response" as the chooser is.
// - Filters use case-insensitive patterns ("*.[xX][lL][sS][xX]"), so "ОТЧЁТ.XLSX" still shows.
// - The proposed name is the plugin's bare name; the folder is the last one saved to in this run,
//   else Documents, else home, since GTK's default is the working folder (anything, even "/").
// - A window closing with a dialog or a question open destroys it and drops its answer (the call
//   rejects).
// - Test builds answer the dialog instead of a person: built and shown as always, its settings
//   reported, then closed with the prepared answer.
#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <vector>

#include "platform.hpp"

namespace zarn::platform_linux {

class GtkSaveDialog final : public SaveDialog {
 public:
  explicit GtkSaveDialog(GtkWindow* parent);
  ~GtkSaveDialog() override;
  void ask(HostWindow& window, std::string_view proposed_name, const std::vector<SaveFilter>& filters,
           std::function<void(std::optional<std::string> path)> done) override;
  void ask_replace(HostWindow& window, const std::string& path, std::function<void(bool replace)> done) override;

  struct Open;
  struct Question;

 private:
  static void on_response(GtkNativeDialog* dialog, gint response, Open* open);
  static void on_question(GtkDialog* dialog, gint response, Question* question);

  GtkWindow* parent_;
  std::vector<std::unique_ptr<Open>> open_;
  std::vector<std::unique_ptr<Question>> questions_;
  std::string last_folder_;
};

}  // namespace zarn::platform_linux
