// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// Starts the built program on its own Xvfb display, finds its window, checks
// its client size and closes it as a window manager would.

// GoogleTest first: Xlib's macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

pid_t Spawn(const std::string& program, const std::vector<std::string>& args, const char* display, int keepFd = -1)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (display)
            setenv("DISPLAY", display, 1);
        unsetenv("WAYLAND_DISPLAY");
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDIN_FILENO);
        for (int fd = 3; fd < 256; ++fd) {
            if (fd != keepFd)
                close(fd);
        }
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execvp(program.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

// Waits for a child for up to `limit`; returns its wait status or -1.
int WaitFor(pid_t pid, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return status;
        std::this_thread::sleep_for(10ms);
    }
    return -1;
}

class XvfbDisplay {
public:
    XvfbDisplay()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid_ = Spawn("Xvfb", {"-displayfd", std::to_string(fds[1]), "-screen", "0", "800x600x24", "-nolisten", "tcp"},
            nullptr, fds[1]);
        close(fds[1]);
        // Xvfb writes the number, then a newline, once it is ready; closing
        // the pipe before the newline arrives would make it give up.
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (c == '\n' && !number.empty())
            name_ = ":" + number;
    }
    ~XvfbDisplay()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            WaitFor(pid_, 5000ms);
        }
    }
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

Window FindWindowNamed(Display* display, Window parent, const char* title)
{
    Window root = 0, ignored = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &ignored, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (std::strcmp(name, title) == 0)
                found = children[i];
            XFree(name);
        }
        if (!found)
            found = FindWindowNamed(display, children[i], title);
    }
    if (children)
        XFree(children);
    return found;
}

TEST(WindowCloseTest, ShowsZaffleAtItsSizeAndClosesWithStatusZero)
{
    XvfbDisplay xvfb;
    ASSERT_FALSE(xvfb.name().empty()) << "Xvfb did not start";
    Display* display = XOpenDisplay(xvfb.name().c_str());
    ASSERT_NE(display, nullptr);

    const pid_t zaffle = Spawn(ZAFFLE_PROGRAM, {}, xvfb.name().c_str());
    Window window = 0;
    XWindowAttributes attributes{};
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
        window = FindWindowNamed(display, DefaultRootWindow(display), "Zaffle");
        if (window && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
            break;
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_NE(window, 0u) << "no window titled Zaffle";
    EXPECT_EQ(attributes.width, 632);
    EXPECT_EQ(attributes.height, 375);

    // Let a few race ticks run, then ask the window to close.
    std::this_thread::sleep_for(300ms);
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &close);
    XFlush(display);

    const int status = WaitFor(zaffle, 5000ms);
    if (status == -1)
        kill(zaffle, SIGKILL);
    ASSERT_NE(status, -1) << "the program did not end after its window was closed";
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    XCloseDisplay(display);
}

}  // namespace
