// The start of the main program to its first window (the logon window),
// beside a Qt program that shows one label: from just before the process is
// started until the X server maps the window. Runs its own Xvfb and a fresh
// data folder prepared by qm-newdata, with its own installation settings.
//
// Then the cold start of every report program with the main program open
// on the same data folder (at its logon window): before each start the
// program's binary and every file the main program maps (the Qt libraries,
// the fonts) are dropped from the page cache, and the program's settings
// file is removed, so that each start is a first start from the disk. A
// report program's first window is due within a second.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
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
        netWmPid = atom("_NET_WM_PID");
        xcb_flush(x);
    }
    ~Setup() {
        if (mainProgram > 0) stopProcess(mainProgram);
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

    pid_t windowPid(xcb_window_t w) {
        auto* r = xcb_get_property_reply(x, xcb_get_property(x, 0, w, netWmPid, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        pid_t pid = -1;
        if (r && xcb_get_property_value_length(r) == 4) pid = pid_t(*static_cast<const uint32_t*>(xcb_get_property_value(r)));
        free(r);
        return pid;
    }

    // Starts a program in the data folder and waits until a window that
    // `matches` is mapped; the seconds from just before the start.
    double startAndWait(const std::vector<std::string>& args, pid_t& pid,
                        const std::function<bool(xcb_window_t, pid_t)>& matches) {
        while (auto* e = xcb_poll_for_event(x)) free(e);
        const auto t0 = std::chrono::steady_clock::now();
        pid = spawn(args, dir / "data", env);
        double seconds = -1;
        while (seconds < 0) {
            xcb_generic_event_t* e = xcb_wait_for_event(x);
            if (!e) std::abort();
            if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
                if (matches(m->window, pid))
                    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            }
            free(e);
        }
        return seconds;
    }

    // Seconds from just before the program starts until a window titled
    // `wanted` is mapped.
    double timeToWindow(const std::vector<std::string>& args, const std::string& wanted) {
        pid_t pid = -1;
        const double seconds = startAndWait(args, pid, [&](xcb_window_t w, pid_t) {
            return title(w, netWmName) == wanted || title(w, wmName) == wanted;
        });
        stopProcess(pid);
        return seconds;
    }

    // The main program, open at its logon window on the data folder.
    pid_t mainProgram = -1;
    void openMainProgram() {
        if (mainProgram > 0) return;
        startAndWait({QM_TARNWICK}, mainProgram, [&](xcb_window_t w, pid_t) {
            return title(w, netWmName) == "Verifying Password";
        });
    }

    // Drops a file's pages from the page cache (a first read comes from the disk).
    static void dropFromCache(const fs::path& f) {
        const int fd = open(f.c_str(), O_RDONLY);
        if (fd < 0) return;
        posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        close(fd);
    }

    // Every file a running process maps: its libraries, its fonts.
    static std::set<fs::path> mappedFiles(pid_t pid) {
        std::set<fs::path> files;
        std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
        for (std::string line; std::getline(maps, line);) {
            const auto slash = line.find(" /");
            if (slash != std::string::npos) files.insert(line.substr(slash + 1));
        }
        return files;
    }

    // Seconds from a cold first start of a program until its first window is mapped.
    double coldStart(const fs::path& program) {
        openMainProgram();
        for (const fs::path& f : mappedFiles(mainProgram)) dropFromCache(f);
        dropFromCache(program);
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir / "data"))
            if (e.path().extension() == ".INI" && e.path().stem() == program.filename()) fs::remove(e.path(), ec);
        pid_t pid = -1;
        const double seconds = startAndWait({program.string()}, pid, [&](xcb_window_t w, pid_t started) {
            return windowPid(w) == started && !title(w, netWmName).empty();
        });
        stopProcess(pid);
        return seconds;
    }

    xcb_atom_t netWmPid = 0;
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

void BM_ColdStart(benchmark::State& st, const char* program) {
    Setup& s = setup();
    const fs::path path = fs::path(QM_PROGRAMS) / program;
    double slowest = 0;
    for (auto _ : st) {
        const double seconds = s.coldStart(path);
        slowest = std::max(slowest, seconds);
        st.SetIterationTime(seconds);
    }
    st.counters["slowest_ms"] = slowest * 1000;
    if (slowest > 1.0) st.SkipWithError("the first window came later than a second after the start");
}

#define QM_COLD_START(program) \
    BENCHMARK_CAPTURE(BM_ColdStart, program, #program)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)
QM_COLD_START(fenwold);
QM_COLD_START(pelmora);
QM_COLD_START(quenlow);
QM_COLD_START(brisdane);
QM_COLD_START(corvelle);
QM_COLD_START(dunmarra);
QM_COLD_START(gastrel);
QM_COLD_START(hollicott);
QM_COLD_START(lumbrel);
QM_COLD_START(moltrake);
QM_COLD_START(elsquith);
QM_COLD_START(jorvale);
QM_COLD_START(kestrin);
QM_COLD_START(ivremont);

}  // namespace

BENCHMARK_MAIN();
