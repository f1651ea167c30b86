/*
 * Sends each download of a web context through a save dialog. When a download starts, its
 * destination and failure handlers are connected; the destination handler claims the signal and
 * posts the dialog to an idle callback, which sets the chosen path or cancels. The handlers borrow
 * one heap record that the context's signal connection owns.
 */
#include "shell/gtk/downloads_gtk.hpp"

#include <iostream>
#include <string>

#include "shell/gtk/gtk_shell.hpp"

namespace korvel::shell::gtk {

namespace {

struct Downloads {
  std::shared_ptr<DialogProvider> dialogs;
};

std::string download_folder() {
  // Null when no download directory is configured; the home directory then stands in.
  const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  return folder ? folder : g_get_home_dir();
}

gboolean on_decide_destination(WebKitDownload* download, gchar* suggested_name, gpointer data) {
  auto* downloads = static_cast<Downloads*>(data);
  // Copied because the posted callback outlives the signal's string.
  const std::string suggested = suggested_name && *suggested_name ? suggested_name : "download";
  // Asked from the signal, the dialog would run a nested loop inside WebKit's
  // dispatch; the download waits for the answer instead.
  g_object_ref(download);
  // The callback holds its own share of the dialogs, so it does not need the record behind data to
  // survive until it runs.
  post_later([download, suggested, dialogs = downloads->dialogs] {
    SaveDialogOptions options;
    options.default_path = (std::filesystem::path(download_folder()) / suggested).string();
    if (auto chosen = dialogs->pick_save(options)) {
      gchar* uri = g_filename_to_uri(chosen->c_str(), nullptr, nullptr);
      // The user has confirmed replacing an existing file in the dialog.
      webkit_download_set_allow_overwrite(download, TRUE);
      webkit_download_set_destination(download, uri ? uri : chosen->c_str());
      g_free(uri);
    } else {
      webkit_download_cancel(download);
    }
    g_object_unref(download);
  });
  // TRUE keeps WebKit's default handler from choosing a destination meanwhile.
  return TRUE;
}

void on_failed(WebKitDownload* download, GError* error, gpointer) {
  // A dismissed dialog cancels the download and ends up here, which is no failure to log.
  if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER)) return;
  WebKitURIRequest* request = webkit_download_get_request(download);
  std::cerr << "downloads: " << (request ? webkit_uri_request_get_uri(request) : "?")
            << " failed: " << (error ? error->message : "?") << "\n";
}

void on_started(WebKitWebContext*, WebKitDownload* download, gpointer data) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), data);
  g_signal_connect(download, "failed", G_CALLBACK(on_failed), nullptr);
}

}  // namespace

void install_downloads(WebKitWebContext* context, std::shared_ptr<DialogProvider> dialogs) {
  // The closure's destroy notifier frees the record once the handler is disconnected or the
  // context is finalized.
  g_signal_connect_data(context, "download-started", G_CALLBACK(on_started), new Downloads{std::move(dialogs)},
                        [](gpointer data, GClosure*) { delete static_cast<Downloads*>(data); }, GConnectFlags{});
}

}  // namespace korvel::shell::gtk
