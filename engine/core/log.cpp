// Log output and the test capture.
#include "engine/core/log.h"

#include <cstdio>

namespace engine {

namespace {
// Routes each line to one place: the installed sink if there is one, otherwise stderr. LogCapture
// installs itself as the sink while it lives and puts the previous one back.
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
bool& Quiet() {
  static bool quiet = false;
  return quiet;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  if (auto& sink = CurrentSink()) {
    sink(level, line);
    return;
  }
  // Quiet matters only without a sink, so a capture still receives normal lines.
  if (level == LogLevel::Normal && Quiet()) return;
  // The explicit length is needed because a string_view need not end in a null character.
  std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "",
               static_cast<int>(line.size()), line.data());
}

bool Log::Enabled(LogLevel level) { return CurrentSink() || level == LogLevel::Error || !Quiet(); }

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::SetQuiet(bool quiet) { Quiet() = quiet; }

LogCapture::LogCapture() {
  previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
}

// Nested captures must end in reverse order of creation, or a sink pointing at a dead capture
// would be reinstalled.
LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view fragment, LogLevel level) const {
  for (const auto& l : lines_)
    if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
  return false;
}

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

int LogCapture::CountErrors() const {
  int n = 0;
  for (const auto& l : lines_) n += l.level == LogLevel::Error;
  return n;
}

}  // namespace engine
