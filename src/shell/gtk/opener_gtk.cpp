/*
 * Hands web addresses to the desktop's default handler and shows files in the file manager,
 * blocking the caller until the system has answered. Both routes report failure as text instead of
 * throwing. Revealing a file first asks the file manager over the session bus and, if that yields
 * no answer, goes through the same launch helper that opens addresses.
 */
#include <gio/gio.h>

#include <string>

#include "shell/gtk/system_services_gtk.hpp"

namespace korvel::shell::gtk {

namespace {

std::expected<void, std::string> launch(const char* uri) {
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri(uri, nullptr, &error)) return {};
  // Copy the message out before g_clear_error frees the GError that holds it.
  std::string text = error ? error->message : "no handler";
  g_clear_error(&error);
  return std::unexpected(text);
}

class GioOpener final : public Opener {
 public:
  // A string_view need not end in NUL; the temporary string adds it and lives until launch
  // returns.
  std::expected<void, std::string> open_url(std::string_view url) override { return launch(std::string(url).c_str()); }

  std::expected<void, std::string> reveal_item_in_dir(const std::filesystem::path& path) override {
    GFile* file = g_file_new_for_path(path.c_str());
    gchar* uri = g_file_get_uri(file);
    g_object_unref(file);
    // The file manager's own interface selects the item; without one, open its folder.
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    bool shown = false;
    if (bus) {
      const gchar* uris[] = {uri, nullptr};
      // "^as" reads the NULL-terminated array as a string list, and "s" is the startup ID. The
      // call waits at most 5000 ms before the fallback takes over.
      GVariant* answer = g_dbus_connection_call_sync(
          bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1",
          "ShowItems", g_variant_new("(^ass)", uris, ""), nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
      if (answer) {
        shown = true;
        g_variant_unref(answer);
      }
      g_object_unref(bus);
    }
    g_clear_error(&error);
    g_free(uri);
    if (shown) return {};
    GFile* folder = g_file_new_for_path(path.parent_path().c_str());
    gchar* folder_uri = g_file_get_uri(folder);
    g_object_unref(folder);
    auto opened = launch(folder_uri);
    g_free(folder_uri);
    return opened;
  }
};

}  // namespace

std::shared_ptr<Opener> make_opener() { return std::make_shared<GioOpener>(); }

}  // namespace korvel::shell::gtk
