// The command bridge end to end: real web views on fixture pages served from an
// embedded table, the real router and permission check, a recording opener.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <thread>
#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "shell/gtk/bridge_gtk.hpp"
#include "shell/gtk/testing/fixture_assets.hpp"
#include "shell/gtk/testing/page_runner.hpp"
#include "shell/gtk/testing/shell_fixture.hpp"
#include "shell/gtk/gtk_shell.hpp"
#include "shell/scope.hpp"
#include "shell/services/fs_service.hpp"
#include "shell/services/opener_service.hpp"
#include "shell/testing/recording_opener.hpp"
#include "shell/testing/scripted_dialog_provider.hpp"

namespace korvel::shell::gtk {
namespace {

namespace fs = std::filesystem;
using shell::testing::FixtureAssets;
using shell::testing::run_script;

// The iframe gives the scenario a frame of the page's own origin to try the message handler from.
// The click listener sits on window in the bubble phase, so __clicks gets one entry per dispatched
// click, in the order of the scenario's cases.
constexpr const char* kMainPage = R"html(<!doctype html>
<html><head><meta charset="utf-8"><title>bridge</title></head><body>
<iframe id="sub" src="/sub.html"></iframe>
<script>
	// Runs after the shell's link interception (added at document start), so it sees
	// whether the click was taken, then keeps the test page from navigating.
	window.__clicks = [];
	window.addEventListener('click', (event) => { window.__clicks.push(event.defaultPrevented); event.preventDefault(); });
</script>
</body></html>)html";

// Each call goes through settle, so a refusal becomes a value in `out` instead of ending the
// script. The raw postMessage calls skip invoke: their promise resolves with an object that has an
// `error` field, which is why those checks read value.error and the invoke checks read error. The
// result travels back as one JSON string.
constexpr const char* kMainScenario = R"js(
const out = {};
const settle = async (promise) => {
	try { return { value: await promise }; } catch (error) { return { error: String(error), type: typeof error }; }
};
const k = window.__KORVEL_INTERNALS__;
out.internals = typeof k;
out.join = await settle(k.invoke('plugin:path|join', { paths: ['a', 'b'] }));
out.unknownService = await settle(k.invoke('plugin:nope|x', {}));
out.own = await settle(k.invoke('stop_game_preview', {}));
out.wrongCase = await settle(k.invoke('Stop_game_preview', {}));
out.longer = await settle(k.invoke('stop_game_previews', {}));
out.tokenless = await settle(window.webkit.messageHandlers.korvel.postMessage({ cmd: 'plugin:path|join', args: { paths: ['a'] } }));

// The same-origin frame is stopped at its start (see the subframe test below); its
// window still has the message handler, which needs the top frame's token.
const frame = document.getElementById('sub');
await new Promise((resolve) => setTimeout(resolve, 300));
out.subframeInternals = typeof frame.contentWindow.__KORVEL_INTERNALS__;
out.subframe = await settle(frame.contentWindow.webkit.messageHandlers.korvel.postMessage({ token: 'guess', cmd: 'plugin:path|join', args: { paths: ['a'] } }));

const cases = [
	{ href: 'https://example.com/blank', target: '_blank' },
	{ href: 'https://example.com/plain' },
	{ href: 'https://example.com/ctrl', ctrl: true },
	{ href: 'mailto:someone@example.com', shift: true },
	{ href: 'tel:+4912345', target: '_blank' },
	{ href: 'ftp://example.com/file', ctrl: true },
	{ href: 'https://example.com/middle', target: '_blank', button: 1 },
	{ href: 'https://example.com/alt', target: '_blank', alt: true },
	{ href: 'https://example.com/meta', target: '_blank', meta: true },
	{ target: '_blank' },
	{ href: 'https://example.com/cancelled', target: '_blank', cancel: true },
	{ href: 'https://example.com/nested', target: '_blank', nested: true },
	{ href: 'https://example.com/shadow', target: '_blank', shadow: true },
];
for (const c of cases) {
	const anchor = document.createElement('a');
	if (c.href) anchor.href = c.href;
	if (c.target) anchor.target = c.target;
	const inner = document.createElement('span');
	inner.textContent = 'link';
	anchor.append(inner);
	if (c.cancel) anchor.addEventListener('click', (event) => event.preventDefault());
	let clicked = c.nested ? inner : anchor;
	if (c.shadow) {
		const host = document.createElement('div');
		host.attachShadow({ mode: 'open' }).append(anchor);
		document.body.append(host);
		clicked = inner;
	} else {
		document.body.append(anchor);
	}
	clicked.dispatchEvent(new MouseEvent('click', {
		bubbles: true, cancelable: true, composed: true, button: c.button ?? 0,
		ctrlKey: !!c.ctrl, shiftKey: !!c.shift, altKey: !!c.alt, metaKey: !!c.meta,
	}));
}
out.prevented = window.__clicks;
// Messages are handled in order: once this answers, every open_url above has run.
await k.invoke('plugin:path|join', { paths: ['flush'] });
out.created = await settle(k.invoke('plugin:webview|create_webview_window', { label: 'game-preview', url: 'second.html', title: 'Second', width: 400, height: 300 }));
out.badAddress = await settle(k.invoke('plugin:webview|create_webview_window', { label: 'other', url: 'file:///etc/passwd', title: 'x' }));
out.windows = await settle(k.invoke('plugin:window|get_all_windows', {}));
return JSON.stringify(out);
)js";

// Run in the window "game-preview". Each of the three calls is settled on its own, so one refusal
// does not hide the answers of the others.
constexpr const char* kSecondScenario = R"js(
const settle = async (promise) => {
	try { return { value: await promise }; } catch (error) { return { error: String(error) }; }
};
const k = window.__KORVEL_INTERNALS__;
return JSON.stringify({
	own: await settle(k.invoke('stop_game_preview', {})),
	join: await settle(k.invoke('plugin:path|join', { paths: ['a'] })),
	close: await settle(k.invoke('plugin:window|close', { label: 'main' })),
});
)js";

// Closing is not taken as done when the call answers: the window list is polled up to 100 times,
// 20 ms apart, about two seconds in all. On a timeout the answer is a plain string, which cannot
// equal the expected list.
constexpr const char* kCloseScenario = R"js(
const k = window.__KORVEL_INTERNALS__;
await k.invoke('plugin:window|close', { label: 'game-preview' });
for (let i = 0; i < 100; i++) {
	const windows = await k.invoke('plugin:window|get_all_windows', {});
	if (windows.length === 1) return JSON.stringify(windows);
	await new Promise((resolve) => setTimeout(resolve, 20));
}
return JSON.stringify('game-preview still open');
)js";

// Answers every request on 127.0.0.1 with one small page, until destroyed.
class TinyHttpServer {
 public:
  // The port in `address` is left at 0, so the system picks a free one and parallel test runs do
  // not collide. The socket listens before the thread starts, so a connection made right after
  // construction waits in the backlog.
  TinyHttpServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 8);
    socklen_t length = sizeof address;
    // Reads back the port the system picked; port_ keeps it in host byte order for building the
    // address.
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Serves one client after another. The loop ends when accept fails, which the destructor
    // brings about.
    thread_ = std::thread([this] {
      while (true) {
        const int client = accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        // One read is enough, since the request is not parsed: whatever path is asked for gets the
        // same page.
        char buffer[4096];
        (void)!read(client, buffer, sizeof buffer);
        const std::string body = "<!doctype html><title>remote</title>";
        // The length is taken from the body (36 bytes here), so the text can change without
        // touching the header.
        const std::string response = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                                     std::to_string(body.size()) + "\r\n\r\n" + body;
        (void)!write(client, response.data(), response.size());
        close(client);
      }
    });
  }
  // The order matters: shutdown wakes a thread blocked in accept, which close alone need not do,
  // and join must come before thread_ is destroyed, because destroying a joinable std::thread
  // terminates the process.
  ~TinyHttpServer() {
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    thread_.join();
  }
  int port() const { return port_; }

 private:
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

// The title shows which page answered, so the two refusals cannot come from an embedded page by
// mistake. The script reaches for the internals object here too, so it has to exist on a remote
// page for the calls to be refused one by one.
constexpr const char* kRemoteScenario = R"js(
const settle = async (promise) => {
	try { return { value: await promise }; } catch (error) { return { error: String(error) }; }
};
const k = window.__KORVEL_INTERNALS__;
return JSON.stringify({
	title: document.title,
	own: await settle(k.invoke('stop_game_preview', {})),
	join: await settle(k.invoke('plugin:path|join', { paths: ['a'] })),
});
)js";

// One run passes through five stages, each started by the one before: the main page's scenario
// opens "game-preview", that window's load runs the second scenario, its answer starts the close
// scenario in "main", then "main" loads the remote page, and the remote answer closes the windows.
// The checks come after the loop has ended.
TEST(Bridge, RoutesChecksAndInterceptsEndToEnd) {
  const shell::testing::WorkFolder work("korvel-bridge-test");
  KORVEL_SKIP_WITHOUT_DISPLAY();

  FixtureAssets assets;
  assets.add("/index.html", kMainPage);
  assets.add("/sub.html", "<!doctype html><title>sub</title>");
  assets.add("/second.html", "<!doctype html><title>second</title>");

  auto app = shell::testing::fixture_application(assets);
  ASSERT_TRUE(app);
  app->link_interception = true;
  std::vector<std::string> own_calls;
  // Records every command that gets this far, before deciding on it, so the count at the end shows
  // which calls passed the permission check. Returning false means the command is not one of the
  // application's own.
  app->invoke_handler = [&](const Invoke& call, const ResponderPtr& responder) {
    own_calls.push_back(call.command);
    if (call.command != "stop_game_preview") return false;
    responder->resolve(nullptr);
    return true;
  };
  auto opener = std::make_shared<testing::RecordingOpener>();
  // Both scopes come from the manifest, so they have to be built before `app` is moved into the
  // shell below.
  auto files = FsScope::from_global_scope(app->manifest.scope, resolve_path_variables(system_environment()));
  app->services.push_back(make_opener_service(opener, UrlScope::from_global_scope(app->manifest.scope), files));

  GtkShell shell(std::move(*app));
  TinyHttpServer remote;
  // The trailing slash is needed: the load handler compares this text with the address the web
  // view reports, which has a path even for a bare host.
  const std::string remote_address = "http://127.0.0.1:" + std::to_string(remote.port()) + "/";
  // These stay null until their script answers, and a null main_result also tells the load handler
  // that the first scenario has not finished. The callbacks write to them by reference, so they
  // must outlive the run.
  nlohmann::json main_result, second_result, close_result, remote_result;
  bool second_ran = false;
  // Called for page loads in either window, so the branches sort them by label and by how far the
  // run has come. "main" loads twice: first the embedded page, later the remote one.
  shell.on_page_loaded = [&](GtkShell& s, ShellWindow& window) {
    if (window.label == "main" && webkit_web_view_get_uri(window.view) == remote_address) {
      run_script(window, kRemoteScenario, [&](nlohmann::json answer) {
        remote_result = std::move(answer);
        // With the last window gone the shell's loop ends, and the checks below can run.
        for (const auto& label : s.window_labels()) s.close_window(label);
      });
    } else if (window.label == "main" && main_result.is_null()) {
      run_script(window, kMainScenario, [&](nlohmann::json answer) { main_result = std::move(answer); });
    } else if (window.label == "game-preview" && !second_ran) {
      // Set before the script starts rather than in its callback, so another load of this window
      // cannot start it a second time.
      second_ran = true;
      run_script(window, kSecondScenario, [&](nlohmann::json answer) {
        second_result = std::move(answer);
        // The preview window may not close anything, so the close scenario has to run in "main".
        run_script(*s.find_window("main"), kCloseScenario, [&](nlohmann::json closed) {
          close_result = std::move(closed);
          // Window "main" leaves the embedded files.
          webkit_web_view_load_uri(s.find_window("main")->view, remote_address.c_str());
        });
      });
    }
  };
  ASSERT_TRUE(shell::testing::run_with_deadline(shell, 60)) << "the scenario did not finish within 60 seconds";

  // Prints the whole answer next to any failed check from here on, as the checks look at single
  // fields.
  SCOPED_TRACE(main_result.dump(2));
  EXPECT_EQ(main_result["internals"], "object");
  // The extra parentheses keep the macro from splitting the braces at their comma. A pair with a
  // string first makes an object, so this is {"value": "a/b"}.
  EXPECT_EQ(main_result["join"], (nlohmann::json{{"value", "a/b"}}));
  // Refusals reject the promise with the shell's text, a string.
  EXPECT_EQ(main_result["unknownService"]["error"], "plugin:nope|x not allowed");
  EXPECT_EQ(main_result["unknownService"]["type"], "string");
  // The value has to be null: an undefined one would be dropped by JSON.stringify and leave an
  // empty object.
  EXPECT_EQ(main_result["own"], (nlohmann::json{{"value", nullptr}}));
  // Own commands match by their exact name. Another case or one letter more gives "not found", a
  // different answer from the "not allowed" of a refused call.
  EXPECT_EQ(main_result["wrongCase"]["error"], "Command Stop_game_preview not found");
  EXPECT_EQ(main_result["longer"]["error"], "Command stop_game_previews not found");
  // Without the top frame's token: refused, whatever the frame claims.
  EXPECT_EQ(main_result["tokenless"]["value"]["error"], "plugin:path|join not allowed");
  // The internals object is missing in the frame although it shares the page's origin, while its
  // message handler still answers, with a refusal.
  EXPECT_EQ(main_result["subframeInternals"], "undefined");
  EXPECT_EQ(main_result["subframe"]["value"]["error"], "plugin:path|join not allowed");

  // One entry per case, in order. False are the plain link, ftp, the middle button, alt, meta and
  // the anchor without href. The eleventh, "cancelled", is true only because the anchor's own
  // listener prevented it.
  EXPECT_EQ(main_result["prevented"], (nlohmann::json{true, false, true, true, true, false, false, false, false,
                                                      false, true, true, true}));
  // Seven clicks were prevented but six addresses opened: the cancelled one must not reach the
  // opener. The order is that of the clicks, and the "flush" call in the scenario ensures that all
  // of them have been handled.
  EXPECT_EQ(opener->opened_urls(),
            (std::vector<std::string>{"https://example.com/blank", "https://example.com/ctrl",
                                      "mailto:someone@example.com", "tel:+4912345", "https://example.com/nested",
                                      "https://example.com/shadow"}));

  EXPECT_EQ(main_result["created"], (nlohmann::json{{"value", nullptr}}));
  EXPECT_TRUE(main_result["badAddress"].contains("error"));
  // Two plain strings in braces make an array, and the order counts: "game-preview" comes first
  // although "main" was opened earlier.
  EXPECT_EQ(main_result["windows"]["value"], (nlohmann::json{"game-preview", "main"}));

  // From the preview window nothing is granted, the own commands included.
  SCOPED_TRACE(second_result.dump(2));
  EXPECT_EQ(second_result["own"]["error"], "stop_game_preview not allowed");
  EXPECT_EQ(second_result["join"]["error"], "plugin:path|join not allowed");
  // The label names the other window, so this also shows that the preview cannot close "main",
  // which the next stages need.
  EXPECT_EQ(second_result["close"]["error"], "plugin:window|close not allowed");
  // Braces round a single string make an array of one, so this is ["main"] and not the string
  // "main".
  EXPECT_EQ(close_result, (nlohmann::json{"main"}));

  // Window "main" on a page that is not one of the embedded files gets nothing.
  SCOPED_TRACE(remote_result.dump(2));
  EXPECT_EQ(remote_result["title"], "remote");
  EXPECT_EQ(remote_result["own"]["error"], "stop_game_preview not allowed");
  EXPECT_EQ(remote_result["join"]["error"], "plugin:path|join not allowed");
  // The command was sent three times, from "main", from the preview and from the remote page. A
  // count of one shows that the two refusals were made before the application's handler was asked.
  EXPECT_EQ(std::ranges::count(own_calls, "stop_game_preview"), 1);
}

// A blob link with a download name lands in the file picked in the save dialog.
TEST(Downloads, GoThroughTheSaveDialog) {
  const shell::testing::WorkFolder work("korvel-download-test");
  fs::create_directories(work.path());
  KORVEL_SKIP_WITHOUT_DISPLAY();

  FixtureAssets assets;
  assets.add("/index.html", "<!doctype html><title>download</title>");
  auto app = shell::testing::fixture_application(assets);
  ASSERT_TRUE(app);
  GtkShell shell(std::move(*app));
  auto dialogs = std::make_shared<testing::ScriptedDialogProvider>();
  // The picked name differs from the link's download name and has a space, so the test can tell
  // the dialog's choice from the suggestion.
  const fs::path target = work.path() / "saved" / "my project.korvel";
  fs::create_directories(target.parent_path());
  dialogs->answer_save(target);
  shell.download_dialogs = dialogs;

  // The timer callback is a plain function pointer and cannot capture, so its state travels
  // through this struct. It may live on the stack because shell.run() does not return before the
  // timer has closed the windows.
  struct Wait {
    GtkShell* shell;
    fs::path target;
    int ticks = 0;
  } wait{&shell, target};
  shell.on_page_loaded = [&](GtkShell&, ShellWindow& window) {
    run_script(window, R"js(
const link = document.createElement('a');
link.href = URL.createObjectURL(new Blob(['archive bytes'], { type: 'application/zip' }));
link.download = 'project.korvel';
document.body.append(link);
link.click();
return '"clicked"';
)js", [&](nlohmann::json) {
      // Looks every 50 ms and gives up after 200 tries, about ten seconds. It closes the windows
      // either way, so a lost download fails the checks below instead of hanging the run.
      g_timeout_add(50, [](gpointer data) -> gboolean {
        auto* w = static_cast<Wait*>(data);
        std::error_code error;
        // 13 is the length of "archive bytes". While the file is missing, file_size sets the error
        // and returns the largest value, which is not 13 either, so the wait goes on without an
        // exception crossing GLib.
        if (fs::file_size(w->target, error) != 13 && ++w->ticks < 200) return G_SOURCE_CONTINUE;
        for (const auto& label : w->shell->window_labels()) w->shell->close_window(label);
        return G_SOURCE_REMOVE;
      }, &wait);
    });
  };
  ASSERT_TRUE(shell.run());

  ASSERT_EQ(dialogs->save_calls().size(), 1u);
  ASSERT_TRUE(dialogs->save_calls()[0].default_path);
  // Only the file name is checked, so the folder that the shell suggests is left open.
  EXPECT_EQ(fs::path(*dialogs->save_calls()[0].default_path).filename(), "project.korvel");
  std::ifstream in(target, std::ios::binary);
  const std::string saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(saved, "archive bytes");
}

TEST(Bridge, KnowsEmbeddedPagesAndOrigins) {
  struct Case {
    const char* uri;
    bool embedded;
    const char* origin;
  };
  const Case cases[] = {
      {"korvel://localhost/index.html", true, "korvel://localhost"},
      {"korvel://localhost/", true, "korvel://localhost"},
      {"korvel://localhost", false, "korvel://localhost"},
      {"korvel://localhost.evil.example/index.html", false, "korvel://localhost.evil.example"},
      {"http://127.0.0.1:4312/index.html", false, "http://127.0.0.1:4312"},
      {"about:blank", false, ""},
      {nullptr, false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GtkShell::is_embedded_uri(c.uri), c.embedded) << (c.uri ? c.uri : "null");
    EXPECT_EQ(origin_of(c.uri), c.origin) << (c.uri ? c.uri : "null");
  }
}

// Reports a failed run with ADD_FAILURE because the ASSERT macros need a function that returns
// void. The caller then gets a null value in place of an answer.
nlohmann::json run_in_main(FixtureAssets& assets, const fs::path& home, const std::string& scenario) {
  auto result = shell::testing::run_in_main_window(assets, home, scenario);
  if (!result) ADD_FAILURE() << result.error();
  return result.value_or(nlohmann::json());
}

class BridgeFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(home / "tmp");
    fs::create_directories(work.path() / "outside");
    KORVEL_SKIP_WITHOUT_DISPLAY();
  }
  const shell::testing::WorkFolder work{"korvel-bridge-files"};
  // Has to stay below `work`, since members are initialized in order of declaration and this one
  // reads its path.
  const fs::path home = work.path() / "home";
};

// Large replies and many calls at once: every byte comes back as it went, as a
// Uint8Array, and the shell stays up (replies used to be built in a script context
// of their own, which crashed the process after a few reads of 128 KB or more).
TEST_F(BridgeFiles, LargeBytesAndManyConcurrentCallsArriveWhole) {
  FixtureAssets assets;
  assets.add("/index.html", "<!doctype html><title>files</title>");
  // The folder goes in as a JSON string, so quotes and backslashes in it arrive escaped. In the
  // pattern, j * 31 alone would repeat every 256 bytes; j >> 9 shifts it every 512, so a swapped
  // or lost block shows. The 50 rounds reuse five files: round 46 is the last to write big-1 and
  // round 49 the last to write big-4. An exists call may overtake the write before it, so only the
  // type of its answer is checked.
  const std::string scenario = "const dir = " + nlohmann::json(home.string()).dump() + ";\n" + R"js(
const k = window.__KORVEL_INTERNALS__;
const out = { mismatched: [], types: new Set(), concurrent: 0 };
const pattern = (size, seed) => {
	const bytes = new Uint8Array(size);
	for (let j = 0; j < size; j++) bytes[j] = (j * 31 + seed * 7 + (j >> 9)) & 255;
	return bytes;
};
const same = (a, b) => a.length === b.length && a.every((value, j) => value === b[j]);
for (let i = 0; i < 50; i++) {
	const bytes = pattern(1 << 20, i);
	const path = dir + '/big-' + (i % 5) + '.bin';
	await k.invoke('plugin:fs|write_file', { path, contents: bytes });
	const back = await k.invoke('plugin:fs|read_file', { path });
	out.types.add(Object.prototype.toString.call(back));
	if (!same(bytes, back)) out.mismatched.push(i);
}
await k.invoke('plugin:fs|write_text_file', { path: dir + '/text.txt', contents: 'x'.repeat(200 * 1024) });
const calls = [];
for (let i = 0; i < 200; i++) {
	if (i % 4 === 0) calls.push(k.invoke('plugin:fs|read_text_file', { path: dir + '/text.txt' }).then((t) => t.length === 200 * 1024));
	else if (i % 4 === 1) calls.push(k.invoke('plugin:fs|read_file', { path: dir + '/big-1.bin' }).then((b) => same(b, pattern(1 << 20, 46))));
	else if (i % 4 === 2) calls.push(k.invoke('plugin:fs|write_file', { path: dir + '/small-' + i + '.bin', contents: pattern(100, i) }).then(() => true));
	else calls.push(k.invoke('plugin:fs|exists', { path: dir + '/small-' + (i - 1) + '.bin' }).then((v) => typeof v === 'boolean'));
}
out.concurrent = (await Promise.all(calls)).filter(Boolean).length;
out.types = [...out.types];
return JSON.stringify(out);
)js";
  const auto result = run_in_main(assets, home, scenario);
  SCOPED_TRACE(result.dump(2));
  EXPECT_EQ(result["mismatched"], nlohmann::json::array());
  // The types were gathered in a set, so a single entry means that all 50 reads gave the same
  // type.
  EXPECT_EQ(result["types"], (nlohmann::json{"[object Uint8Array]"}));
  EXPECT_EQ(result["concurrent"], 200);
  // Reads the file straight from disk, so that matching errors in writing and reading back cannot
  // cancel out.
  std::ifstream in(home / "big-4.bin", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 1u << 20);
  // The odd step lands on every position within a 256-byte block over about 257 samples. At j =
  // 4093 the sum is 126883 + 343 + 7 = 127233, and its low byte is 1.
  for (std::size_t j = 0; j < bytes.size(); j += 4093) {
    ASSERT_EQ(static_cast<unsigned char>(bytes[j]), (j * 31 + 49 * 7 + (j >> 9)) & 255) << j;
  }
}

// A frame of the editor page's own origin (its own file, srcdoc, blob:, javascript:)
// could call the page's bridge object through `parent`; none gets to run a script.
TEST_F(BridgeFiles, SubframesOfTheEditorPageCannotReachTheBridge) {
  // The temporary stream closes at the end of the statement, so the text is on disk before a page
  // asks for it.
  std::ofstream(home / "secret.txt") << "secret";
  // Counts in __reached before it tries a call, so a frame that runs but is refused still shows.
  // HOME and NAME come from the script that page_for puts in front.
  const std::string attempt = R"js(
<script>
	(async () => {
		const k = parent.__KORVEL_INTERNALS__;
		parent.__reached = (parent.__reached || 0) + 1;
		try {
			parent.__leaked = await k.invoke('plugin:fs|read_text_file', { path: HOME + '/secret.txt' });
			await k.invoke('plugin:fs|write_text_file', { path: HOME + '/planted-' + NAME + '.txt', contents: 'x' });
		} catch (error) {
			parent.__refused = String(error);
		}
	})();
</script>)js";
  auto page_for = [&](const std::string& name) {
    return "<!doctype html><script>const HOME = " + nlohmann::json(home.string()).dump() + "; const NAME = '" + name +
           "';</script>" + attempt;
  };
  FixtureAssets assets;
  const std::string srcdoc = page_for("srcdoc");
  std::string escaped;
  // The page becomes the value of a quoted attribute, where a bare quote would end it early. Going
  // character by character keeps the & of an inserted &quot; from being escaped again.
  for (char c : srcdoc) escaped += c == '"' ? std::string("&quot;") : c == '&' ? std::string("&amp;") : std::string(1, c);
  assets.add("/index.html", "<!doctype html><title>frames</title><iframe id=\"same\" src=\"/sub.html\"></iframe>"
                            "<iframe id=\"doc\" srcdoc=\"" + escaped + "\"></iframe>");
  assets.add("/sub.html", page_for("same"));
  // The blob page reuses the srcdoc text, which the parser has already unescaped, so its NAME is
  // "srcdoc" too. The javascript: frames add 100 and 1000 where the others add 1, so the sum tells
  // who got through: 1002 would be two page frames and the fifth one.
  const std::string scenario = R"js(
await new Promise((resolve) => setTimeout(resolve, 1500));
const blob = URL.createObjectURL(new Blob([document.getElementById('doc').srcdoc], { type: 'text/html' }));
const third = document.createElement('iframe');
third.src = blob;
document.body.append(third);
const fourth = document.createElement('div');
fourth.innerHTML = '<iframe src="javascript:parent.__reached = (parent.__reached || 0) + 100; void 0"></iframe>';
document.body.append(fourth);
const fifth = document.createElement('iframe');
document.body.append(fifth);
await new Promise((resolve) => setTimeout(resolve, 100));
fifth.setAttribute('src', 'javascript:parent.__reached = (parent.__reached || 0) + 1000; void 0');
await new Promise((resolve) => setTimeout(resolve, 1000));
return JSON.stringify({
	reached: window.__reached ?? 0,
	leaked: window.__leaked ?? null,
	refused: window.__refused ?? null,
	own: await window.__KORVEL_INTERNALS__.invoke('plugin:fs|read_text_file', { path: )js" +
                               nlohmann::json((home / "secret.txt").string()).dump() + R"js( }),
});
)js";
  const auto result = run_in_main(assets, home, scenario);
  SCOPED_TRACE(result.dump(2));
  EXPECT_EQ(result["reached"], 0);
  EXPECT_EQ(result["leaked"], nullptr);
  // Shows that the file exists and the bridge works, so the null in `leaked` is not just a failed
  // read.
  EXPECT_EQ(result["own"], "secret") << "the page itself still reaches it";
  for (const char* name : {"srcdoc", "same"}) EXPECT_FALSE(fs::exists(home / ("planted-" + std::string(name) + ".txt")));
}

}  // namespace
}  // namespace korvel::shell::gtk
