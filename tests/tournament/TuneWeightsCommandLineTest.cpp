/*
 * Runs the tune_weights program as a child process and checks its exit status and its messages.
 * TuneWeights builds the shell command, reads the output to its end and returns both in an
 * Outcome, which the tests compare with the expected status and text.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A status of -1 covers a pipe that could not be opened and a child ended by a signal, so neither
// can pass for the expected 0 or 2.
struct Outcome {
  int status = -1;  // the exit status, -1 when it did not exit
  std::string output;
};

// Runs tune_weights with the arguments (each a word without quotes) and
// gathers what it writes on stdout and stderr.
Outcome TuneWeights(const std::string& arguments) {
  Outcome run;
  // popen reads only the child's stdout, so stderr is folded into it to catch the error messages
  // as well.
  const std::string command = std::string(MORVANE_TUNE_WEIGHTS) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[256];
  // fread adds no closing zero, so the length goes to append. Reading until nothing is left lets
  // the child finish writing before pclose waits for it.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
  const int status = pclose(pipe);
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

TEST(TuneWeightsCommandLine, RefusesBadValuesWithAMessageAndStatus2) {
  struct Case {
    const char* arguments;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"--games 0 --out /dev/null", "bad value for --games: 0"},
      {"--games 99999999999999999999 --out /dev/null", "bad value for --games"},
      {"--games 12x --out /dev/null", "bad value for --games: 12x"},
      {"--rounds -1 --out /dev/null", "bad value for --rounds: -1"},
      {"--exact 21 --out /dev/null", "bad value for --exact: 21"},
      {"--threads 0 --out /dev/null", "bad value for --threads: 0"},
      {"--ridge 0 --out /dev/null", "bad value for --ridge: 0"},
      {"--ridge nan --out /dev/null", "bad value for --ridge: nan"},
      {"--steps=ten --out /dev/null", "bad value for --steps: ten"},
      {"--seed -3 --out /dev/null", "bad value for --seed: -3"},
      {"--out /dev/null --threads", "missing value for --threads"},
      {"--colour red --out /dev/null", "unknown option: --colour"},
      {"--games 5", "--out is needed"},
  };
  for (const Case& c : cases) {
    const Outcome run = TuneWeights(c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.output;
    // The message may stand anywhere in the output, so other text around it does no harm.
    EXPECT_NE(run.output.find(std::string("tune_weights: ") + c.message), std::string::npos)
        << c.arguments << "\n" << run.output;
  }
}

TEST(TuneWeightsCommandLine, HelpListsEveryOption) {
  const Outcome run = TuneWeights("--help");
  EXPECT_EQ(run.status, 0);
  for (const char* option :
       {"--seed", "--games", "--rounds", "--exact", "--threads", "--ridge", "--steps", "--out"}) {
    EXPECT_NE(run.output.find(option), std::string::npos) << option;
  }
}

}  // namespace
