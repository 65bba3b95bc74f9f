#pragma once
// Runs the dunkstorm program with arguments and collects its exit code, stdout and stderr.
#include <string>

namespace dunk::test {

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// `environment`, if given, is "NAME=value ..." set for this run alone (so runs can go side by side).
ProgramRun RunDunkstorm(const std::string& arguments, const std::string& environment = "");
// A fresh empty folder for one run's stored settings.
std::string FreshDataDir();
// A fresh folder whose stored settings mark the first-shot tutorial as done, for runs that play on past it.
std::string TutorialDoneDataDir();
// Writes those settings into `dir`.
void MarkTutorialDone(const std::string& dir);

}  // namespace dunk::test
