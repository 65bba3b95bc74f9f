#pragma once
// Runs the dunkstorm program with arguments and collects its exit code, stdout and stderr.
#include <string>

namespace dunk::test {

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

ProgramRun RunDunkstorm(const std::string& arguments);
// A fresh empty folder for one run's stored settings.
std::string FreshDataDir();

}  // namespace dunk::test
