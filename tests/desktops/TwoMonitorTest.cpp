// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// The built program on two monitors of different scale, as KDE Plasma on X11
// sets them up for a laptop's dense screen beside an ordinary monitor: Xorg
// with the dummy video driver, two RandR outputs side by side, openbox, and
// Qt's per-screen factors. The window is opened on one, moved to the other
// and back in every phase, straddles both, and loses its screen; each time
// its device size must follow the scale and the picture on screen must hold
// the scene whole.

#include "ScreenFixture.h"
#include "scene/Form1.h"

#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Each monitor 1280 x 800, side by side; the server's screen holds both.
constexpr int kMonitorWidth = 1280;
constexpr int kMonitorHeight = 800;
constexpr const char* kOutputs[] = {"DUMMY0", "DUMMY1"};

// Four times as fast: the finale comes within about ten seconds.
constexpr double kClockSpeed = 4;

// Bounds on waits for what a working program does at once; only a failing
// one takes them whole.
constexpr auto kStartLimit = 30s;
constexpr auto kResizeLimit = 4s;
constexpr auto kPictureLimit = 3s;
constexpr auto kPhaseLimit = 60s;

// One step of a row.
struct Step {
    enum Kind { WaitFor, MoveTo, Unplug, Cover } kind;
    Phase phase = Phase::Race;  // WaitFor
    int x = 0;                  // MoveTo: where the frame goes, in root coordinates
    int y = 0;
    int screen = 0;  // the monitor whose scale the window must then have
};

Step InPhase(Phase phase)
{
    return {Step::WaitFor, phase};
}

Step Move(int x, int y, int screen)
{
    return {Step::MoveTo, Phase::Race, x, y, screen};
}

Step UnplugSecond()
{
    return {Step::Unplug, Phase::Race, 0, 0, 0};
}

// Covered by a black window over the whole screen and uncovered: all of
// the window is exposed and must be painted again, at its scale.
Step CoverOn(int screen)
{
    return {Step::Cover, Phase::Race, 0, 0, screen};
}

struct Row {
    const char* name;
    std::vector<double> factors;  // of DUMMY0 and DUMMY1
    int openOn;                   // the primary monitor, where the window opens
    std::vector<Step> steps;
};

// Places on each monitor that leave the window whole on it at either scale
// (1264 x 750 device pixels at 2, with openbox's frame).
Step ToFirst()
{
    return Move(4, 4, 0);
}

Step ToSecond()
{
    return Move(kMonitorWidth + 4, 4, 1);
}

std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << row.name;
}

// The Xorg server's configuration: the dummy driver with room for two
// monitors side by side, and no input devices (it must not take the
// machine's keyboard).
constexpr const char* kXorgConf = R"(Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
    Option "DontVTSwitch" "true"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 2560 800
    EndSubSection
EndSection
)";

class TwoMonitorTest : public testing::TestWithParam<Row> {
protected:
    // Runs a client of the display to its end, true when it succeeded.
    bool runClient(const std::string& program, const std::vector<std::string>& arguments)
    {
        ChildProcess client(program, arguments);
        client.setVariable("DISPLAY", display_);
        const bool ran = client.run(10s) && client.exitCode() == 0;
        if (!ran)
            clientErrors_ += program + ": " + client.err() + "\n";
        return ran;
    }

    // Xorg with both monitors on, openbox, and the program opened on the
    // primary one, its window found. False with the reason recorded.
    bool startAll(const Row& row)
    {
        const std::filesystem::path conf = folder_.path() / "xorg.conf";
        std::ofstream(conf) << kXorgConf;
        // Run as root without a virtual terminal of its own, as in a container.
        ChildProcess* xorg = services_.start("Xorg", {"-displayfd", "1", "-config", conf.string(), "-noreset",
                                                      "-nolisten", "tcp", "-logfile",
                                                      (folder_.path() / "xorg.log").string()});
        if (!xorg || (display_ = WaitForDisplayNumber(*xorg, kStartLimit)).empty())
            return note("Xorg did not start");
        x_ = std::make_unique<XConnection>(display_);
        if (!x_->open())
            return note("no connection to Xorg on " + display_);

        // The same mode on both: 1280 x 800 at 60 Hz, a CVT timing.
        const std::string mode = "zaffle1280x800";
        if (!runClient("xrandr", {"--newmode", mode, "83.50", "1280", "1352", "1480", "1680", "800", "803", "809",
                                  "831", "-hsync", "+vsync"})
            || !runClient("xrandr", {"--addmode", kOutputs[0], mode}) || !runClient("xrandr", {"--addmode", kOutputs[1], mode})
            || !runClient("xrandr", {"--output", kOutputs[0], "--mode", mode, "--pos", "0x0", "--output", kOutputs[1],
                                     "--mode", mode, "--pos", std::to_string(kMonitorWidth) + "x0", "--output",
                                     kOutputs[row.openOn], "--primary"}))
            return note("xrandr could not set up two monitors: " + clientErrors_);

        const std::vector<std::pair<std::string, std::string>> onDisplay{{"DISPLAY", display_}};
        // Openbox names itself on the root window before it manages windows:
        // a window mapped in between stays unmapped. What it runs at start
        // it runs once it is ready.
        const std::filesystem::path ready = folder_.path() / "openbox-ready";
        if (!services_.start("openbox", {"--sm-disable", "--startup", "touch " + ready.string()}, onDisplay)
            || !WaitFor([&ready] { return std::filesystem::exists(ready); }, kStartLimit))
            return note("openbox did not start");
        // Openbox places a new window on the monitor with the pointer.
        runClient("xdotool", {"mousemove", std::to_string(row.openOn * kMonitorWidth + kMonitorWidth / 2),
                              std::to_string(kMonitorHeight / 2)});

        factors_ = row.factors;
        std::ostringstream factors;
        factors << kOutputs[0] << "=" << row.factors[0] << ";" << kOutputs[1] << "=" << row.factors[1];
        std::vector<std::pair<std::string, std::string>> environment = FastClock(kClockSpeed);
        environment.insert(environment.end(), {{"DISPLAY", display_},
                                               {"QT_QPA_PLATFORM", "xcb"},
                                               {"QT_SCREEN_SCALE_FACTORS", factors.str()},
                                               {"QT_AUTO_SCREEN_SCALE_FACTOR", "0"},
                                               {"QT_SCALE_FACTOR", "1"}});
        environment.emplace_back("WAYLAND_DISPLAY", "");
        zaffle_ = services_.start(ProgramUnderTest(), {}, environment);
        if (!zaffle_)
            return note("the program did not start");
        const bool shown = zaffle_->waitUntil(
            [this] {
                window_ = x_->findWindow("Zaffle", std::filesystem::path(ProgramUnderTest()).filename().string());
                return window_ != 0;
            },
            kStartLimit);
        if (!shown) {
            ChildProcess tree("xwininfo", {"-root", "-tree"});
            tree.setVariable("DISPLAY", display_);
            tree.run(10s);
            return note("no window titled Zaffle; the windows: " + tree.out());
        }
        return true;
    }

    bool note(const std::string& why)
    {
        failure_ = why + "\n" + services_.logs();
        return false;
    }

    // The window's client area as it shows now, grabbed while the program
    // stands still, so that no paint is caught half sent.
    QImage picture()
    {
        const bool paused = zaffle_->pause(5s);
        // The requests it sent before it stopped reach the server first.
        x_->grab(QRect(0, 0, 1, 1));
        QThread::msleep(10);
        const QImage image = x_->grab(x_->geometry(window_));
        if (paused)
            zaffle_->resume();
        return image;
    }

    QSize deviceSize(int screen) const
    {
        const double factor = factors_[screen];
        // Qt rounds the logical size times the factor to whole pixels.
        return QSize(static_cast<int>(std::lround(Form1::clientWidth * factor)),
                     static_cast<int>(std::lround(Form1::clientHeight * factor)));
    }

    // The window at the scale of the given monitor: its device size and
    // size hints follow it, and the picture on screen holds the scene.
    void expectWholeOn(int screen, const std::string& when)
    {
        SCOPED_TRACE(when);
        screen_ = screen;
        const QSize expected = deviceSize(screen);
        const bool resized = WaitFor([&] { return x_->geometry(window_).size() == expected; }, kResizeLimit);
        const QRect geometry = x_->geometry(window_);
        EXPECT_TRUE(resized) << "the window is " << geometry.width() << "x" << geometry.height()
                             << " device pixels on the x" << factors_[screen] << " monitor, not " << expected.width()
                             << "x" << expected.height();
        // Moved where the test put it, resized by the program: nothing of it
        // may leave the screen (what does shows magenta in the picture).
        EXPECT_TRUE(QRect(QPoint(), x_->rootSize()).contains(geometry))
            << "the window reaches out of the screen: " << geometry.width() << "x" << geometry.height() << " at "
            << geometry.x() << "," << geometry.y();
        const auto [least, largest] = x_->sizeHints(window_);
        EXPECT_TRUE(least == expected && largest == expected)
            << "it asks for sizes from " << least.width() << "x" << least.height() << " to " << largest.width() << "x"
            << largest.height() << " device pixels, not " << expected.width() << "x" << expected.height();

        WindowPicture shown{QImage(), factors_[screen]};
        std::string faults;
        const bool whole = WaitFor(
            [&] {
                shown.image = picture();
                faults = SceneFaults(shown);
                return faults.empty();
            },
            kPictureLimit);
        EXPECT_TRUE(whole) << "on screen: " << faults << "picture: "
                           << SavePicture(shown.image, GetParam().name + std::string("-") + when);
        ASSERT_TRUE(zaffle_->running()) << zaffle_->err();
    }

    void run(const Row& row)
    {
        ASSERT_TRUE(startAll(row)) << failure_;
        expectWholeOn(row.openOn, "opened");
        int step = 0;
        for (const Step& s : row.steps) {
            const std::string when = "step" + std::to_string(++step);
            switch (s.kind) {
            case Step::WaitFor:
                ASSERT_TRUE(WaitFor(
                    [&] { return show_.reached(s.phase, {x_->grab(x_->geometry(window_)), factors_[screen_]}); },
                    kPhaseLimit))
                    << "the " << Name(s.phase) << " never showed";
                break;
            case Step::MoveTo:
                ASSERT_TRUE(runClient("xdotool", {"windowmove", std::to_string(window_), std::to_string(s.x),
                                                  std::to_string(s.y)}))
                    << clientErrors_;
                expectWholeOn(s.screen, when + "-moved-to-" + std::to_string(s.x));
                break;
            case Step::Cover:
                ASSERT_TRUE(runClient("xrefresh", {"-black"})) << clientErrors_;
                expectWholeOn(s.screen, when + "-uncovered");
                break;
            case Step::Unplug:
                // The server's screen keeps its size: the window stays where it
                // was, in pixels that can be read back, whatever the window
                // manager does.
                ASSERT_TRUE(runClient("xrandr", {"--fb", std::to_string(2 * kMonitorWidth) + "x"
                                                     + std::to_string(kMonitorHeight), "--output", kOutputs[1], "--off"}))
                    << clientErrors_;
                expectWholeOn(0, when + "-unplugged");
                break;
            }
        }
    }

    TemporaryFolder folder_;
    Services services_;
    std::unique_ptr<XConnection> x_;
    std::string display_;
    ChildProcess* zaffle_ = nullptr;
    unsigned long window_ = 0;
    std::vector<double> factors_;
    std::string failure_;
    std::string clientErrors_;
    ShowWatch show_;
    int screen_ = 0;  // the monitor the window is on
};

TEST_P(TwoMonitorTest, KeepsTheSceneWhole)
{
    run(GetParam());
}

const std::vector<double> kLaptop{1, 2};

INSTANTIATE_TEST_SUITE_P(
    Screens, TwoMonitorTest,
    testing::Values(Row{"OpensOnTheDenseMonitor", kLaptop, 1, {CoverOn(1)}},
                    Row{"MovesInTheRace", kLaptop, 0, {InPhase(Phase::Race), ToSecond(), ToFirst()}},
                    Row{"MovesInTheCelebration", kLaptop, 0, {InPhase(Phase::Celebration), ToSecond(), ToFirst()}},
                    Row{"MovesInTheLaps", kLaptop, 0, {InPhase(Phase::Laps), ToSecond(), ToFirst()}},
                    Row{"MovesInTheFinale", kLaptop, 0, {InPhase(Phase::Finale), ToSecond(), ToFirst()}},
                    // From a fractional scale to a whole one.
                    Row{"MovesFromOneAndAHalfToOne", {1.5, 1}, 0, {ToSecond(), ToFirst()}},
                    // Qt counts a window on the monitor that holds its centre.
                    Row{"Straddles",
                        kLaptop,
                        0,
                        {Move(kMonitorWidth - 400, 4, 0), Move(kMonitorWidth - 200, 4, 1), ToFirst()}},
                    Row{"LosesItsMonitor", kLaptop, 1, {UnplugSecond(), ToFirst()}}),
    [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}
