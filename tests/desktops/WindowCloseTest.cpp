// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// Starts the built program on its own Xvfb display, finds its window, checks
// its client size and closes it as a window manager would.

// GoogleTest and Qt first: Xlib's macros (None, Bool) would break their headers.
#include "ChildProcess.h"
#include "ScreenFixture.h"
#include "SceneGeometry.h"
#include "X11WindowSearch.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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
// xvfb-run (see tests/desktops/CMakeLists.txt), with the authority file the program
// inherits.
std::string PrivateDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display ? display : "";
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
        window = FindProgramWindow(display, "Zaffle");
        if (window && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
            break;
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_NE(window, 0u) << "no window titled Zaffle";
    EXPECT_EQ(attributes.width, SceneGeometry::kClient.width());
    EXPECT_EQ(attributes.height, SceneGeometry::kClient.height());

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


// The program on a display of its own, and its window once it is viewable.
class ProgramWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(name_.empty()) << "no display: run this under xvfb-run -a, as ctest does";
        display_ = XOpenDisplay(name_.c_str());
        ASSERT_NE(display_, nullptr);
        startWindowManager();
        ASSERT_FALSE(HasFatalFailure());
        UseX11Display(zaffle_, name_);
        ASSERT_TRUE(zaffle_.start());
        XWindowAttributes attributes{};
        const auto deadline = std::chrono::steady_clock::now() + kLimit;
        while (std::chrono::steady_clock::now() < deadline) {
            window_ = FindProgramWindow(display_, "Zaffle");
            if (window_ && XGetWindowAttributes(display_, window_, &attributes) && attributes.map_state == IsViewable)
                break;
            window_ = 0;
            std::this_thread::sleep_for(20ms);
        }
        // Rare under a loaded suite: what the program said tells why.
        ASSERT_NE(window_, 0u) << "no window titled Zaffle; the program " << (zaffle_.running() ? "runs" : "ended")
                               << " and wrote: " << zaffle_.err();
    }
    void TearDown() override
    {
        if (display_)
            XCloseDisplay(display_);
    }
    virtual void startWindowManager() {}

    // As `xdotool windowclose` does: the window is destroyed without asking.
    void destroyTheWindowAndExpectTheEnd()
    {
        std::this_thread::sleep_for(300ms);
        XDestroyWindow(display_, window_);
        XFlush(display_);
        ASSERT_TRUE(zaffle_.waitForExit(kLimit)) << "the program runs on without its window";
        EXPECT_TRUE(zaffle_.exited()) << "ended by signal " << zaffle_.signal();
        EXPECT_EQ(zaffle_.exitCode(), 0) << zaffle_.err();
    }

    const std::string name_ = PrivateDisplay();
    Display* display_ = nullptr;
    ChildProcess zaffle_{ZAFFLE_PROGRAM};
    Window window_ = 0;
};

// Motif's hints, as window managers (Openbox, xfwm4, KWin) read them for
// the buttons and actions they offer.
TEST_F(ProgramWindowTest, OffersNoMaximising)
{
    const Atom hints = XInternAtom(display_, "_MOTIF_WM_HINTS", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    ASSERT_EQ(XGetWindowProperty(display_, window_, hints, 0, 5, False, AnyPropertyType, &type, &format, &count,
                                 &after, &data),
              Success);
    ASSERT_NE(data, nullptr) << "no Motif hints: a window manager offers every action";
    ASSERT_EQ(count, 5u);
    std::array<unsigned long, 5> field{};
    std::memcpy(field.data(), data, sizeof(field));
    XFree(data);
    // flags: which of the fields below count. functions and decorations: a
    // set bit 0 means "all but the bits set".
    constexpr unsigned long kFunctions = 1, kDecorations = 2, kAll = 1, kMaximizeFunction = 16, kMaximizeButton = 64;
    auto offers = [&](unsigned long flag, unsigned long bits, unsigned long maximize) {
        if (!(field[0] & flag))
            return true;
        return (bits & kAll) ? !(bits & maximize) : (bits & maximize) != 0;
    };
    EXPECT_FALSE(offers(kFunctions, field[1], kMaximizeFunction)) << "the window can be maximised";
    EXPECT_FALSE(offers(kDecorations, field[2], kMaximizeButton)) << "the window has a maximise button";
}

// A window manager may force any size (xfwm4's full screen): the scene keeps
// its place and everything outside it is white.
TEST_F(ProgramWindowTest, ForcedSizeLeavesTheSceneInPlaceOnWhite)
{
    constexpr int kWidth = 800, kHeight = 600;
    XResizeWindow(display_, window_, kWidth, kHeight);
    XSync(display_, False);
    // Looked at until the new size is painted; the line stays green until a
    // cat wins, many seconds on.
    int notWhite = 0;
    int lineOff = 0;
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    do {
        std::this_thread::sleep_for(50ms);
        XImage* image = XGetImage(display_, window_, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
        ASSERT_NE(image, nullptr);
        notWhite = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (x >= SceneGeometry::kClient.width() || y >= SceneGeometry::kClient.height())
                    notWhite += XGetPixel(image, x, y) != 0xffffff ? 1 : 0;
            }
        }
        lineOff = 0;
        const QRect line = SceneGeometry::kFinishLine;
        for (int y = line.top(); y <= line.bottom(); ++y) {
            for (int x = line.left(); x <= line.right(); ++x)
                lineOff += XGetPixel(image, x, y) != 0x00c000 ? 1 : 0;
        }
        XDestroyImage(image);
    } while ((notWhite != 0 || lineOff != 0) && std::chrono::steady_clock::now() < deadline);
    EXPECT_EQ(notWhite, 0) << "pixels outside the scene are not white";
    EXPECT_EQ(lineOff, 0) << "the finish line is not where it was";
}

// The program under Openbox, which puts the window in a frame of its own:
// events reach the program as a window manager passes them on.
class UnderOpenboxTest : public ProgramWindowTest {
protected:
    void startWindowManager() override
    {
        // Openbox names itself on the root window before its event loop runs,
        // and events it reads meanwhile wait for the next one to arrive: a
        // window mapped then stays unmanaged on a quiet display. Its start-up
        // command runs as the loop begins.
        UseX11Display(openbox_, name_);
        ASSERT_TRUE(openbox_.start());
        ASSERT_TRUE(openbox_.waitUntil([this] { return std::filesystem::exists(ready_); }, kLimit))
            << "openbox did not start: " << openbox_.err();
    }

    TemporaryFolder folder_;
    const std::filesystem::path ready_ = folder_.path() / "openbox-ready";
    ChildProcess openbox_{"openbox", {"--sm-disable", "--startup", "touch " + ready_.string()}};
};

TEST_F(UnderOpenboxTest, EndsWhenItsWindowIsDestroyed)
{
    destroyTheWindowAndExpectTheEnd();
}

// `xdotool windowclose` destroys the window without asking: the program ends
// as if it had been closed, instead of running on unseen.
TEST_F(ProgramWindowTest, EndsWhenItsWindowIsDestroyed)
{
    destroyTheWindowAndExpectTheEnd();
}

}  // namespace
