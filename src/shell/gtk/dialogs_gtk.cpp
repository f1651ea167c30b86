/*
 * Shows GTK's file choosers and message boxes for the shell and blocks the caller until the user
 * has answered. Each dialog follows the same path: find the window to sit over, build the dialog,
 * set filters and starting place, run it, copy the answer out, release the dialog and hand the
 * focus back. Cancelling is an ordinary result, not an error: an empty list, an empty optional or
 * false. GTK must have been initialized before a dialog is asked for.
 */
#include <gtk/gtk.h>

#include "shell/gtk/system_services_gtk.hpp"

namespace korvel::shell::gtk {

namespace {

// The dialog belongs to the window the user is working in.
GtkWindow* active_window() {
  // The active window wins wherever it stands in the list. Otherwise the first visible window that
  // is not itself a dialog over another is taken, and null comes back if there is none.
  GList* windows = gtk_window_list_toplevels();
  GtkWindow* active = nullptr;
  for (GList* item = windows; item; item = item->next) {
    GtkWindow* window = GTK_WINDOW(item->data);
    if (gtk_window_is_active(window)) active = window;
    else if (!active && gtk_widget_get_visible(GTK_WIDGET(window)) && gtk_window_get_transient_for(window) == nullptr)
      active = window;
  }
  // Frees the list only; the windows in it are not owned here.
  g_list_free(windows);
  return active;
}

// The window the dialog was over gets the keys back: without a window manager to
// hand the focus back, and with some that do not, the author's next keys went nowhere.
void give_focus_back(GtkWindow* window) {
  if (!window) return;
  gtk_window_present(window);
  if (GtkWidget* content = gtk_bin_get_child(GTK_BIN(window))) gtk_widget_grab_focus(content);
}

void add_filters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters) {
  for (const FileFilter& wanted : filters) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, wanted.name.c_str());
    for (const std::string& extension : wanted.extensions) {
      // "png" becomes "*.png", while "*" stays as it is, because "*.*" would leave out names
      // without a dot.
      gtk_file_filter_add_pattern(filter, extension == "*" ? "*" : ("*." + extension).c_str());
    }
    gtk_file_chooser_add_filter(chooser, filter);  // takes the floating reference
  }
}

// When saving, a path that does not exist yet is normal, so only opening falls back to the home
// folder for it. Saving to "/a/b.txt" starts in "/a" with "b.txt" filled in; a bare "b.txt" sets
// the name alone.
void start_at(GtkFileChooser* chooser, const std::optional<std::string>& default_path, bool saving) {
  // Without a place to start (or one that is gone), the home folder rather than the
  // process's working folder.
  std::error_code missing;
  if (!default_path || default_path->empty() || (!saving && !std::filesystem::exists(*default_path, missing))) {
    gtk_file_chooser_set_current_folder(chooser, g_get_home_dir());
    return;
  }
  const std::filesystem::path path(*default_path);
  if (std::filesystem::is_directory(path)) {
    gtk_file_chooser_set_current_folder(chooser, path.c_str());
  } else if (saving) {
    if (path.has_parent_path()) gtk_file_chooser_set_current_folder(chooser, path.parent_path().c_str());
    gtk_file_chooser_set_current_name(chooser, path.filename().c_str());
  } else {
    gtk_file_chooser_set_filename(chooser, path.c_str());
  }
}

// Gives an empty path when the file has no local one, which callers skip. The caller keeps its
// reference to `file`.
std::filesystem::path path_of(GFile* file) {
  gchar* path = g_file_get_path(file);
  std::filesystem::path result = path ? path : "";
  g_free(path);
  return result;
}

class GtkDialogProvider final : public DialogProvider {
 public:
  std::vector<std::filesystem::path> pick_open(const OpenDialogOptions& options) override {
    // Looked up before the dialog exists, so the dialog cannot be taken for its own parent.
    GtkWindow* parent = active_window();
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
        options.title ? options.title->c_str() : (options.directory ? "Open Folder" : "Open File"), parent,
        options.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN,
        options.accept_label ? options.accept_label->c_str() : nullptr, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_select_multiple(chooser, options.multiple);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    add_filters(chooser, options.filters);
    start_at(chooser, options.default_path, false);
    std::vector<std::filesystem::path> picked;
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
      GSList* files = gtk_file_chooser_get_files(chooser);
      for (GSList* item = files; item; item = item->next) {
        auto path = path_of(G_FILE(item->data));
        if (!path.empty()) picked.push_back(std::move(path));
      }
      // Both the list and a reference to each file belong to the caller.
      g_slist_free_full(files, g_object_unref);
    }
    // A native chooser is a plain object and not a widget, so it is released rather than
    // destroyed.
    g_object_unref(dialog);
    give_focus_back(parent);
    return picked;
  }

  std::optional<std::filesystem::path> pick_save(const SaveDialogOptions& options) override {
    GtkWindow* parent = active_window();
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
        options.title ? options.title->c_str() : "Save File", parent, GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    // GTK asks before an existing file is chosen, so a returned path may be one that the user
    // agreed to replace.
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    add_filters(chooser, options.filters);
    start_at(chooser, options.default_path, true);
    std::optional<std::filesystem::path> chosen;
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
      GFile* file = gtk_file_chooser_get_file(chooser);
      if (file) {
        auto path = path_of(file);
        if (!path.empty()) chosen = std::move(path);
        g_object_unref(file);
      }
    }
    g_object_unref(dialog);
    give_focus_back(parent);
    return chosen;
  }

  bool show_message(const MessageDialogOptions& options) override {
    const GtkMessageType type = options.kind == MessageKind::error     ? GTK_MESSAGE_ERROR
                                : options.kind == MessageKind::warning ? GTK_MESSAGE_WARNING
                                                                       : GTK_MESSAGE_INFO;
    GtkWindow* parent = active_window();
    // The message goes in as an argument to "%s", so a percent sign in it is shown and not read as
    // a format.
    GtkWidget* dialog =
        gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, type, GTK_BUTTONS_NONE, "%s", options.message.c_str());
    if (options.title) gtk_window_set_title(GTK_WINDOW(dialog), options.title->c_str());
    if (options.cancel_label)
      gtk_dialog_add_button(GTK_DIALOG(dialog), options.cancel_label->c_str(), GTK_RESPONSE_CANCEL);
    gtk_dialog_add_button(GTK_DIALOG(dialog), options.ok_label ? options.ok_label->c_str() : "OK", GTK_RESPONSE_OK);
    // Only the OK button counts as yes. Escape or closing the window gives another response, and
    // so false, even when there is no cancel button.
    const bool confirmed = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK;
    gtk_widget_destroy(dialog);
    give_focus_back(parent);
    return confirmed;
  }
};

}  // namespace

// Unlike gtk_init, this returns false when there is no display instead of ending the process.
bool open_display() { return gtk_init_check(nullptr, nullptr); }

// GLib owns the returned string, so it is copied into the path and not freed.
std::filesystem::path user_config_folder() { return g_get_user_config_dir(); }

std::shared_ptr<DialogProvider> make_dialog_provider() { return std::make_shared<GtkDialogProvider>(); }

}  // namespace korvel::shell::gtk
