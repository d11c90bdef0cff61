// GTK save dialog (see save_dialog.hpp for the decisions).
#include "save_dialog.hpp"

#include <algorithm>
#include <cctype>

#include "boundary.hpp"
#include "test_hooks.hpp"

namespace zarn::platform_linux {

// State of one save dialog from ask to its answer. The unique_ptr in open_ owns it, while the
// "response" handler holds its raw address; that address stays valid when the vector grows,
// because only the pointers move.
struct GtkSaveDialog::Open {
  GtkSaveDialog* owner;
  GtkFileChooserNative* dialog;
  std::function<void(std::optional<std::string>)> done;
  // Zero until g_signal_connect returns the id; needed to disconnect before the record is freed.
  gulong handler = 0;
};

// The same arrangement for a replace question, kept in questions_. Its dialog is a toplevel
// widget, so it is ended with gtk_widget_destroy and not with an unref.
struct GtkSaveDialog::Question {
  GtkSaveDialog* owner;
  GtkWidget* dialog;
  std::function<void(bool)> done;
  gulong handler = 0;
};

namespace {

// Builds a glob that matches an extension in either case, since GTK 3 filter patterns are
// case-sensitive: "mp3" becomes "*.[mM][pP]3". The extension comes without its dot, which is added
// here.
std::string case_free_pattern(const std::string& extension) {
  std::string p = "*.";
  for (char c : extension) {
    // The cast to unsigned char matters: tolower and toupper are undefined for negative values,
    // which bytes of non-ASCII text can be.
    const char lo = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (lo == up) {
      p += c;
    } else {
      p += std::string("[") + lo + up + "]";
    }
  }
  return p;
}

}  // namespace

GtkSaveDialog::GtkSaveDialog(GtkWindow* parent) : parent_(parent) {}

// Handlers are disconnected first, so destroying a dialog cannot send a response to a record about
// to be freed. Callbacks still waiting are dropped here without being called.
GtkSaveDialog::~GtkSaveDialog() {
  for (auto& o : open_) {
    g_signal_handler_disconnect(o->dialog, o->handler);
    gtk_native_dialog_destroy(GTK_NATIVE_DIALOG(o->dialog));
    // Destroying a native dialog does not release the reference gtk_file_chooser_native_new gave,
    // so it is dropped separately.
    g_object_unref(o->dialog);
  }
  for (auto& q : questions_) {
    g_signal_handler_disconnect(q->dialog, q->handler);
    gtk_widget_destroy(q->dialog);
  }
}

// Returns as soon as the dialog is shown; the result reaches `done` later, from on_response on the
// GTK main loop.
void GtkSaveDialog::ask(HostWindow&, std::string_view proposed_name, const std::vector<SaveFilter>& filters,
                        std::function<void(std::optional<std::string> path)> done) {
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new("Сохранить как", parent_, GTK_FILE_CHOOSER_ACTION_SAVE,
                                                             "_Сохранить", "_Отмена");
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  for (const SaveFilter& f : filters) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, f.name.c_str());
    for (const std::string& e : f.extensions) gtk_file_filter_add_pattern(filter, case_free_pattern(e).c_str());
    gtk_file_chooser_add_filter(chooser, filter);  // takes the floating reference
  }
  // Starts in the folder of the last accepted path, else in the documents folder if it exists on
  // disk, else in the home folder.
  std::string folder = last_folder_;
  if (folder.empty()) {
    const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
    folder = documents != nullptr && g_file_test(documents, G_FILE_TEST_IS_DIR) ? documents : g_get_home_dir();
  }
  gtk_file_chooser_set_current_folder(chooser, folder.c_str());
  // A string_view need not end in a zero byte, so GTK gets a terminated copy.
  const std::string name(proposed_name);
  gtk_file_chooser_set_current_name(chooser, name.c_str());

  auto open = std::make_unique<Open>(Open{this, dialog, std::move(done)});
  Open* raw = open.get();
  open->handler = g_signal_connect(
      dialog, "response", G_CALLBACK(+[](GtkNativeDialog* d, gint response, gpointer data) {
        at_c_boundary("ответе диалога сохранения", [&] { on_response(d, response, static_cast<Open*>(data)); });
      }),
      raw);
  // Stored before the dialog is shown, because on_response drops an answer whose record is not in
  // open_.
  open_.push_back(std::move(open));
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
  hooks::save_dialog_shown(dialog, parent_);
}

// The person answered the dialog. A failure here is logged at the boundary; the call's responder,
// held by `done`, then answers with its unanswered text as it goes.
void GtkSaveDialog::on_response(GtkNativeDialog* d, gint response, Open* o) {
  // Stays empty on cancel or close, and also when the chooser accepts but has no file name to
  // give; `done` then receives nullopt.
  std::optional<std::string> path;
  if (response == GTK_RESPONSE_ACCEPT) {
    if (auto answered = hooks::chosen_path(GTK_FILE_CHOOSER_NATIVE(d))) {
      path = *answered;
    } else if (gchar* chosen = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(d))) {
      path = chosen;
      g_free(chosen);
    }
  }
  GtkSaveDialog* owner = o->owner;
  if (path) {
    // Only an accepted path moves the remembered folder: "/home/u/a.txt" leaves "/home/u" for the
    // next ask.
    gchar* folder = g_path_get_dirname(path->c_str());
    owner->last_folder_ = folder;
    g_free(folder);
  }
  auto it = std::find_if(owner->open_.begin(), owner->open_.end(), [o](const auto& p) { return p.get() == o; });
  if (it == owner->open_.end()) return;
  // Takes ownership before the erase, so the record that `o` points to lives until this function
  // returns.
  std::unique_ptr<Open> keep = std::move(*it);
  owner->open_.erase(it);
  g_signal_handler_disconnect(keep->dialog, keep->handler);
  auto answer = std::move(keep->done);
  // Released after this signal returns: the dialog is still in its own emission.
  g_idle_add(+[](gpointer dialog) noexcept -> gboolean {
    g_object_unref(dialog);
    return G_SOURCE_REMOVE;
  }, keep->dialog);
  // Called last, when the record is out of the list and the owner is no longer touched, so the
  // callback may itself open another dialog.
  answer(std::move(path));
}

// Shows the file name and only the last part of its folder: "/home/u/Docs/a.txt" gives "a.txt" and
// "Docs". Like ask, it returns at once and answers through `done`.
void GtkSaveDialog::ask_replace(HostWindow&, const std::string& path, std::function<void(bool)> done) {
  gchar* name = g_path_get_basename(path.c_str());
  gchar* folder_path = g_path_get_dirname(path.c_str());
  gchar* folder = g_path_get_basename(folder_path);
  GtkWidget* dialog = gtk_message_dialog_new(parent_, GTK_DIALOG_MODAL,
                                             GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, "Файл «%s» уже существует. Заменить его?",
                                             name);
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog),
                                           "Файл уже есть в папке «%s». При замене его содержимое будет перезаписано.",
                                           folder);
  // The message dialog has formatted its own copies of the text by now, so the GLib strings can
  // go.
  g_free(name);
  g_free(folder);
  g_free(folder_path);
  gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Отмена", GTK_RESPONSE_CANCEL, "_Заменить", GTK_RESPONSE_ACCEPT, nullptr);
  // Cancel is the default, so a stray Enter does not overwrite the file.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
  auto question = std::make_unique<Question>(Question{this, dialog, std::move(done)});
  Question* raw = question.get();
  question->handler = g_signal_connect(
      dialog, "response", G_CALLBACK(+[](GtkDialog* d, gint response, gpointer data) {
        at_c_boundary("ответе на вопрос о замене файла", [&] { on_question(d, response, static_cast<Question*>(data)); });
      }),
      raw);
  questions_.push_back(std::move(question));
  gtk_widget_show(dialog);
  hooks::replace_question_shown(GTK_MESSAGE_DIALOG(dialog), parent_);
}

// Follows the same order as on_response: unlist, disconnect, defer the destroy, answer last.
void GtkSaveDialog::on_question(GtkDialog*, gint response, Question* q) {
  GtkSaveDialog* owner = q->owner;
  auto it = std::find_if(owner->questions_.begin(), owner->questions_.end(), [q](const auto& p) { return p.get() == q; });
  if (it == owner->questions_.end()) return;
  std::unique_ptr<Question> keep = std::move(*it);
  owner->questions_.erase(it);
  g_signal_handler_disconnect(keep->dialog, keep->handler);
  auto answer = std::move(keep->done);
  // Destroyed after this signal returns: the dialog is still in its own emission.
  g_idle_add(+[](gpointer dialog) noexcept -> gboolean {
    gtk_widget_destroy(GTK_WIDGET(dialog));
    return G_SOURCE_REMOVE;
  }, keep->dialog);
  // Only the replace button gives true; cancel, Escape and closing the window all count as a
  // refusal.
  answer(response == GTK_RESPONSE_ACCEPT);
}

}  // namespace zarn::platform_linux
