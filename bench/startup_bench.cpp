// The start of the main program to its first window (the logon window),
// beside a Qt program that shows one label: from just before the process is
// started until the X server maps the window. Runs its own Xvfb and a fresh
// data folder prepared by qm-newdata, with its own installation settings.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

pid_t spawn(const std::vector<std::string>& args, const fs::path& cwd, const std::vector<std::string>& env,
            int stdoutFd = -1) {
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(cwd.c_str()) != 0) _exit(126);
        for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
        if (stdoutFd >= 0) dup2(stdoutFd, STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        if (stdoutFd < 0) dup2(null, STDOUT_FILENO);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

void stopProcess(pid_t pid) {
    kill(pid, SIGKILL);
    int status;
    waitpid(pid, &status, 0);
}

struct Setup {
    fs::path dir;
    pid_t xvfb = -1;
    std::string display;
    std::vector<std::string> env;
    xcb_connection_t* x = nullptr;
    xcb_atom_t wmName = 0, netWmName = 0;

    Setup() {
        std::string t = (fs::temp_directory_path() / "qmstart-XXXXXX").string();
        dir = mkdtemp(t.data());
        fs::create_directories(dir / "config/quillmark");
        fs::create_directories(dir / "data");
        std::ofstream(dir / "config/quillmark/install.ini") << "[Security]\nOwnerPassword=bench-owner\n";
        env = {"XDG_CONFIG_HOME=" + (dir / "config").string(), "QT_QPA_PLATFORM=xcb"};
        pid_t p = spawn({QM_NEWDATA, (dir / "data").string()}, dir, env);
        int status = 0;
        waitpid(p, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();

        int fds[2];
        if (pipe(fds) != 0) std::abort();
        xvfb = spawn({XVFB, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                     dir, {}, -1);
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) std::abort();
        display = ":" + number;
        env.push_back("DISPLAY=" + display);
        x = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(x)) std::abort();
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
        wmName = atom("WM_NAME");
        netWmName = atom("_NET_WM_NAME");
        xcb_flush(x);
    }
    ~Setup() {
        if (x) xcb_disconnect(x);
        if (xvfb > 0) stopProcess(xvfb);
        fs::remove_all(dir);
    }

    xcb_atom_t atom(const char* name) {
        auto* r = xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, uint16_t(strlen(name)), name), nullptr);
        xcb_atom_t a = r ? r->atom : 0;
        free(r);
        return a;
    }

    std::string title(xcb_window_t w, xcb_atom_t property) {
        auto* r = xcb_get_property_reply(x, xcb_get_property(x, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                                         nullptr);
        std::string s;
        if (r) s.assign(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
        free(r);
        return s;
    }

    // Seconds from just before the program starts until a window titled
    // `wanted` is mapped.
    double timeToWindow(const std::vector<std::string>& args, const std::string& wanted) {
        while (auto* e = xcb_poll_for_event(x)) free(e);
        const auto t0 = std::chrono::steady_clock::now();
        pid_t pid = spawn(args, dir / "data", env);
        double seconds = -1;
        while (seconds < 0) {
            xcb_generic_event_t* e = xcb_wait_for_event(x);
            if (!e) std::abort();
            if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
                if (title(m->window, netWmName) == wanted || title(m->window, wmName) == wanted)
                    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            }
            free(e);
        }
        stopProcess(pid);
        return seconds;
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void BM_FirstWindow(benchmark::State& st, const char* program, const char* title) {
    Setup& s = setup();
    for (auto _ : st) st.SetIterationTime(s.timeToWindow({program}, title));
}

BENCHMARK_CAPTURE(BM_FirstWindow, OneLabel, QM_ONE_LABEL, "One label")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_FirstWindow, LogonWindow, QM_TARNWICK, "Verifying Password")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
