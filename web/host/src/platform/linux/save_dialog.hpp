// The system save dialog of the Linux layer: GTK's native file chooser (the desktop portal's
// dialog where one runs, GTK's own otherwise).
//
// Decisions:
// - Modal on the main window and transient for it, so it stays above the program and the
//   program's window takes no input meanwhile; shown with gtk_native_dialog_show and answered
//   from its "response" signal, never with gtk_native_dialog_run (a nested main loop would run
//   the page's calls inside the dialog's call).
// - Overwrite confirmation is on: choosing an existing file asks before it is replaced.
// - Each filter lists its extensions as case-insensitive patterns ("*.[xX][lL][sS][xX]"): a
//   workbook named "ОТЧЁТ.XLSX" is still shown.
// - The proposed name is the bare name the plugin computed. The dialog opens in the folder of the
//   last file saved in this run, else the person's Documents folder, else the home folder: GTK's
//   own default is the program's working folder, which for a program started from a menu can be
//   anything (the install folder, "/").
// - When the window closes with a dialog open, the dialog is destroyed and its answer dropped
//   (the call then rejects as unanswered).
// - Test builds can answer the dialog instead of a person (the test hooks): it is built and shown
//   as always, its settings are reported, and then it is closed with the prepared answer.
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

  struct Open;

 private:
  static void on_response(GtkNativeDialog* dialog, gint response, Open* open);

  GtkWindow* parent_;
  std::vector<std::unique_ptr<Open>> open_;
  std::string last_folder_;
};

}  // namespace zarn::platform_linux
