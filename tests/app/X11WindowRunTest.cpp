// The game on an X display (a private Xvfb): the window opens with a GLES 3 context and presents. EGL is
// what the game asks for there; SDL_VIDEO_X11_FORCE_EGL=0 lets SDL take GLX's ES profile instead, whose
// window Mesa gives a 32-bit depth buffer that the renderer's kept backdrop (24-bit) cannot be copied into.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/RunProgram.h"

extern char** environ;

namespace dunk::test {
namespace {

// A private X server for the suite; it chooses a free display itself (-displayfd), so runs side by side
// never meet.
class PrivateXServer {
public:
    PrivateXServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                              "1280x1024x24", "-nolisten",  "tcp",      nullptr};
        if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        // The server writes its display number once it accepts clients.
        std::string number;
        char c = 0;
        while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~PrivateXServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    const std::string& Display() const { return display_; }  // empty when no server started

private:
    pid_t pid_ = -1;
    std::string display_;
};

TEST(X11WindowRun, OpensAGles3ContextAndPresents) {
    PrivateXServer server;
    if (server.Display().empty()) GTEST_SKIP() << "no Xvfb here";
    const std::string dir = FreshDataDir();
    const ProgramRun run = RunDunkstorm("--scene Game --seconds 6 --log-level info --data-dir " + dir,
                                        "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy DISPLAY=" + server.Display());
    std::filesystem::remove_all(dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("Window opened with the x11 video driver, drawable 540x960"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Renderer: OpenGL ES 3."), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("First frame presented"), std::string::npos) << run.err;
    // At full scale the scene goes straight into the window over its kept backdrop: the window's depth
    // takes the copy.
    EXPECT_EQ(run.err.find("kept backdrop cannot be copied into the window"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace dunk::test
