// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// Starts the built program on its own Xvfb display, finds its window, checks
// its client size and closes it as a window manager would.

// GoogleTest and Qt first: Xlib's macros (None, Bool) would break their headers.
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Only a hang reaches it, even on a loaded machine or in the sanitizer build.
constexpr auto kLimit = 30s;

// A child that finds its display through DISPLAY alone, on the xcb platform.
void UseX11Display(ChildProcess& child, const std::string& display)
{
    child.setVariable("DISPLAY", display);
    child.removeVariable("WAYLAND_DISPLAY");
    child.setVariable("QT_QPA_PLATFORM", "xcb");
}

// The display ctest gives this test: a private Xvfb of its own, from Debian's
// xvfb-run (see tests/CMakeLists.txt), with the authority file the program
// inherits.
std::string PrivateDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display ? display : "";
}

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
    const std::string name = PrivateDisplay();
    ASSERT_FALSE(name.empty()) << "no display: run this under xvfb-run -a, as ctest does";
    Display* display = XOpenDisplay(name.c_str());
    ASSERT_NE(display, nullptr) << "cannot open " << name;

    ChildProcess zaffle(ZAFFLE_PROGRAM);
    UseX11Display(zaffle, name);
    ASSERT_TRUE(zaffle.start());
    Window window = 0;
    XWindowAttributes attributes{};
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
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

    ASSERT_TRUE(zaffle.waitForExit(kLimit)) << "the program did not end after its window was closed";
    EXPECT_TRUE(zaffle.exited()) << "ended by signal " << zaffle.signal();
    EXPECT_EQ(zaffle.exitCode(), 0) << zaffle.err();
    XCloseDisplay(display);
}

}  // namespace
