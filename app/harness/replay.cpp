// The replay file: reading it strictly, writing it so that it reads back to the bit.
#include "app/harness/replay.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/harness/cli.h"
#include "app/harness/product.h"
#include "app/harness/text_lines.h"

namespace app {

namespace {

// Positions are screen pixels; a mouse held down may leave the window a little, but
// never by this much.
constexpr float kMaxPosition = 1e6f;
// Zero is refused in ReadScreen, so an accepted side is 1 to 16384 and fits an int.
constexpr uint64_t kMaxScreen = 16384;

// A float as nine significant digits: enough for strtof to give back the same bits.
std::string FloatText(float v) {
  // Nine digits with sign, point and exponent, as in -1.17549435e-38, take 15 characters, so 32
  // leaves room for the closing zero.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

// ParseNumber only decides whether the text is a number; its double is dropped. The value comes
// from strtof on the same text, since going through a double could round twice and miss the bits
// FloatText wrote. out changes only on success.
bool ReadFloat(const std::string& s, float& out) {
  double d = 0;
  if (!ParseNumber(s.c_str(), d)) return false;
  char* end = nullptr;
  const float f = std::strtof(s.c_str(), &end);
  // A NaN would pass the size test, as comparing it is false, so isfinite has to catch it. Exactly
  // 1e6 is still accepted.
  if (!std::isfinite(f) || std::fabs(f) > kMaxPosition) return false;
  out = f;
  return true;
}

// The comma sets out first and then returns true for "it was read". Any other spelling, "On"
// included, returns false and leaves out alone.
bool ReadOnOff(const std::string& s, bool& out) {
  if (s == "on") return out = true, true;
  if (s == "off") return out = false, true;
  return false;
}

// The caller must have checked that w[at] and w[at + 1] exist. at is 1 for the header's "screen
// 480 800" and 2 for an event, where the frame number comes first.
bool ReadScreen(const std::vector<std::string>& w, size_t at, engine::ScreenSize& out) {
  uint64_t a = 0, b = 0;
  if (!ParseCount(w[at].c_str(), kMaxScreen, a) || !ParseCount(w[at + 1].c_str(), kMaxScreen, b) || a < 1 || b < 1)
    return false;
  out.width = static_cast<int>(a);
  out.height = static_cast<int>(b);
  return true;
}

// These words must stay the ones Reader::Event accepts. A kind without a case here would be
// written as "?", which Event refuses as unknown.
const char* KindWord(engine::InputEvent::Kind k) {
  using K = engine::InputEvent::Kind;
  switch (k) {
    case K::Key:
      return "key";
    case K::Press:
      return "press";
    case K::Move:
      return "move";
    case K::Release:
      return "release";
    case K::Focus:
      return "focus";
    case K::Minimize:
      return "minimize";
  }
  return "?";
}

// One pass over one text: words_ holds the current line's words, and each step forward replaces
// them. The reader keeps a view of the text and a reference to the error, so both must outlive it.
class Reader {
 public:
  Reader(std::string_view text, ReplayError& error) : lines_(text), error_(error) {}

  std::optional<Replay> Read() {
    Replay r;
    if (!Header(r)) return std::nullopt;
    int64_t last = 0;
    bool ended = false;
    while (Next()) {
      // Reading goes on after the end line just to find this case; trailing blank lines are
      // skipped by Next and do no harm.
      if (ended) return Fail("nothing may follow the end line");
      if (words_.size() == 2 && words_[0] == "end") {
        uint64_t n = 0;
        if (!ParseCount(words_[1].c_str(), kMaxFrames, n))
          return Fail("end wants the frames run, a whole count up to " + std::to_string(kMaxFrames));
        // Frames count from 0, so the last event's frame must itself be among those run: after an
        // event at frame 20, "end 20" is refused and "end 21" is the least that passes. Without
        // events even "end 0" is accepted.
        if (!r.events.empty() && static_cast<int64_t>(n) <= last)
          return Fail("end " + words_[1] + " is not past the last event's frame " + std::to_string(last));
        r.frames = static_cast<int64_t>(n);
        ended = true;
        continue;
      }
      ReplayEvent e;
      if (!Event(e)) return std::nullopt;
      // Equal frames are fine, and such events keep their order in the file. After frame 20,
      // another 20 passes and 19 does not.
      if (e.frame < last)
        return Fail("frame " + std::to_string(e.frame) + " comes after frame " + std::to_string(last) +
                    ": frames must not go back");
      last = e.frame;
      r.events.push_back(e);
    }
    if (!ended) return Fail("the replay stops without its end line (was the recording cut short?)");
    return r;
  }

 private:
  // The next line with words on it; blank lines are passed over.
  bool Next() {
    // Skipped blank lines still count in lines_.Number(), so an error names the line as an editor
    // shows it.
    while (lines_.Next()) {
      words_ = lines_.Words();
      if (!words_.empty()) return true;
    }
    return false;
  }

  std::nullopt_t Fail(const std::string& message) {
    if (error_.message.empty()) {
      error_.line = lines_.Number() > 0 ? lines_.Number() : 1;
      error_.message = message;
    }
    return std::nullopt;
  }

  // The first line is taken with lines_.Next(), not Next(), so a blank line ahead of it is
  // refused. The format and the game's version are compared as text before anything else is read:
  // "01" is not format "1". Then seed, screen and fps must follow in this order.
  bool Header(Replay& r) {
    if (!lines_.Next()) return Fail("an empty file, not a replay"), false;
    words_ = lines_.Words();
    if (words_.empty() || words_[0] != kReplayFormat)
      return Fail(std::string("not a replay: the first line must start with \"") + kReplayFormat + "\""), false;
    if (words_.size() != 3) return Fail(std::string("wants \"") + kReplayFormat + " FORMAT VERSION\""), false;
    if (words_[1] != std::to_string(kReplayFormatVersion))
      return Fail("replay format " + words_[1] + "; this build reads format " + std::to_string(kReplayFormatVersion)),
             false;
    if (words_[2] != kProductVersion)
      return Fail("recorded by version " + words_[2] + " of the game; this is version " + kProductVersion), false;

    if (!Expect("seed", 1)) return false;
    if (!ParseCount(words_[1].c_str(), UINT64_MAX, r.seed)) return Fail("seed wants a whole number"), false;
    if (!Expect("screen", 2)) return false;
    if (!ReadScreen(words_, 1, r.screen))
      return Fail("screen wants a width and a height in whole pixels from 1 to " + std::to_string(kMaxScreen)), false;
    if (!Expect("fps", 1)) return false;
    double fps = 0;
    // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
    if (!ParseNumber(words_[1].c_str(), fps) || !(fps > 0 && fps <= 1000))
      return Fail("fps wants a rate above 0 and up to 1000"), false;
    r.fps = static_cast<float>(fps);
    return true;
  }

  // On success words_ holds the wanted line with exactly this many values, which is what lets
  // Header index words_[1] and words_[2] unchecked.
  bool Expect(const char* word, size_t values) {
    if (!Next()) return Fail(std::string("the replay stops before its ") + word + " line"), false;
    if (words_[0] != word || words_.size() != values + 1)
      return Fail(std::string("wants \"") + word + (values == 1 ? " VALUE" : " WIDTH HEIGHT") + "\" here"), false;
    return true;
  }

  // Reads the line in words_ as frame, event name, values. Each branch checks the number of values
  // with wants before it indexes them, and sets just the fields its event uses, so e must come in
  // fresh.
  bool Event(ReplayEvent& e) {
    using K = engine::InputEvent::Kind;
    uint64_t frame = 0;
    if (!ParseCount(words_[0].c_str(), kMaxFrames, frame))
      return Fail("\"" + words_[0] + "\" is not a frame number, nor \"end\""), false;
    e.frame = static_cast<int64_t>(frame);
    if (words_.size() < 2) return Fail("frame " + words_[0] + " has no event"), false;
    const std::string& what = words_[1];
    const size_t args = words_.size() - 2;
    auto wants = [&](size_t n, const char* form) {
      if (args == n) return true;
      Fail(what + " wants \"" + form + "\"");
      return false;
    };
    if (what == "press" || what == "move" || what == "release") {
      if (!wants(2, "X Y")) return false;
      e.input.kind = what == "press" ? K::Press : what == "move" ? K::Move : K::Release;
      if (!ReadFloat(words_[2], e.input.position.x) || !ReadFloat(words_[3], e.input.position.y))
        return Fail(what + ": X and Y are pixels, numbers within a million"), false;
    } else if (what == "key") {
      if (!wants(2, "NAME down|up")) return false;
      e.input.kind = K::Key;
      if (!engine::KeyFromName(words_[2].c_str(), e.input.key)) return Fail("no key is named " + words_[2]), false;
      if (words_[3] != "down" && words_[3] != "up") return Fail("a key goes down or up"), false;
      e.input.on = words_[3] == "down";
    } else if (what == "focus" || what == "minimize") {
      if (!wants(1, "on|off")) return false;
      e.input.kind = what == "focus" ? K::Focus : K::Minimize;
      if (!ReadOnOff(words_[2], e.input.on)) return Fail(what + " is on or off"), false;
    } else if (what == "screen") {
      if (!wants(2, "WIDTH HEIGHT")) return false;
      e.isScreen = true;
      if (!ReadScreen(words_, 2, e.screen))
        return Fail("screen wants a width and a height in whole pixels from 1 to " + std::to_string(kMaxScreen)), false;
    } else {
      return Fail("unknown event \"" + what + "\""), false;
    }
    return true;
  }

  TextLines lines_;
  ReplayError& error_;
  std::vector<std::string> words_;
};

}  // namespace

std::optional<Replay> ParseReplay(std::string_view text, ReplayError& error) {
  // Fail keeps a message that is already there, so an error object used before must be emptied
  // first.
  error = {};
  return Reader(text, error).Read();
}

// Writes the four lines in the order Header demands them; events and frames are not looked at.
std::string FormatReplayHeader(const Replay& r) {
  return std::string(kReplayFormat) + " " + std::to_string(kReplayFormatVersion) + " " + kProductVersion + "\nseed " +
         std::to_string(r.seed) + "\nscreen " + std::to_string(r.screen.width) + " " + std::to_string(r.screen.height) +
         "\nfps " + FloatText(r.fps) + "\n";
}

std::string FormatReplayEvent(const ReplayEvent& e) {
  using K = engine::InputEvent::Kind;
  std::string s = std::to_string(e.frame) + " ";
  // A resize leaves before input is touched, as its kind means nothing here.
  if (e.isScreen) return s + "screen " + std::to_string(e.screen.width) + " " + std::to_string(e.screen.height) + "\n";
  s += KindWord(e.input.kind);
  switch (e.input.kind) {
    case K::Press:
    case K::Move:
    case K::Release:
      s += " " + FloatText(e.input.position.x) + " " + FloatText(e.input.position.y);
      break;
    case K::Key:
      s += std::string(" ") + engine::KeyName(e.input.key) + (e.input.on ? " down" : " up");
      break;
    case K::Focus:
    case K::Minimize:
      s += e.input.on ? " on" : " off";
      break;
  }
  return s + "\n";
}

std::string FormatReplayEnd(int64_t frames) { return "end " + std::to_string(frames) + "\n"; }

// The header is flushed before any input arrives. screen_ remembers the size last written, so
// BeforeStep can tell when a resize needs a line.
ReplayRecorder::ReplayRecorder(std::ostream& out, uint64_t seed, engine::ScreenSize screen, float fps)
    : out_(out), screen_(screen) {
  Replay r;
  r.seed = seed;
  r.screen = screen;
  r.fps = fps;
  out_ << FormatReplayHeader(r);
  out_.flush();
  engine::Input::SetListener(this);
}

// Stops Input from calling a destroyed recorder. No end line is written here, so a recording
// dropped without Finish is refused by Read.
ReplayRecorder::~ReplayRecorder() { engine::Input::SetListener(nullptr); }

// The event waits without a frame number; the next BeforeStep gives it one.
void ReplayRecorder::OnInput(const engine::InputEvent& e) { pending_.push_back(e); }

// Turns the waiting input into text for this frame: a press queued before frame 12 becomes "12
// press 240 400". Lines left by a frame that never reached AfterStep are cleared first.
void ReplayRecorder::BeforeStep(int64_t frame, engine::ScreenSize screen) {
  frame_ = frame;
  frameLines_.clear();
  ReplayEvent e;
  e.frame = frame;
  for (const engine::InputEvent& in : pending_) {
    e.input = in;
    frameLines_ += FormatReplayEvent(e);
  }
  pending_.clear();
  // A resize is written after the frame's input and only when the size differs from the last one
  // recorded.
  if (screen.width != screen_.width || screen.height != screen_.height) {
    screen_ = screen;
    ReplayEvent s;
    s.frame = frame;
    s.isScreen = true;
    s.screen = screen;
    frameLines_ += FormatReplayEvent(s);
  }
}

void ReplayRecorder::AfterStep() {
  if (frameLines_.empty()) return;
  out_ << frameLines_;
  frameLines_.clear();
  // Now and then on disk, so a crash keeps most of a long recording to look at.
  if (frame_ % 60 == 0) out_.flush();
}

// Input still waiting belongs to a frame that will not step, so it is dropped. frames must be past
// the last event written, or Read refuses the file: after frames 0 to 20 it is 21.
void ReplayRecorder::Finish(int64_t frames) {
  pending_.clear();
  out_ << FormatReplayEnd(frames);
  out_.flush();
}

// A stream that has failed stays failed until its state is cleared, so asking once at the end also
// covers earlier writes.
bool ReplayRecorder::Good() const { return static_cast<bool>(out_); }

}  // namespace app
