// The editor's desktop roads end to end in the real host: the test host (the product's
// start-up and shell with the harness page of tests/desktop/harness embedded) runs a
// probe script against `window.desktopHarness`, and the test reads back the report and
// the files the page left on disk.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "started_program.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Reads in binary so that zip files arrive unchanged. A file that cannot be opened gives an empty
// string, which the JSON parsing below turns into a value that is not an object, so the tests'
// is_object checks catch it.
std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The probe script's body waits for the harness module, then runs `body` with `h` bound
// to it; what `body` returns is the report's "page".
std::string probe_script(const std::string& body) {
  // The wait is at most 400 rounds of 25 ms, about 10 seconds. The body runs inside its own async
  // function, so it can use await, and its return ends only the body. A missing harness or an
  // exception becomes an object with an "error" key, which the tests look for before reading
  // anything else.
  return R"js(
for (let i = 0; i < 400 && !window.desktopHarness; i++) await new Promise((resolve) => setTimeout(resolve, 25));
const h = window.desktopHarness;
if (!h) return JSON.stringify({ error: 'the harness page did not load (scripts/build builds it into build/desktop-harness-dist)' });
try {
  const result = await (async () => {)js" +
         body + R"js(
  })();
  return JSON.stringify(result);
} catch (error) {
  return JSON.stringify({ error: String(error && error.stack ? error.message + '\n' + error.stack : error) });
}
)js";
}

// What one run of the host left behind. exit_code stays -1 when the run gave no exit status,
// errors holds its stderr text, and report is a discarded JSON value when no valid report was
// written.
struct HostRun {
  int exit_code = -1;
  std::string errors;
  json report;
};

// Gives each test a private folder tree and runs the host inside it. Runs within one test share
// that tree, so files and the page's local storage written by a first run are there for the
// second, which the reopening tests depend on.
class DesktopRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping here leaves work_ empty, and TearDown, which still runs after a skip, checks for
    // that.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test name and process id keep tests running at the same time apart. Process ids are
    // reused, so a folder left by an earlier run is removed first.
    work_ = fs::temp_directory_path() / ("korvel-desktop-road-" + std::string(test->name()) + "-" + std::to_string(getpid()));
    fs::remove_all(work_);
    for (const char* folder : {"home", "tmp", "data", "cache", "config"}) fs::create_directories(work_ / folder);
  }
  void TearDown() override {
    if (!work_.empty()) fs::remove_all(work_);
  }

  // Runs the test host with the home, temporary, data and cache folders inside the
  // test's folder, the probe script `body`, and extra environment settings.
  HostRun run_host(const std::string& body, const std::vector<std::string>& extra = {}) {
    const fs::path script = work_ / "probe.js";
    const fs::path report = work_ / "report.json";
    const fs::path errors = work_ / "stderr.txt";
    // A test may run the host several times with the same report path. Without this, a run that
    // wrote nothing would be judged by the previous run's report.
    fs::remove(report);
    std::ofstream(script) << probe_script(body);
    std::vector<std::string> environment = {
        "HOME=" + (work_ / "home").string(),
        "TMPDIR=" + (work_ / "tmp").string(),
        "XDG_DATA_HOME=" + (work_ / "data").string(),
        "XDG_CACHE_HOME=" + (work_ / "cache").string(),
        "XDG_CONFIG_HOME=" + (work_ / "config").string(),
        "KORVEL_SHELL_PROBE=" + report.string(),
        "KORVEL_SHELL_PROBE_SCRIPT=" + script.string(),
    };
    // Extra settings carry the scripted dialog answers, such as the folder to pick or the file to
    // save as.
    environment.insert(environment.end(), extra.begin(), extra.end());

    const pid_t child = korvel::road_test::start_program(KORVEL_TEST_HOST, environment, errors);
    HostRun run;
    const int status = korvel::road_test::wait_for_program(child, std::chrono::seconds(90));
    // ADD_FAILURE does not leave the function, so the stderr text and any report are still
    // collected. exit_code remains -1, which stops the test at its own exit code check.
    if (status == -1) {
      korvel::road_test::kill_group(child);
      ADD_FAILURE() << "the test host did not end within 90 seconds";
    }
    if (status >= 0) run.exit_code = status;
    run.errors = read_text(errors);
    // With exceptions turned off, an empty or broken report gives a discarded value instead of
    // throwing.
    run.report = json::parse(read_text(report), nullptr, false);
    return run;
  }

  fs::path work_;
};

// Helpers the preview scripts share: the preview window among the host's web views,
// once its page has loaded, with its port and what its page shows.
constexpr const char* kPreviewHelpers = R"js(
const previewShowing = (title) => h.waitFor(async () => {
  const views = await h.hostWindows();
  const index = views.findIndex((v) => v.uri.startsWith('http://127.0.0.1:') && !v.loading && v.title === title);
  if (index < 0) return null;
  return { ...views[index], index, port: Number(new URL(views[index].uri).port), views: views.length };
});
const shown = (index) => h.runInWindow(index, `
  const t = document.getElementById('t');
  return { h1: t && t.textContent, ran: t && (t.dataset.ran || null), color: t && getComputedStyle(t).color };`);
// A built game in the preview window titled `title`, once it has drawn its first scene.
const firstScene = async (title) => {
  const game = await previewShowing(title);
  await h.waitFor(() => h.runInWindow(game.index, h.firstFrameBody));
  const scene = await h.runInWindow(game.index, `return document.querySelector('#scene-container > div').className;`);
  return { game, scene };
};
// Through "localhost", so the request needs a connection of its own: the web view's
// network layer would reuse an open keep-alive connection to 127.0.0.1.
const answers = async (port) => {
  try {
    await fetch('http://localhost:' + port + '/', { mode: 'no-cors', cache: 'no-store' });
    return true;
  } catch {
    return false;
  }
};
)js";

// Plays two builds in a row within one host run. The page collects what it saw after each play,
// and the checks below compare the two: same window label, but new port, title, size and content.
TEST_F(DesktopRoad, PreviewOpensTheGameWindowAndASecondPlayReplacesItAtANewPort) {
  HostRun run = run_host(std::string(kPreviewHelpers) + R"js(
await h.play(await h.tinyGameZip('First Build'), { title: 'Preview Game', width: 640, height: 360 });
const first = await previewShowing('First Build');
const firstShows = await shown(first.index);
const labelsAfterFirst = await h.platform.windows.getAll();

await h.play(await h.tinyGameZip('Second Build'), { title: 'Preview Again', width: 800, height: 450 });
const second = await previewShowing('Second Build');
const secondShows = await shown(second.index);
// The first server is stopped when the second starts; its port stops answering.
const firstPortClosed = await h.waitFor(async () => !(await answers(first.port)) || null, 5000, 50).catch(() => false);
return {
  first, firstShows, labelsAfterFirst, second, secondShows, firstPortClosed,
  secondPortAnswers: await answers(second.port),
  views: await h.hostWindows(),
  labels: await h.platform.windows.getAll(),
};
)js");
  ASSERT_EQ(run.exit_code, 0) << run.errors;
  // Checked before the report is indexed, because operator[] with a key throws on a value that is
  // neither an object nor null.
  ASSERT_TRUE(run.report.is_object()) << "no probe report; stderr:\n" << run.errors;
  // The reference is not const, so looking up a missing key yields null and fails the comparison
  // instead of being undefined.
  json& page = run.report["page"];
  // Adds the whole report to every failure message from here to the end of the scope.
  SCOPED_TRACE(run.report.dump(2));
  ASSERT_FALSE(page.contains("error"));

  json& first = page["first"];
  // The address is rebuilt from the port, so it must be exactly the server's root, with no path or
  // query after it.
  EXPECT_EQ(first["uri"], "http://127.0.0.1:" + std::to_string(first["port"].get<int>()) + "/");
  EXPECT_EQ(first["windowTitle"], "Preview Game");
  EXPECT_EQ(first["width"], 640);
  EXPECT_EQ(first["height"], 360);
  // The page, its stylesheet and its script all came from the preview server.
  EXPECT_EQ(page["firstShows"], (json{{"h1", "First Build"}, {"ran", "yes"}, {"color", "rgb(1, 2, 3)"}}));
  // In the real host the preview label comes first, unlike the in-memory manager, which lists
  // labels in creation order.
  EXPECT_EQ(page["labelsAfterFirst"], (json{"game-preview", "main"}));

  json& second = page["second"];
  // The page found the second window by its title, so this compares the ports of two separate
  // servers.
  EXPECT_NE(second["port"], first["port"]);
  EXPECT_EQ(second["uri"], "http://127.0.0.1:" + std::to_string(second["port"].get<int>()) + "/");
  EXPECT_EQ(second["windowTitle"], "Preview Again");
  EXPECT_EQ(second["width"], 800);
  EXPECT_EQ(second["height"], 450);
  EXPECT_EQ(page["secondShows"]["h1"], "Second Build");
  // Stays false if the old port still answered when the script's wait gave up.
  EXPECT_EQ(page["firstPortClosed"], true);
  EXPECT_EQ(page["secondPortAnswers"], true);

  // One preview window, the second one: the first was closed, not left behind.
  EXPECT_EQ(page["labels"], (json{"game-preview", "main"}));
  ASSERT_EQ(page["views"].size(), 2u);
  EXPECT_EQ(page["views"][0]["uri"], "korvel://localhost/index.html");
  EXPECT_EQ(page["views"][1]["uri"], second["uri"]);
  // This list stands beside "page" in the report rather than inside it, and it must agree with
  // what the page saw through its own calls.
  ASSERT_EQ(run.report["windows"].size(), 2u);
  EXPECT_EQ(run.report["windows"][0]["label"], "game-preview");
  EXPECT_EQ(run.report["windows"][0]["pageTitle"], "Second Build");

  // The build was unpacked into the user's own preview folder under the temporary folder.
  const fs::path folder = work_ / "tmp" / "korvel-preview";
  struct stat status {};
  // lstat does not follow links, so a symbolic link with this name would fail the directory check
  // even if it pointed to a folder.
  ASSERT_EQ(lstat(folder.c_str(), &status), 0);
  EXPECT_TRUE(S_ISDIR(status.st_mode));
  // The mode must be exactly 0700: full access for the owner and none for group or others.
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  // The folder is reused between plays, so its index.html has to belong to the second build.
  EXPECT_NE(read_text(folder / "index.html").find("Second Build"), std::string::npos);
}

// Takes a project the whole way: the fixture is written under the home folder, read back through
// the desktop backend, built into a zip and played. Window title and size come from the project's
// own settings, not from values in the script.
TEST_F(DesktopRoad, PreviewPlaysAFixtureProjectBuiltFromADesktopFolder) {
  HostRun run = run_host(std::string(kPreviewHelpers) + R"js(
const folder = await h.platform.path.join(await h.platform.path.homeDir(), 'Games', 'build-project');
const backend = await h.openFixtureOnHost(folder);
const settings = await backend.readFile(['project.json']);
const zip = await h.buildFixtureGame(backend);
await h.play(zip, { title: settings.name, width: settings['display.width'], height: settings['display.height'] });
return firstScene(settings.name);
)js");
  ASSERT_EQ(run.exit_code, 0) << run.errors;
  ASSERT_TRUE(run.report.is_object()) << "no probe report; stderr:\n" << run.errors;
  json& page = run.report["page"];
  SCOPED_TRACE(run.report.dump(2));
  ASSERT_FALSE(page.contains("error"));
  // The name contains HTML special characters, quotes and "$1", which JavaScript's replace treats
  // as a group reference. It has to reach the page title unchanged.
  EXPECT_EQ(page["game"]["title"], "Fixture <Game> & \"Co\" $1");
  EXPECT_EQ(page["game"]["width"], 640);
  EXPECT_EQ(page["game"]["height"], 360);
  // A preview build starts at the start scene.
  EXPECT_EQ(page["scene"], "main_menu-container");
  // Seen from outside the host, this shows that the page's file calls reached the real disk under
  // the test's HOME.
  EXPECT_TRUE(fs::exists(work_ / "home" / "Games" / "build-project" / "assets" / "scenes" / "Main Menu.kvsc"));
  EXPECT_TRUE(fs::exists(work_ / "tmp" / "korvel-preview" / "index.html"));
}

// The host answers its save dialog with the path from KORVEL_TEST_HOST_SAVE_AS, so no one has to
// click. The script only starts the build, and the file is then examined on disk.
TEST_F(DesktopRoad, BuildIsSavedWhereTheSaveDialogSays) {
  const fs::path out = work_ / "out";
  // Only the folder is made beforehand; the zip itself has to come from the build.
  fs::create_directories(out);
  const fs::path target = out / "My Game_build.zip";
  HostRun run = run_host(R"js(return await h.buildAndSave('My Game');)js", {"KORVEL_TEST_HOST_SAVE_AS=" + target.string()});
  ASSERT_EQ(run.exit_code, 0) << run.errors;
  ASSERT_TRUE(run.report.is_object()) << "no probe report; stderr:\n" << run.errors;
  json& page = run.report["page"];
  SCOPED_TRACE(run.report.dump(2));
  ASSERT_FALSE(page.contains("error"));
  EXPECT_EQ(page["saved"], true);
  ASSERT_TRUE(fs::exists(target));
  const std::string zip = read_text(target);
  // These four bytes open the first local file header of a zip archive.
  EXPECT_EQ(zip.substr(0, 4), std::string("PK\x03\x04"));
  // Zip headers store entry names uncompressed, so a plain search finds them without unpacking.
  EXPECT_NE(zip.find("assets/scenes/main_menu.js"), std::string::npos);
  // rfind with position 0 can match only at the start, which makes this a prefix check on the last
  // log line.
  EXPECT_EQ(page["log"].back().get<std::string>().rfind("success: Build complete - ", 0), 0u);
}

// Runs the host twice over the same folders. The first run creates the project, and the second has
// to find it again from stored state alone.
TEST_F(DesktopRoad, ProjectCreatedInTheHomeFolderIsReopenedFromTheRecentList) {
  const fs::path projects = work_ / "home" / "Projects";
  fs::create_directories(projects);
  // The folder dialog is answered with ~/Projects, as the user would pick it.
  HostRun created = run_host(R"js(
const backend = new h.DesktopFolderBackend();
const ok = await backend.createProject('My Story');
return { ok, basePath: backend.basePath, recent: h.readRecentProjects() };
)js",
                                   {"KORVEL_TEST_HOST_FOLDER=" + projects.string()});
  ASSERT_EQ(created.exit_code, 0) << created.errors;
  ASSERT_TRUE(created.report.is_object()) << "no probe report; stderr:\n" << created.errors;
  {
    json& page = created.report["page"];
    SCOPED_TRACE(created.report.dump(2));
    ASSERT_FALSE(page.contains("error"));
    // The dialog supplies the parent folder and the project name is added to it: ~/Projects
    // becomes ~/Projects/My Story.
    const std::string folder = (projects / "My Story").string();
    EXPECT_EQ(page["ok"], true);
    EXPECT_EQ(page["basePath"], folder);
    // json::array states that the outer braces are a list. With a single element, plain braces
    // would be ambiguous.
    EXPECT_EQ(page["recent"], (json::array({{{"name", "My Story"}, {"path", folder}}})));
  }
  const fs::path project = projects / "My Story";
  // Parsed without exceptions, so a missing or damaged file fails the next check, which prints its
  // content.
  json settings = json::parse(read_text(project / "project.json"), nullptr, false);
  ASSERT_TRUE(settings.is_object()) << read_text(project / "project.json");
  EXPECT_EQ(settings["name"], "My Story");
  EXPECT_TRUE(fs::exists(project / "styles.json"));
  EXPECT_TRUE(fs::exists(project / "assets" / "chapters" / "first_chapter.kvcp"));

  // A second start of the host, with no dialog answered: the project comes back from the
  // recent list kept in the page's local storage.
  HostRun reopened = run_host(R"js(
const restored = new h.DesktopFolderBackend();
const restoredSession = await restored.restoreSession();
const backend = new h.DesktopFolderBackend();
const listed = await backend.listProjects();
const opened = await backend.openProject(listed[0].path);
const settings = await backend.readFile(['project.json']);
await backend.writeFile(['assets', 'notes.txt'], 'written after reopening');
return {
  restoredSession, restoredPath: restored.basePath,
  listed: listed.map(({ id, path, name }) => ({ id, path, name })),
  opened, name: settings && settings.name,
};
)js");
  ASSERT_EQ(reopened.exit_code, 0) << reopened.errors;
  ASSERT_TRUE(reopened.report.is_object()) << "no probe report; stderr:\n" << reopened.errors;
  json& page = reopened.report["page"];
  SCOPED_TRACE(reopened.report.dump(2));
  ASSERT_FALSE(page.contains("error"));
  // restoreSession and openProject are tried on separate backend objects, so the restored session
  // cannot hide a failure to open from the list.
  EXPECT_EQ(page["restoredSession"], true);
  EXPECT_EQ(page["restoredPath"], project.string());
  // A desktop project has no separate identifier: its folder path serves as both id and path.
  EXPECT_EQ(page["listed"], (json::array({{{"id", project.string()}, {"path", project.string()}, {"name", "My Story"}}})));
  EXPECT_EQ(page["opened"], true);
  EXPECT_EQ(page["name"], "My Story");
  // Read straight from disk, which shows that the reopened project can be written to as well as
  // read.
  EXPECT_EQ(read_text(project / "assets" / "notes.txt"), "written after reopening");
}

// The project hub's step of the roads below: opens the project listed under `name`.
constexpr const char* kHubRoad = R"js(
const openFromHub = async (name) => {
  const entry = await h.waitFor(async () => [...document.querySelectorAll('[data-project-name]')].find((e) => e.dataset.projectName === name) || null);
  entry.click();
  return h.waitFor(async () => document.querySelector('.project-editor'));
};
)js";

// Drives the editor's own interface instead of calling play directly. The script puts the fixture
// project on the recent list, opens it from the hub, waits until the play button is enabled and
// clicks it.
TEST_F(DesktopRoad, HubOpensAProjectAndPlayShowsItsFirstSceneInTheGamePreviewWindow) {
  HostRun run = run_host(std::string(kPreviewHelpers) + kHubRoad + R"js(
const folder = await h.platform.path.join(await h.platform.path.homeDir(), 'Games', 'build-project');
const backend = await h.openFixtureOnHost(folder);
const settings = await backend.readFile(['project.json']);
// The project was opened here before: it is on the hub's recent list.
localStorage.setItem('desktop_recent_projects', JSON.stringify([{ name: 'build-project', path: folder }]));
h.startEditor();
await openFromHub(settings.name);
const projectName = document.querySelector('.frame-project-name').textContent;
const play = await h.waitFor(async () => document.querySelector('.frame-play-button:not([disabled])'));
play.click();
const { game, scene } = await firstScene(settings.name);
return { projectName, game, scene, labels: await h.platform.windows.getAll() };
)js");
  ASSERT_EQ(run.exit_code, 0) << run.errors;
  ASSERT_TRUE(run.report.is_object()) << "no probe report; stderr:\n" << run.errors;
  json& page = run.report["page"];
  SCOPED_TRACE(run.report.dump(2));
  ASSERT_FALSE(page.contains("error"));
  // The recent list entry was stored as "build-project", so this name must come from the project's
  // own settings.
  EXPECT_EQ(page["projectName"], "Fixture <Game> & \"Co\" $1");
  EXPECT_EQ(page["labels"], (json{"game-preview", "main"}));
  // Played at the project's display size, from its start scene, without the splash screens.
  EXPECT_EQ(page["game"]["windowTitle"], "Fixture <Game> & \"Co\" $1");
  EXPECT_EQ(page["game"]["width"], 640);
  EXPECT_EQ(page["game"]["height"], 360);
  EXPECT_EQ(page["scene"], "main_menu-container");
}

// Imports a script whose character names contain path parts, then looks for the resulting files
// everywhere in the test's folders. The file name itself, "../evil.rpy", is part of the same
// check.
TEST_F(DesktopRoad, RenpyImportWritesItsCharactersOnlyUnderAssetsCharactersWhateverTheirNames) {
  HostRun run = run_host(std::string(kHubRoad) + R"js(
const folder = await h.platform.path.join(await h.platform.path.homeDir(), 'Games', 'build-project');
const backend = await h.openFixtureOnHost(folder);
const settings = await backend.readFile(['project.json']);
localStorage.setItem('desktop_recent_projects', JSON.stringify([{ name: 'build-project', path: folder }]));
h.startEditor();
await openFromHub(settings.name);
const script = [
  'define a = Character("../../../escape")',
  'define b = Character("sub/dir")',
  'define c = Character("..")',
  'define d = Character("back\\slash")',
  'label start:',
  '    a "Out we go."',
].join('\n');
const done = h.importStoryFile(new File([script], '../evil.rpy'));
const ok = await h.waitFor(async () => [...document.querySelectorAll('[role="dialog"] button')].find((b) => b.textContent.trim() === 'OK') || null);
const message = document.querySelector('[role="dialog"] .dialog-message').textContent;
ok.click();
await done;
return { message };
)js");
  ASSERT_EQ(run.exit_code, 0) << run.errors;
  ASSERT_TRUE(run.report.is_object()) << "no probe report; stderr:\n" << run.errors;
  json& page = run.report["page"];
  SCOPED_TRACE(run.report.dump(2));
  ASSERT_FALSE(page.contains("error"));
  const fs::path project = work_ / "home" / "Games" / "build-project";
  // Every character file anywhere in the test's folders, relative to the project.
  std::vector<std::string> characters;
  // Walks the whole test folder, not just the project. If "../../../escape" were used as a path
  // from assets/characters, it would end up in the Games folder, still inside this walk, and be
  // listed as "../escape.kvch".
  for (const auto& entry : fs::recursive_directory_iterator(work_)) {
    if (entry.path().extension() == ".kvch") characters.push_back(fs::relative(entry.path(), project).string());
  }
  // Directory iteration has no fixed order, so the list is sorted before it is compared.
  // Upper-case "Ann" sorts ahead of the lower-case names.
  std::sort(characters.begin(), characters.end());
  // Ann.kvch is the fixture project's own.
  EXPECT_EQ(characters, (std::vector<std::string>{"assets/characters/Ann.kvch", "assets/characters/backslash.kvch", "assets/characters/c.kvch",
                                                   "assets/characters/escape.kvch", "assets/characters/subdir.kvch"}));
  // The chapter takes its name from the imported file, with "../" and the extension removed.
  EXPECT_TRUE(fs::exists(project / "assets" / "chapters" / "evil.kvcp"));
  // Only the file name is reduced; the character keeps the original name as its data.
  EXPECT_EQ(json::parse(read_text(project / "assets" / "characters" / "escape.kvch"))["name"], "../../../escape");
  EXPECT_NE(page["message"].get<std::string>().find("assets/chapters/"), std::string::npos);
}

// Helpers the hub scripts share: a fresh hub in the harness page and DOM look-ups in it.
constexpr const char* kHubHelpers = R"js(
const hub = h.mountHub();
const find = (selector) => h.waitFor(async () => document.querySelector(selector));
const buttonNamed = (within, text) => [...within.querySelectorAll('button')].find((b) => b.textContent.trim() === text);
)js";

// Three host runs over one set of folders: create from the template, reopen from the list, then
// list again after the folder is gone. Each run depends on the local storage left by the one
// before.
TEST_F(DesktopRoad, HubCreatesFromTheBasicTemplateReopensItAndMarksItsDeletedFolder) {
  const fs::path games = work_ / "home" / "Games";
  fs::create_directories(games);
  const fs::path project = games / "Desk Game";
  // The folder dialog is answered with ~/Games; the hub asks for the parent folder.
  HostRun created = run_host(std::string(kHubHelpers) + R"js(
(await find('[data-template="basic_template"]')).click();
const dialog = await find('.hub-modal');
const storageChoice = dialog.querySelector('input[type="radio"]') !== null;
const gitChoice = dialog.textContent.includes('Initialize Git');
const field = dialog.querySelector('input[type="text"]');
field.value = 'Desk Game';
field.dispatchEvent(new Event('input'));
buttonNamed(dialog, 'Create Project').click();
await h.waitFor(async () => hub.projectLoaded() || null);
return { events: hub.events, storageChoice, gitChoice, openFolder: document.body.textContent.includes('Open Folder') };
)js",
                             {"KORVEL_TEST_HOST_FOLDER=" + games.string()});
  ASSERT_EQ(created.exit_code, 0) << created.errors;
  ASSERT_TRUE(created.report.is_object()) << "no probe report; stderr:\n" << created.errors;
  {
    json& page = created.report["page"];
    SCOPED_TRACE(created.report.dump(2));
    ASSERT_FALSE(page.contains("error"));
    // The hub reports its work as events. A new project arrives as "open-backend", while one
    // opened from the list below arrives as "open"; both name the full project path.
    EXPECT_EQ(page["events"], (json::array({{{"event", "open-backend"}, {"target", project.string()}, {"initGit", false}}})));
    // Inside the desktop host the hub offers no storage choice, no git and no Open Folder.
    EXPECT_EQ(page["storageChoice"], false);
    EXPECT_EQ(page["gitChoice"], false);
    EXPECT_EQ(page["openFolder"], false);
  }
  json settings = json::parse(read_text(project / "project.json"), nullptr, false);
  ASSERT_TRUE(settings.is_object()) << read_text(project / "project.json");
  EXPECT_EQ(settings["name"], "Desk Game");
  EXPECT_EQ(settings["build.startScene"], "Main Menu");
  // Samples from several template folders, including paths with spaces and binary files, show that
  // more than the settings file was copied.
  for (const char* file : {"assets/scenes/Main Menu.kvsc", "assets/sub scenes/Settings Panel.kvsc",
                           "assets/characters/Pibbo/Images/pibo_draw.webp", "assets/fonts/Nova Mono/NovaMono-400.woff2"}) {
    EXPECT_TRUE(fs::exists(project / file)) << file;
  }

  // A second start: the hub lists the project from the recent list and opens it by path.
  HostRun reopened = run_host(std::string(kHubHelpers) + R"js(
const card = await find('[data-project-name="Desk Game"]');
const missing = card.querySelector('.hub-badge-missing') !== null;
card.click();
await h.waitFor(async () => hub.projectLoaded() || null);
return { events: hub.events, missing };
)js");
  ASSERT_EQ(reopened.exit_code, 0) << reopened.errors;
  ASSERT_TRUE(reopened.report.is_object()) << "no probe report; stderr:\n" << reopened.errors;
  {
    json& page = reopened.report["page"];
    SCOPED_TRACE(reopened.report.dump(2));
    ASSERT_FALSE(page.contains("error"));
    // The folder still exists at this point, which gives the contrast for the badge expected in
    // the third run.
    EXPECT_EQ(page["missing"], false);
    EXPECT_EQ(page["events"], (json::array({{{"event", "open"}, {"target", project.string()}, {"initGit", false}}})));
  }

  // With its folder deleted, the listed project carries the missing-folder badge.
  fs::remove_all(project);
  HostRun listed = run_host(std::string(kHubHelpers) + R"js(
const card = await find('[data-project-name="Desk Game"] .hub-badge-missing');
return { missing: card !== null };
)js");
  ASSERT_EQ(listed.exit_code, 0) << listed.errors;
  ASSERT_TRUE(listed.report.is_object()) << "no probe report; stderr:\n" << listed.errors;
  SCOPED_TRACE(listed.report.dump(2));
  // If the script failed, the page holds an "error" and no "missing", so this comparison with null
  // fails too.
  EXPECT_EQ(listed.report["page"]["missing"], true);
}

// The local web-font stand-in (tools/webFontStandIn.mjs) on a free loopback port, for as
// long as the object lives.
class WebFontStandIn {
 public:
  // Starts the server as a child process and blocks until it prints its first line, so the address
  // is known once the constructor returns. If anything fails on the way, address_ stays empty, and
  // the test has to check that before using it.
  WebFontStandIn() {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      // The child's standard output becomes the pipe, after which both original descriptors are
      // surplus.
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      const std::string script = std::string(KORVEL_SOURCE_DIR) + "/tools/webFontStandIn.mjs";
      // The argument "0" lets the system choose the port, which is why the address must be read
      // back from the output.
      execlp("node", "node", script.c_str(), "0", static_cast<char*>(nullptr));
      // Reached only if node could not be started. _exit leaves without running the test process's
      // exit handlers or flushing its copied buffers a second time.
      _exit(127);
    }
    // The parent must give up its write end. Otherwise, if node never started, the read below
    // would wait forever instead of seeing the end of the pipe.
    close(out[1]);
    // The first line names the address: "Web-font stand-in at http://127.0.0.1:PORT".
    std::string line;
    // Reading one byte at a time stops right at the line end; the server keeps running, so waiting
    // for the end of its output would not return.
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    const auto at = line.find("http://");
    if (at != std::string::npos) address_ = line.substr(at);
  }
  ~WebFontStandIn() {
    // The check matters because kill treats -1, the value after a failed fork, as every process
    // the user may signal.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      // Waiting for the child ensures that it has ended and leaves no zombie process.
      waitpid(pid_, nullptr, 0);
    }
  }
  // A copy would stop and wait for the same process a second time.
  WebFontStandIn(const WebFontStandIn&) = delete;
  WebFontStandIn& operator=(const WebFontStandIn&) = delete;
  const std::string& address() const { return address_; }

 private:
  pid_t pid_ = -1;
  std::string address_;
};

TEST_F(DesktopRoad, FontManagerDownloadsAFamilyIntoADesktopFolderProject) {
  // Has to outlive the host run, because the page downloads from this server while it runs.
  WebFontStandIn fonts;
  ASSERT_FALSE(fonts.address().empty()) << "the web-font stand-in did not start (node on PATH?)";
  // Held as JSON so that dump() produces a quoted and escaped string, which is also a valid
  // JavaScript literal for the script.
  const json address = fonts.address();
  HostRun run = run_host(std::string(kHubRoad) + "const ADDRESS = " + address.dump() + ";\n" + R"js(
const folder = await h.platform.path.join(await h.platform.path.homeDir(), 'Games', 'build-project');
const backend = await h.openFixtureOnHost(folder);
const settings = await backend.readFile(['project.json']);
localStorage.setItem('desktop_recent_projects', JSON.stringify([{ name: 'build-project', path: folder }]));
localStorage.setItem('app_settings_webFonts_cssEndpoint', JSON.stringify(ADDRESS));
localStorage.setItem('app_settings_webFonts_fileHost', JSON.stringify(ADDRESS));
h.startEditor();
await openFromHub(settings.name);
const byText = (selector, text) => h.waitFor(async () => [...document.querySelectorAll(selector)].find((e) => e.textContent.trim() === text) || null);
document.querySelector('.frame-brand').click();
(await byText('.context-menu-item', 'Font Manager')).click();
(await byText('[data-window-id="fontManager"] [role="tab"]', 'Download Fonts')).click();
const search = await h.waitFor(async () => document.querySelector('.font-search'));
search.value = 'Open Sans';
search.dispatchEvent(new Event('input'));
const card = await h.waitFor(async () => document.querySelector('.font-family[data-family="Open Sans"]'));
(await h.waitFor(async () => card.querySelector('.font-download'))).click();
await h.waitFor(async () => card.querySelector('.font-installed') || document.querySelector('.font-error'));
return { installed: card.querySelector('.font-installed')?.textContent ?? null, error: document.querySelector('.font-error')?.textContent ?? null };
)js");
  ASSERT_EQ(run.exit_code, 0) << run.errors;
  ASSERT_TRUE(run.report.is_object()) << "no probe report; stderr:\n" << run.errors;
  json& page = run.report["page"];
  SCOPED_TRACE(run.report.dump(2));
  // This script always returns an "error" key, null when the download worked, so the key alone
  // proves nothing. A string here is either the font manager's message or an exception caught by
  // the probe wrapper.
  ASSERT_FALSE(page.contains("error") && page["error"].is_string()) << page["error"];
  EXPECT_EQ(page["installed"], "✓ Installed");
  const fs::path family = work_ / "home" / "Games" / "build-project" / "assets" / "fonts" / "Open Sans";
  // The downloads are compared by size with this one fixture, so the regular, italic and both bold
  // files must all be as large as it is.
  const auto fixture = fs::file_size(fs::path(KORVEL_SOURCE_DIR) / "tests/fixtures/web-fonts/DejaVuSans-latin.woff2");
  for (const char* name : {"OpenSans-400.woff2", "OpenSans-400italic.woff2", "OpenSans-700.woff2", "OpenSans-700italic.woff2"}) {
    ASSERT_TRUE(fs::exists(family / name)) << name;
    EXPECT_EQ(fs::file_size(family / name), fixture) << name;
  }
  const std::string css = read_text(family / "OpenSans.css");
  // Compares just the first rule, up to the first blank line. The source must be a relative path,
  // so the project's fonts load without the server they came from.
  EXPECT_EQ(css.substr(0, css.find("\n\n")),
            "@font-face {\n  font-family: 'Open Sans';\n  font-style: normal;\n  font-weight: 400;\n"
            "  font-display: swap;\n  src: url('./OpenSans-400.woff2') format('woff2');\n}");
}

}  // namespace
