// Line by line through a text, with line numbers and the words of each line, for the
// small text files the harness reads (replays, scripts).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

class TextLines {
 public:
  explicit TextLines(std::string_view text) : text_(text) {}

  // Moves to the next line; false past the last. A final newline ends the last line
  // rather than starting an empty one; a carriage return before a newline is dropped.
  bool Next() {
    if (pos_ >= text_.size()) return false;
    size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    line_ = text_.substr(pos_, end - pos_);
    if (!line_.empty() && line_.back() == '\r') line_.remove_suffix(1);
    pos_ = end + 1;
    ++number_;
    return true;
  }
  int Number() const { return number_; }
  std::string_view Line() const { return line_; }

  // The line's words, split on spaces and tabs; up to `stop` (e.g. '#') when given.
  std::vector<std::string> Words(char stop = '\0') const {
    std::vector<std::string> words;
    std::string word;
    for (char c : line_) {
      if (stop && c == stop) break;
      if (c == ' ' || c == '\t') {
        if (!word.empty()) words.push_back(std::move(word));
        word.clear();
      } else {
        word += c;
      }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
  }

 private:
  std::string_view text_;
  std::string_view line_;
  size_t pos_ = 0;
  int number_ = 0;
};

}  // namespace app
