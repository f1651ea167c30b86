/*
 * Turns the text of the config into window settings, keeping the default already in the struct for
 * each value that is missing or malformed and noting why. read_shell_config loads the file and
 * hands its text to parse_shell_config, which takes the title itself and passes both sides through
 * take_side.
 */
#include "player/shell_config.hpp"

#include <cmath>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

namespace korvel::player {

namespace {

// Beyond any screen; a size past it would only make the window system refuse it.
constexpr double kLargestSide = 16384;

void take_side(const nlohmann::json& config, const char* key, int& side, std::vector<std::string>& problems) {
  auto it = config.find(key);
  if (it == config.end()) {
    problems.push_back(std::string("no ") + key + "; using " + std::to_string(side));
    return;
  }
  // NAN stands for a value that is no number, so the one check below refuses it along with sizes
  // out of range.
  const double value = it->is_number() ? it->get<double>() : NAN;
  if (!std::isfinite(value) || value < 1 || value > kLargestSide) {
    problems.push_back(std::string(key) + " is not a size from 1 to 16384 (" + it->dump() + "); using " +
                       std::to_string(side));
    return;
  }
  // Rounded only after the range check: 640.4 gives 640, but 0.7 is refused, not raised to 1.
  side = static_cast<int>(std::lround(value));
}

}  // namespace

ReadConfig parse_shell_config(const std::string& text) {
  ReadConfig read;
  // With false as the last argument a syntax error gives a discarded value, not an exception.
  const auto config = nlohmann::json::parse(text, nullptr, false);
  if (!config.is_object()) {
    read.problems.push_back(config.is_discarded() ? "shell.config.json is not valid JSON; using the defaults"
                                                  : "shell.config.json is not a JSON object; using the defaults");
    return read;
  }
  auto title = config.find("title");
  if (title != config.end() && title->is_string() && !title->get<std::string>().empty()) {
    read.config.title = title->get<std::string>();
  } else {
    read.problems.push_back("no title; using \"" + read.config.title + "\"");
  }
  take_side(config, "width", read.config.width, read.problems);
  take_side(config, "height", read.config.height, read.problems);
  return read;
}

ReadConfig read_shell_config(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    ReadConfig read;
    read.problems.push_back("no readable " + file.string() + "; using the defaults");
    return read;
  }
  return parse_shell_config({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

}  // namespace korvel::player
