// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// Starts a program on the X display named by $DISPLAY and watches its windows
// from outside, the way they reach the screen: when the first one is mapped,
// when it is first painted, then every rectangle painted into it, with the
// program's CPU time at that moment. bench/measure.sh drives it.
//
// usage: zaffle_xprobe [--seconds S] [--frames FILE] -- program [args...]
//   Without --seconds it stops as soon as the first paint is seen. With it,
//   it watches S seconds more, then reads the program's memory figures.
//   --frames FILE gets one line per painted rectangle: microseconds since
//   start, CPU nanoseconds so far (all threads, from the scheduler), CPU
//   clock ticks so far (utime + stime of /proc/<pid>/stat), x, y, width,
//   height.
//   Prints one line of name=value pairs, then ends the program (SIGTERM).
//
// or: zaffle_xprobe --circle X,Y,R
//   moves the pointer round a circle every 50 ms until it is ended.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t MicrosecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
}

// CPU time of all the program's threads, in nanoseconds: the scheduler's own
// account, exact where /proc/<pid>/stat counts in 10 ms clock ticks.
std::int64_t CpuNanoseconds(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir)
        return -1;
    std::int64_t total = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        std::int64_t onCpu = 0;
        if (schedstat >> onCpu)
            total += onCpu;
    }
    closedir(dir);
    return total;
}

// utime + stime from /proc/<pid>/stat, in clock ticks, for comparison.
long StatCpuTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t afterName = line.rfind(')');
    if (afterName == std::string::npos)
        return -1;
    // After the name come the fields from 3 (state) on; utime is 14, stime 15.
    std::istringstream fields(line.substr(afterName + 1));
    std::string field;
    for (int number = 3; number < 14; ++number)
        fields >> field;
    long utime = -1, stime = -1;
    fields >> utime >> stime;
    return fields ? utime + stime : -1;
}

// A "Name:   1234 kB" line of a /proc file, in kB.
long ProcKilobytes(pid_t pid, const char* file, const char* name)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    std::string line;
    const std::size_t length = std::strlen(name);
    while (std::getline(in, line)) {
        if (line.compare(0, length, name) == 0 && line.size() > length && line[length] == ':')
            return std::strtol(line.c_str() + length + 1, nullptr, 10);
    }
    return -1;
}

pid_t Launch(char* argv[])
{
    const pid_t pid = fork();
    if (pid == 0) {
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execvp(argv[0], argv);
        _exit(127);
    }
    return pid;
}

// SIGTERM, and SIGKILL a second later: oneko's SIGTERM handler calls Xlib
// and can deadlock on Xlib's own lock.
void Stop(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    for (int wait = 0; wait < 100; ++wait) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
}

int IgnoreErrors(Display*, XErrorEvent*)
{
    return 0;  // a window gone before we watched it is no fault of ours
}

struct Rectangle {
    std::int64_t at;
    std::int64_t cpu;
    long statTicks;
    int x, y, width, height;
};

int Watch(double seconds, const char* framesFile, char* program[])
{
    Display* display = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fputs("zaffle_xprobe: no X display with the DAMAGE extension\n", stderr);
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    std::set<Window> windows;
    std::vector<Rectangle> rectangles;
    rectangles.reserve(1 << 16);
    std::int64_t mapped = -1, painted = -1;
    int status = 0;
    bool exited = false;

    const Clock::time_point start = Clock::now();
    const pid_t pid = Launch(program);
    const std::int64_t watchFor = static_cast<std::int64_t>(seconds * 1e6);
    const int fd = ConnectionNumber(display);
    long statAtFirstPaint = -1;
    std::int64_t cpu = 0;
    long statTicks = 0;
    for (;;) {
        const std::int64_t now = MicrosecondsSince(start);
        if (painted >= 0 && now >= painted + watchFor)
            break;
        if (now > 30'000'000 && painted < 0)
            break;  // never painted
        if (waitpid(pid, &status, WNOHANG) == pid) {
            exited = true;
            break;
        }
        if (!XPending(display)) {
            pollfd wait{fd, POLLIN, 0};
            poll(&wait, 1, 10);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        const std::int64_t at = MicrosecondsSince(start);
        if (event.type == CreateNotify && painted < 0) {
            // Watch every window the program creates before it first paints.
            windows.insert(event.xcreatewindow.window);
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportRawRectangles);
            XFlush(display);
        } else if (event.type == MapNotify && mapped < 0 && windows.count(event.xmap.window)) {
            mapped = at;
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (!windows.count(damage.drawable))
                continue;
            if (painted < 0) {
                painted = at;
                statAtFirstPaint = StatCpuTicks(pid);
            }
            // One reading of the CPU time per frame: rectangles that come
            // within 2 ms of the last reading share it.
            if (rectangles.empty() || at - rectangles.back().at > 2000) {
                cpu = CpuNanoseconds(pid);
                statTicks = StatCpuTicks(pid);
            }
            rectangles.push_back({at, cpu, statTicks, damage.area.x, damage.area.y, damage.area.width,
                damage.area.height});
        }
    }

    const std::int64_t end = MicrosecondsSince(start);
    long hwm = -1, rss = -1, privateDirty = -1;
    std::int64_t cpuAtEnd = -1, cpuAtFirstPaint = rectangles.empty() ? -1 : rectangles.front().cpu;
    long statAtEnd = -1;
    if (!exited) {
        cpuAtEnd = CpuNanoseconds(pid);
        statAtEnd = StatCpuTicks(pid);
        hwm = ProcKilobytes(pid, "status", "VmHWM");
        rss = ProcKilobytes(pid, "status", "VmRSS");
        privateDirty = ProcKilobytes(pid, "smaps_rollup", "Private_Dirty");
        Stop(pid);
    }
    std::printf("pid=%d mapped_ms=%.1f painted_ms=%.1f end_ms=%.1f exited_early=%d cpu_first_paint_ns=%lld "
                "cpu_end_ns=%lld stat_ticks_first_paint=%ld stat_ticks_end=%ld hwm_kb=%ld rss_kb=%ld "
                "private_dirty_kb=%ld rectangles=%zu\n",
        static_cast<int>(pid), mapped / 1000.0, painted / 1000.0, end / 1000.0, exited ? 1 : 0,
        static_cast<long long>(cpuAtFirstPaint), static_cast<long long>(cpuAtEnd), statAtFirstPaint, statAtEnd, hwm,
        rss, privateDirty, rectangles.size());
    if (framesFile) {
        if (std::FILE* file = std::fopen(framesFile, "w")) {
            for (const Rectangle& r : rectangles)
                std::fprintf(file, "%lld %lld %ld %d %d %d %d\n", static_cast<long long>(r.at),
                    static_cast<long long>(r.cpu), r.statTicks, r.x, r.y, r.width, r.height);
            std::fclose(file);
        }
    }
    XCloseDisplay(display);
    return painted >= 0 ? 0 : 1;
}

int Circle(int x, int y, int radius)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("zaffle_xprobe: no X display\n", stderr);
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    // Once round in 2 s, faster than the cat runs, so it never catches up.
    for (double angle = 0;; angle += 2 * M_PI / 40) {
        XWarpPointer(display, None, root, 0, 0, 0, 0, x + static_cast<int>(radius * std::cos(angle)),
            y + static_cast<int>(radius * std::sin(angle)));
        XFlush(display);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

int Usage()
{
    std::fputs("usage: zaffle_xprobe [--seconds S] [--frames FILE] -- program [args...]\n"
               "       zaffle_xprobe --circle X,Y,R\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char* argv[])
{
    double seconds = 0;
    const char* framesFile = nullptr;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--circle") == 0 && hasValue) {
            int x = 0, y = 0, radius = 0;
            if (std::sscanf(argv[i + 1], "%d,%d,%d", &x, &y, &radius) != 3)
                return Usage();
            return Circle(x, y, radius);
        }
        if (std::strcmp(argv[i], "--seconds") == 0 && hasValue)
            seconds = std::strtod(argv[++i], nullptr);
        else if (std::strcmp(argv[i], "--frames") == 0 && hasValue)
            framesFile = argv[++i];
        else if (std::strcmp(argv[i], "--") == 0 && i + 1 < argc)
            return Watch(seconds, framesFile, argv + i + 1);
        else
            return Usage();
    }
    return Usage();
}
