// Reads an executable's command line flag by flag. The options every executable of
// the game takes are read here once, so they are checked alike and named alike in
// errors; a bad or missing value prints one line naming the flag and exits with 2.
#pragma once

#include <string>

#include "app/harness/game_host.h"

namespace app {

class ArgReader {
 public:
  ArgReader(const char* program, int argc, char** argv) : program_(program), argc_(argc), argv_(argv) {}

  // Moves to the next flag; false once all are read.
  bool Next();
  const std::string& Flag() const { return flag_; }
  // The current flag's value (the next argument); exits with 2 when there is none.
  const char* Value();
  // Reads the current flag when it is one every executable takes (--data-dir,
  // --content-dir, --seed, --fps, --verbose) and returns true; false for any other.
  bool ReadCommon(HostOptions& opts, bool& verbose);
  // Prints "program: " and the message on stderr and exits with 2.
  [[noreturn]] void Fail(const std::string& message) const;

 private:
  const char* program_;
  int argc_;
  char** argv_;
  int i_ = 0;
  std::string flag_;
};

}  // namespace app
