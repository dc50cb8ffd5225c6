// Runs a subcommand in the test's own process, as `tavirona ARGS...` would.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/subcommands.h"

namespace testing_support {

struct CommandRun {
  int code = -1;  // -1 when the arguments named no subcommand
  std::string out, err;
};

inline CommandRun RunCommand(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  CommandRun run;
  run.code = app::RunSubcommand(args, out, err).value_or(-1);
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace testing_support
