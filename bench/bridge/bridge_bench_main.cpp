// Times file bytes through the desktop bridge from a page in window "main", the way
// the editor's file wrappers send them, and prints one ratio per line. Needs a
// display (run under xvfb-run); see bench/native/README.md.
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "shell/gtk/testing/page_runner.hpp"

namespace {

// Medians of `runs` timings of each step, in milliseconds, measured in the page.
constexpr const char* kScenario = R"js(
const k = window.__KORVEL_INTERNALS__;
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const time = async (fn) => { const start = performance.now(); await fn(); return performance.now() - start; };
const big = new Uint8Array(10 * 1024 * 1024);
for (let i = 0; i < big.length; i++) big[i] = (i * 131) & 255;
const small = big.subarray(0, 1024 * 1024).slice();
const path = DIR + '/bench.bin';
const out = { write10: [], read10: [], write1bytes: [], write1numbers: [] };
for (let run = 0; run < RUNS + 1; run++) {
	const w = await time(() => k.invoke('plugin:fs|write_file', { path, contents: big }));
	let back;
	const r = await time(async () => { back = await k.invoke('plugin:fs|read_file', { path }); });
	if (!(back instanceof Uint8Array) || back.length !== big.length || back[12345] !== big[12345]) throw new Error('bytes differ');
	const wb = await time(() => k.invoke('plugin:fs|write_file', { path: path + '.1', contents: small }));
	const wn = await time(() => k.invoke('plugin:fs|write_file', { path: path + '.2', contents: Array.from(small) }));
	if (run === 0) continue; // warm-up
	out.write10.push(w); out.read10.push(r); out.write1bytes.push(wb); out.write1numbers.push(wn);
}
return JSON.stringify(Object.fromEntries(Object.entries(out).map(([name, values]) => [name, median(values)])));
)js";

}  // namespace

int main(int argc, char** argv) {
  // The page makes one round more than this and drops the first, so the default 5 gives six rounds
  // and each median is the third of five sorted timings. A count of 0, which is also how atoi
  // reads text, leaves the lists empty, and the run then ends at the read10 check.
  const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
  namespace fs = std::filesystem;
  const fs::path work = fs::temp_directory_path() / ("korvel-bridge-bench-" + std::to_string(::getpid()));
  fs::create_directories(work / "home" / "tmp");
  // Set before GTK starts, because GLib reads these folders once and keeps them. WebKit's data and
  // cache then land in the work folder and go with it.
  setenv("XDG_DATA_HOME", (work / "data").c_str(), 1);
  setenv("XDG_CACHE_HOME", (work / "cache").c_str(), 1);
  if (!gtk_init_check(nullptr, nullptr)) {
    std::cerr << "bridge bench: needs a display (run under xvfb-run)\n";
    return 2;
  }
  korvel::shell::testing::FixtureAssets assets;
  assets.add("/index.html", "<!doctype html><title>bridge bench</title>");
  // dump() turns the path into a quoted, escaped literal that JavaScript can read, so a quote or
  // backslash in the temp path cannot break the script.
  const std::string scenario = "const DIR = " + nlohmann::json((work / "home").string()).dump() +
                               "; const RUNS = " + std::to_string(runs) + ";\n" + kScenario;
  const auto result = korvel::shell::testing::run_in_main_window(assets, work / "home", scenario);
  // The result is already in memory, so the folder can go before the outcome is looked at, and a
  // failed run is cleaned up too.
  fs::remove_all(work);
  // Two failures end here: the run gave an error text, or the page answered without medians.
  // read10 speaks for all four keys, since the script fills them in the same rounds.
  if (!result || !result->contains("read10")) {
    std::cerr << "bridge bench: " << (result ? result->dump() : result.error()) << '\n';
    return 1;
  }
  const auto& r = *result;
  const double budget = 100.0;
  // A median of 42 ms against the 100 ms budget prints 0.42. The goals are only printed: a ratio
  // above 1.0 still exits with 0.
  std::printf("bridge write 10 MB / the %.0f ms budget: %.2f (goal < 1.0; %.1f ms)\n", budget,
              r["write10"].get<double>() / budget, r["write10"].get<double>());
  std::printf("bridge read 10 MB / the %.0f ms budget: %.2f (goal < 1.0; %.1f ms)\n", budget,
              r["read10"].get<double>() / budget, r["read10"].get<double>());
  std::printf("bridge write 1 MB as bytes / as a list of numbers: %.3f (goal informative; %.1f ms / %.1f ms)\n",
              r["write1bytes"].get<double>() / r["write1numbers"].get<double>(), r["write1bytes"].get<double>(),
              r["write1numbers"].get<double>());
  return 0;
}
