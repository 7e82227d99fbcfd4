// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

// What the tests that run the built program under real X servers, window
// managers and compositors share: the servers they start, what an X client
// sees of the program's window, and what the picture on screen must hold.

#include "ChildProcess.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using XDisplayHandle = struct _XDisplay;

// A folder of the test's own, gone with everything in it at the end.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The processes a test starts, stopped in the reverse order at its end,
// and whatever they started and left behind: the test process takes over
// their orphans (a child subreaper) and ends those too.
class Services {
public:
    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // Started with the environment given on top of the test's own; nullptr
    // when it could not be started.
    ChildProcess* start(const std::string& program, const std::vector<std::string>& arguments,
                        const std::vector<std::pair<std::string, std::string>>& environment = {});
    // What every service wrote, for a failure's message.
    std::string logs();

private:
    std::vector<std::unique_ptr<ChildProcess>> processes_;
    std::vector<std::string> names_;
};

// An X server started with -displayfd: the number it picked, once it
// accepts clients ("" when it did not start within the limit).
std::string WaitForDisplayNumber(ChildProcess& server, std::chrono::milliseconds limit);

// A connection of the test's own to an X display.
class XConnection {
public:
    explicit XConnection(const std::string& display);
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    bool open() const { return display_ != nullptr; }
    // The first viewable window titled title, of the instance given (the
    // first half of WM_CLASS, which Qt takes from the program's file name;
    // any when empty), 0 when there is none.
    unsigned long findWindow(const std::string& title, const std::string& instance);
    // The window's area in root coordinates (its device pixels), empty when
    // it is gone.
    QRect geometry(unsigned long window);
    // The least and largest size the window asks the window manager for
    // (WM_NORMAL_HINTS); empty sizes when it asks none.
    std::pair<QSize, QSize> sizeHints(unsigned long window);
    // What the screen shows in area of the root window.
    QImage grab(const QRect& area);
    // Paints area of window (in its own coordinates) black, as any client
    // may: what its owner sent there is gone from the screen.
    void blacken(unsigned long window, const QRect& area);
    // Whether a window manager runs (_NET_SUPPORTING_WM_CHECK).
    bool windowManagerRuns();
    // Whether a compositing manager runs (it owns _NET_WM_CM_S0).
    bool compositorRuns();
    // The size of the root window.
    QSize rootSize();

private:
    XDisplayHandle* display_ = nullptr;
};

// Waits for condition, asking every 20 ms, up to limit.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit);

// The environment that runs the program on a clock speed times as fast as
// the real one (libfaketime): a later phase comes within seconds.
std::vector<std::pair<std::string, std::string>> FastClock(double speed);

// A cat found on screen.
struct CatOnScreen {
    int left = 0;  // logical pixels
    int frame = 0;
};

// The picture of the window's client area as an X client grabs it, in
// device pixels, and the window's device pixel ratio.
struct WindowPicture {
    QImage image;
    double scale = 1;
};

// The cats found in each lane, read where each logical pixel's centre
// falls in device pixels: any cat drawn whole at its lane's height, of any
// of the nine frames, at any x.
std::vector<std::vector<CatOnScreen>> CatsInLanes(const WindowPicture& picture);

// What is wrong with the picture, empty when nothing is: one cat per lane,
// white wherever no cat, no finish line and no message may be (also outside
// the scene, in a window forced larger), a finish line of one colour in
// its place, and a message of one colour inside the label's box.
std::string SceneFaults(const WindowPicture& picture);

// The finish line's colour as the picture shows it.
QRgb FinishColour(const WindowPicture& picture);

enum class Phase { Race, Celebration, Laps, Finale };
const char* Name(Phase phase);

// Follows the show through pictures of the window taken one after another:
// the winner is the cat past the line when the celebration first shows.
class ShowWatch {
public:
    // Whether the picture shows the phase.
    bool reached(Phase phase, const WindowPicture& shown);

private:
    bool celebrated_ = false;
    int winner_ = -1;
};

// For a failure's message: the picture saved under /tmp, named after what
// showed it.
std::string SavePicture(const QImage& image, const std::string& name);

// The program the fixtures run: the one built here, or the build that
// ZAFFLE_PROGRAM in the environment names.
std::string ProgramUnderTest();
