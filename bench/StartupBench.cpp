// The program as a player starts it, in an offscreen window (run them under the same conditions as the
// game: `SDL_VIDEODRIVER=offscreen ./build/dunkstorm_bench --benchmark_filter=Startup`):
//   - time from the process's start to its first presented frame (aim: 0.2 s or less on this machine);
//   - its resident memory on the idle main menu, beside a bare SDL2 + OpenGL ES 3 window made in a
//     child of this benchmark on the same driver (aim: within 30 MB of it), and beside such a window
//     with the game's own surface (4 samples per pixel, 24-bit depth) that draws a triangle;
//   - the CPU share of an idle main menu (aim: a small part of one core, nowhere near a whole one).
// Not timed tests: figures to compare by eye against the aims.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <GLES3/gl3.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game/GameMode.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string FreshDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dunkstorm-startup-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return std::filesystem::temp_directory_path().string();
    return pattern;
}

// The program with `args`, its stderr on a pipe; returns the pid (-1 on failure) and the pipe's read end.
pid_t Spawn(const std::vector<std::string>& args, int& errRead) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    std::string exe = DUNKSTORM_EXE;
    argv.push_back(exe.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    errRead = fds[0];
    return pid;
}

long KilobytesResident(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    double ticks = 0.0;
    for (int i = 1; i <= 15 && stat >> field; ++i) {
        if (i == 14 || i == 15) ticks += std::stod(field);  // utime, stime
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void Reap(pid_t pid, int errRead) {
    int status = 0;
    waitpid(pid, &status, 0);
    close(errRead);
}

void BM_StartupTimeToFirstFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string data = FreshDataDir();
    double total = 0.0;
    for (auto _ : state) {
        int err = -1;
        const auto start = Clock::now();
        const pid_t pid = Spawn({"--seconds", "0.5", "--data-dir", data}, err);
        if (pid < 0) {
            state.SkipWithError("cannot start the program");
            return;
        }
        // The window logs its first presented frame; the time is read here, from the process's start.
        std::string line;
        char c;
        double seconds = -1.0;
        while (read(err, &c, 1) == 1) {
            if (c != '\n') {
                line += c;
                continue;
            }
            if (line.find("First frame presented") != std::string::npos && seconds < 0.0) {
                seconds = std::chrono::duration<double>(Clock::now() - start).count();
            }
            line.clear();
        }
        Reap(pid, err);
        if (seconds < 0.0) {
            state.SkipWithError("no first frame logged");
            return;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["first_frame_s"] = total / static_cast<double>(state.iterations());
    state.counters["aim_s"] = 0.2;
}
BENCHMARK(BM_StartupTimeToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A shader pair that places one triangle from gl_VertexID alone (no buffers): the least a drawing
// window compiles.
GLuint TriangleProgram() {
    const char* vs =
        "#version 300 es\n"
        "void main() { vec2 p = vec2(float(gl_VertexID == 1), float(gl_VertexID == 2)) - 0.5;"
        " gl_Position = vec4(p, 0.0, 1.0); }\n";
    const char* fs =
        "#version 300 es\nprecision mediump float; out vec4 color;"
        " void main() { color = vec4(1.0, 0.5, 0.2, 1.0); }\n";
    const GLuint program = glCreateProgram();
    for (auto [type, text] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked ? program : 0;
}

// A bare SDL2 window with an OpenGL ES 3 context that clears and swaps a few frames: the floor any game
// window pays on this driver. Made in a child process so this process's own libraries do not count.
// With `samples` > 0 the window has the game's own surface (that many samples per pixel, 24-bit depth)
// and draws one triangle a frame: the floor a window configured like the game's pays (sample buffers,
// the driver's compiled shader code) before any asset of the game's own.
long BareWindowKilobytes(int samples) {
    int fds[2];
    if (pipe(fds) != 0) return 0;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        long kb = 0;
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
            if (samples > 0) {
                SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
                SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
                SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
                SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
            }
            SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 540, 960, SDL_WINDOW_OPENGL);
            SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
            if (context != nullptr) {
                GLuint program = 0;
                if (samples > 0) program = TriangleProgram();
                for (int i = 0; i < 30; ++i) {
                    glClearColor(0.1f, 0.1f, 0.2f, 1.0f);
                    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                    if (program != 0) {
                        glUseProgram(program);
                        glDrawArrays(GL_TRIANGLES, 0, 3);
                    }
                    SDL_GL_SwapWindow(window);
                }
                kb = KilobytesResident(getpid());
            }
        }
        if (write(fds[1], &kb, sizeof kb) != static_cast<ssize_t>(sizeof kb)) kb = 0;
        _exit(0);
    }
    close(fds[1]);
    long kb = 0;
    if (read(fds[0], &kb, sizeof kb) != static_cast<ssize_t>(sizeof kb)) kb = 0;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return kb;
}

// The idle main menu, measured between its second and its fourth second (the start-up's work is over):
// resident memory and CPU share.
void BM_StartupIdleMenuMemoryAndCpu(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string data = FreshDataDir();
    long gameKb = 0, bareKb = 0, bareMsaaKb = 0;
    double cpuShare = 0.0;
    for (auto _ : state) {
        bareKb = BareWindowKilobytes(0);
        bareMsaaKb = BareWindowKilobytes(4);
        int err = -1;
        const pid_t pid = Spawn({"--scene", dunk::scene_names::kMainMenu, "--seconds", "4.5", "--log-level", "error", "--data-dir", data}, err);
        if (pid < 0) {
            state.SkipWithError("cannot start the program");
            return;
        }
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const double cpu0 = CpuSeconds(pid);
        const auto t0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        cpuShare = (CpuSeconds(pid) - cpu0) / std::chrono::duration<double>(Clock::now() - t0).count();
        gameKb = KilobytesResident(pid);
        Reap(pid, err);
    }
    state.counters["game_rss_MB"] = static_cast<double>(gameKb) / 1024.0;
    state.counters["bare_window_rss_MB"] = static_cast<double>(bareKb) / 1024.0;
    state.counters["over_bare_MB"] = static_cast<double>(gameKb - bareKb) / 1024.0;
    state.counters["aim_over_bare_MB"] = 30.0;
    state.counters["bare_msaa_window_rss_MB"] = static_cast<double>(bareMsaaKb) / 1024.0;
    state.counters["over_bare_msaa_MB"] = static_cast<double>(gameKb - bareMsaaKb) / 1024.0;
    state.counters["idle_menu_cpu_share"] = cpuShare;
}
BENCHMARK(BM_StartupIdleMenuMemoryAndCpu)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
