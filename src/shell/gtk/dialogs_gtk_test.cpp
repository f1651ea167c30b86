// The system dialogs under the test's display, answered by a timer that plays the
// user: it finds the dialog among the toplevel windows and responds to it.
#include <gtk/gtk.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "shell/gtk/system_services_gtk.hpp"

namespace korvel::shell::gtk {
namespace {

namespace fs = std::filesystem;

// Calls act on the first visible dialog of type `type` once it shows up, and again
// while it stays open: a file chooser ignores a response until its folder has loaded.
void answer_when_shown(GType type, std::function<void(GtkDialog*)> act) {
  struct Pending {
    GType type;
    std::function<void(GtkDialog*)> act;
    int ticks = 0;
    gpointer dialog = nullptr;  // the one dialog this answer is for; cleared when it goes
    bool answered = false;
  };
  g_timeout_add_full(
      G_PRIORITY_DEFAULT, 100,
      [](gpointer data) -> gboolean {
        auto* pending = static_cast<Pending*>(data);
        if (!pending->answered) {
          GList* windows = gtk_window_list_toplevels();
          for (GList* item = windows; item; item = item->next)
            if (G_TYPE_CHECK_INSTANCE_TYPE(item->data, pending->type) && gtk_widget_get_visible(GTK_WIDGET(item->data)))
              pending->dialog = item->data;
          g_list_free(windows);
          if (pending->dialog) {
            pending->answered = true;
            g_object_add_weak_pointer(G_OBJECT(pending->dialog), &pending->dialog);
          }
        }
        if (pending->answered && !pending->dialog) return G_SOURCE_REMOVE;
        if (pending->dialog) pending->act(GTK_DIALOG(pending->dialog));
        if (++pending->ticks < 400) return G_SOURCE_CONTINUE;
        ADD_FAILURE() << "the dialog did not close";
        return G_SOURCE_REMOVE;
      },
      new Pending{type, std::move(act)},
      [](gpointer data) {
        auto* pending = static_cast<Pending*>(data);
        if (pending->dialog) g_object_remove_weak_pointer(G_OBJECT(pending->dialog), &pending->dialog);
        delete pending;
      });
}

class SystemDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    // Without a portal GTK shows its own chooser, which the timer can answer.
    g_setenv("GTK_USE_PORTAL", "0", TRUE);
    work_ = fs::temp_directory_path() / ("korvel-dialogs-test-" + std::to_string(getpid()));
    fs::remove_all(work_);
    fs::create_directories(work_);
  }
  void TearDown() override { fs::remove_all(work_); }
  fs::path work_;
};

TEST_F(SystemDialogs, MessageAnswersWhetherTheUserConfirmed) {
  auto dialogs = make_dialog_provider();
  answer_when_shown(GTK_TYPE_MESSAGE_DIALOG, [](GtkDialog* d) { gtk_dialog_response(d, GTK_RESPONSE_OK); });
  EXPECT_TRUE(dialogs->show_message({.message = "Saved", .title = "Korvel"}));
  answer_when_shown(GTK_TYPE_MESSAGE_DIALOG, [](GtkDialog* d) { gtk_dialog_response(d, GTK_RESPONSE_CANCEL); });
  EXPECT_FALSE(dialogs->show_message({.message = "Delete?", .kind = MessageKind::warning, .cancel_label = "Keep"}));
}

TEST_F(SystemDialogs, OpenAnswersThePickedFileOrNothing) {
  const fs::path file = work_ / "story.kvcp";
  std::ofstream(file) << "{}";
  auto dialogs = make_dialog_provider();
  answer_when_shown(GTK_TYPE_FILE_CHOOSER_DIALOG, [file](GtkDialog* d) {
    gtk_file_chooser_select_filename(GTK_FILE_CHOOSER(d), file.c_str());
    gtk_dialog_response(d, GTK_RESPONSE_ACCEPT);
  });
  EXPECT_EQ(dialogs->pick_open({.default_path = work_.string()}), (std::vector<fs::path>{file}));

  answer_when_shown(GTK_TYPE_FILE_CHOOSER_DIALOG, [](GtkDialog* d) { gtk_dialog_response(d, GTK_RESPONSE_CANCEL); });
  EXPECT_TRUE(dialogs->pick_open({.directory = true}).empty());
}

TEST_F(SystemDialogs, SaveAnswersTheChosenPath) {
  auto dialogs = make_dialog_provider();
  answer_when_shown(GTK_TYPE_FILE_CHOOSER_DIALOG, [](GtkDialog* d) { gtk_dialog_response(d, GTK_RESPONSE_ACCEPT); });
  // The suggested name in the suggested folder is what the user accepts unchanged.
  EXPECT_EQ(dialogs->pick_save({.default_path = (work_ / "game.zip").string()}), work_ / "game.zip");
}

}  // namespace
}  // namespace korvel::shell::gtk
