/*
 * Runs the program through the shell with stdout and stderr sent to files in a temporary folder,
 * which are read back before that folder is deleted; data folders made here stay on disk for the
 * caller.
 */
#include "app/RunProgram.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace dunk::test {

namespace {
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

std::string FreshDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dunkstorm-test-XXXXXX").string();
    // mkdtemp fills in the X's in place, so the pattern becomes the created folder's path.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

void MarkTutorialDone(const std::string& dir) {
    std::filesystem::create_directories(dir);
    // The temporary stream closes with this statement, so a later run finds the whole file.
    std::ofstream(dir + "/settings.json") << R"({"floats": {}, "ints": {"TutorAvailability": 0}})";
}

std::string TutorialDoneDataDir() {
    std::string dir = FreshDataDir();
    MarkTutorialDone(dir);
    return dir;
}

ProgramRun RunDunkstorm(const std::string& arguments, const std::string& environment) {
    const std::string dir = FreshDataDir();
    const std::string outFile = dir + "/stdout", errFile = dir + "/stderr";
    // The shell splits the arguments, so quotes work in them: '' arrives as one empty argument.
    const std::string command = (environment.empty() ? "" : "env " + environment + " ") + std::string(DUNKSTORM_EXE) +
                                " " + arguments + " >" + outFile + " 2>" + errFile;
    const int status = std::system(command.c_str());
    ProgramRun run;
    // Death by a signal gives 128 plus its number, so SIGKILL (9) reads as 137.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    run.out = ReadAll(outFile);
    run.err = ReadAll(errFile);
    std::filesystem::remove_all(dir);
    return run;
}

}  // namespace dunk::test
