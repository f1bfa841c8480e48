// The engine's log: normal and error lines, to stderr by default, capturable in tests.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Normal, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view line) { Write(LogLevel::Normal, line); }
  static void Error(std::string_view line) { Write(LogLevel::Error, line); }
  static void Write(LogLevel level, std::string_view line);
  // A line from streamable parts, built only when it goes somewhere: a quiet log costs
  // a frame that logs nothing, not even the line's memory. Info("loaded ", n, " keys").
  template <typename First, typename Second, typename... Rest>
  static void Info(const First& first, const Second& second, const Rest&... rest);
  // Whether a line at this level is written anywhere (a sink, or stderr).
  static bool Enabled(LogLevel level);

  // Replaces the output; an empty sink restores stderr. Returns the previous sink.
  static Sink SetSink(Sink sink);
  // Silences normal lines on stderr (errors still print); headless runs use it.
  static void SetQuiet(bool quiet);
};

// Collects log lines while alive; tests use it to assert on what was logged.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  bool Contains(std::string_view fragment, LogLevel level) const;
  bool Contains(std::string_view fragment) const;
  int CountErrors() const;

 private:
  std::vector<Line> lines_;
  Log::Sink previous_;
};

// Builds a line from streamable parts: LogLine("loaded ", n, " keys").
template <typename... Parts>
std::string LogLine(const Parts&... parts) {
  std::ostringstream s;
  (s << ... << parts);
  return s.str();
}

template <typename First, typename Second, typename... Rest>
void Log::Info(const First& first, const Second& second, const Rest&... rest) {
  if (Enabled(LogLevel::Normal)) Write(LogLevel::Normal, LogLine(first, second, rest...));
}

}  // namespace engine
