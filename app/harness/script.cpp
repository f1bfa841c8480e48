// Reading a script: every line is checked before the game starts, so a typing error
// costs no run.
#include "app/harness/script.h"

#include <cmath>

#include "app/harness/cli.h"
#include "app/harness/screen_names.h"
#include "app/harness/text_lines.h"

namespace app {

namespace {

// Turns a script's text into a list of checked steps and plays none of them. ParseScript splits
// each line into words and hands them to ReadStep, which picks the command by the first word,
// checks the number of values before reading them, and fills in the step. ReadStep answers with a
// message, empty when all is well; the first message gets its line number and ends the parse, so a
// caller gets a whole script or none. Points are kept in these 480 by 800 units.
constexpr float kRefWidth = 480, kRefHeight = 800;

bool ReadSeconds(const std::string& s, double& out) {
  double v = 0;
  if (!ParseNumber(s.c_str(), v) || v < 0 || v > kMaxScriptSeconds) return false;
  out = v;
  return true;
}

bool ReadPoint(const std::string& xs, const std::string& ys, engine::Vec2& out) {
  double x = 0, y = 0;
  if (!ParseNumber(xs.c_str(), x) || !ParseNumber(ys.c_str(), y)) return false;
  // The edges count as inside, so 480 800 is a valid point.
  if (x < 0 || x > kRefWidth || y < 0 || y > kRefHeight) return false;
  out = {static_cast<float>(x), static_cast<float>(y)};
  return true;
}

std::string Names(const char* const* names, size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += (i ? ", " : "") + std::string(names[i]);
  return s;
}

// One line's command into step; an error message, empty when it reads.
std::string ReadStep(const std::vector<std::string>& w, ScriptStep& step) {
  using K = ScriptStep::Kind;
  const std::string& cmd = w[0];
  const size_t args = w.size() - 1;
  const std::string point = "X and Y are reference-screen points, 0 to 480 and 0 to 800";
  if (cmd == "tap") {
    if (args != 2) return "tap wants X Y";
    step.kind = K::Tap;
    if (!ReadPoint(w[1], w[2], step.at)) return point;
  } else if (cmd == "doubletap") {
    if (args != 0 && args != 2) return "doubletap wants X Y, or nothing for the middle of the screen";
    step.kind = K::DoubleTap;
    // The middle, 240 400, is set first and overwritten only when a point was given.
    step.at = {kRefWidth / 2, kRefHeight / 2};
    if (args == 2 && !ReadPoint(w[1], w[2], step.at)) return point;
  } else if (cmd == "swipe") {
    if (args != 1) return "swipe wants left, right, up or down";
    step.kind = K::Swipe;
    const std::string& d = w[1];
    if (d == "left")
      step.direction = {-1, 0};
    else if (d == "right")
      step.direction = {1, 0};
    else if (d == "up")
      step.direction = {0, 1};
    else if (d == "down")
      step.direction = {0, -1};
    else
      return "swipe wants left, right, up or down, not " + d;
  } else if (cmd == "key") {
    if (args != 1) return "key wants a key's name";
    step.kind = K::Key;
    if (!engine::KeyFromName(w[1].c_str(), step.key)) {
      std::string keys;
      // Casting 0 up to Count - 1 lists the keys, which relies on Key's values running without
      // gaps and Count coming last.
      for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k)
        keys += (k ? ", " : "") + std::string(engine::KeyName(static_cast<engine::Key>(k)));
      return "no key is named " + w[1] + " (keys: " + keys + ")";
    }
  } else if (cmd == "wait") {
    if (args != 1) return "wait wants seconds";
    step.kind = K::Seconds;
    if (!ReadSeconds(w[1], step.seconds)) return "wait wants seconds from 0 to a day";
  } else if (cmd == "frames") {
    if (args != 1) return "frames wants a count";
    step.kind = K::Frames;
    uint64_t n = 0;
    if (!ParseCount(w[1].c_str(), kMaxFrames, n))
      return "frames wants a whole count up to " + std::to_string(kMaxFrames);
    step.frames = static_cast<int64_t>(n);
  } else if (cmd == "until") {
    if (args != 2 && args != 4) return "until wants \"page NAME\" or \"state NAME\", then maybe \"timeout S\"";
    // The default stands unless the longer form replaces it: "until page rateBox" waits up to 60
    // seconds, "until page rateBox timeout 5" up to 5.
    step.seconds = kDefaultUntilTimeout;
    if (args == 4) {
      if (w[3] != "timeout") return "after the name comes \"timeout S\", not " + w[3];
      if (!ReadSeconds(w[4], step.seconds)) return "timeout wants seconds from 0 to a day";
    }
    step.name = w[2];
    if (w[1] == "page") {
      step.kind = K::UntilPage;
      if (!IsScreenName(step.name.c_str()))
        return "no page or pop-up is named " + step.name + " (pages: " + Names(kScreenNames, std::size(kScreenNames)) +
               ")";
    } else if (w[1] == "state") {
      step.kind = K::UntilState;
      // The value is the name's place in kGameStateNames, so "play" gives 2; -1 means the name is
      // not listed.
      step.state = GameStateValue(step.name.c_str());
      if (step.state < 0)
        return "no game state is named " + step.name +
               " (states: " + Names(kGameStateNames, std::size(kGameStateNames)) + ")";
    } else {
      return "until wants page or state, not " + w[1];
    }
  } else {
    return "unknown command \"" + cmd + "\" (tap, doubletap, swipe, key, wait, frames, until)";
  }
  return {};
}

}  // namespace

// Lines that are blank or hold just a comment give no step but still count in the line numbers. A
// text with no commands yields an empty script, not an error.
std::optional<Script> ParseScript(std::string_view text, std::string& error) {
  error.clear();
  Script script;
  TextLines lines(text);
  while (lines.Next()) {
    const std::vector<std::string> words = lines.Words('#');
    if (words.empty()) continue;
    ScriptStep step;
    step.line = lines.Number();
    // Rebuilt from the words, so comments and extra spaces are gone: "tap  10 20 # go" is kept as
    // "tap 10 20".
    for (const std::string& w : words) step.text += (step.text.empty() ? "" : " ") + w;
    if (std::string e = ReadStep(words, step); !e.empty()) {
      error = "line " + std::to_string(lines.Number()) + ": " + e;
      return std::nullopt;
    }
    script.steps.push_back(std::move(step));
  }
  return script;
}

}  // namespace app
