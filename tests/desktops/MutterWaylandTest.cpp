// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// The built program as a native Wayland client of mutter, headless, as GNOME
// runs it on every release (and only so from GNOME 50 on), reached through
// mutter's own remote desktop and screen cast interfaces (MutterSession.py):
// its monitor is read through PipeWire, keys and clicks go in as a remote
// user's. Made full screen with mutter's own keyboard shortcut and back, the
// window must stay whole. mutter leaves the title bar to the window, and Qt
// draws its own: the Adwaita-like one where the desktop is GNOME (Qt 6.8 on),
// the plain one elsewhere. A double-click on it, or a click on its maximise
// button, must leave the fixed-size window as it was, not maximised: white to
// the screen's edges with the scene in a corner.

#include "SceneGeometry.h"
#include "ScreenFixture.h"

#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using namespace SceneGeometry;

// mutter's virtual monitor.
const QSize kScreen(1280, 800);
constexpr auto kStartLimit = 30s;
// What a change of the window takes to show, with room for a busy machine.
constexpr auto kSettle = 3s;
// mutter's shortcut for full screen, which GNOME leaves unbound, bound for
// the test through GLib's settings kept in a file; and the keys that type it.
constexpr const char* kSettings = "[org/gnome/desktop/wm/keybindings]\ntoggle-fullscreen=['<Super>f']\n";
const std::vector<std::string> kSuperF = {"0xffeb", "0x66"};  // Super_L, f
constexpr const char* kHandled = "Running handler for toggle-fullscreen";

struct Row {
    const char* name;
    // XDG_CURRENT_DESKTOP, which picks Qt's title bar.
    const char* desktop;
    // Where to click, from the scene's top left corner, and how often.
    QPoint at;
    int clicks;
};

std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << row.name;
}

// Where the scene's top left corner is on the screen, found by its finish
// line: a block of the line's size in one colour, white on its left and right
// (the line changes colour through the show).
std::optional<QPoint> SceneOrigin(const QImage& screen)
{
    const QRgb white = qRgb(255, 255, 255);
    const auto uniform = [&](const QRect& block, QRgb colour) {
        for (int y = block.top(); y <= block.bottom(); ++y) {
            for (int x = block.left(); x <= block.right(); ++x) {
                if (screen.pixel(x, y) != colour)
                    return false;
            }
        }
        return true;
    };
    const QRect inside = screen.rect().adjusted(1, 0, -1, 0);
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 1; x < screen.width(); ++x) {
            const QRgb colour = screen.pixel(x, y);
            const QRect line(QPoint(x, y), kFinishLine.size());
            if (colour == white || screen.pixel(x - 1, y) != white || !inside.contains(line)
                || screen.pixel(line.right() + 1, y) != white || !uniform(line, colour))
                continue;
            return QPoint(x, y) - kFinishLine.topLeft();
        }
    }
    return std::nullopt;
}

class MutterWayland : public testing::Test {
protected:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    bool note(const std::string& why)
    {
        failure_ = why + "\n" + services_.logs();
        return false;
    }

    // Runs MutterSession.py with the arguments given.
    bool session(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> all = {ZAFFLE_MUTTER_SESSION};
        all.insert(all.end(), arguments.begin(), arguments.end());
        ChildProcess client(ZAFFLE_PYTHON3, all);
        for (const auto& [name, value] : session_)
            client.setVariable(name.c_str(), value);
        const bool ran = client.run(60s) && client.exitCode() == 0;
        if (!ran)
            clientErrors_ += arguments.front() + ": " + client.out() + client.err() + "\n";
        return ran;
    }

    bool startAll(const std::string& desktop)
    {
        const fs::path runtime = folder_.path() / "runtime";
        fs::create_directory(runtime);
        fs::permissions(runtime, fs::perms::owner_all);
        const fs::path config = folder_.path() / "config";
        fs::create_directories(config / "glib-2.0" / "settings");
        std::ofstream(config / "glib-2.0" / "settings" / "keyfile") << kSettings;
        session_ = {{"XDG_RUNTIME_DIR", runtime.string()}, {"WAYLAND_DISPLAY", ""}, {"DISPLAY", ""},
                    {"XDG_CONFIG_HOME", config.string()}, {"GSETTINGS_BACKEND", "keyfile"}};
        ChildProcess* bus = services_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"}, session_);
        if (!bus || !bus->waitUntil([bus] { return bus->out().find('\n') != std::string::npos; }, kStartLimit))
            return note("no session bus");
        session_.emplace_back("DBUS_SESSION_BUS_ADDRESS", bus->out().substr(0, bus->out().find('\n')));
        // PipeWire carries the screen cast, its session manager links it.
        if (!services_.start("pipewire", {}, session_) || !WaitFor([&] { return fs::exists(runtime / "pipewire-0"); }, kStartLimit))
            return note("pipewire did not start");
        if (!services_.start("wireplumber", {}, session_))
            return note("wireplumber did not start");

        const std::string socket = "zaffle-mutter";
        Environment environment = session_;
        // Its log tells each shortcut it acts on.
        environment.emplace_back("MUTTER_DEBUG", "keybindings");
        mutter_ = services_.start("mutter",
                                  {"--wayland", "--headless", "--no-x11", "--virtual-monitor",
                                   std::to_string(kScreen.width()) + "x" + std::to_string(kScreen.height()),
                                   "--wayland-display", socket},
                                  environment);
        if (!mutter_)
            return note("mutter did not start");
        if (!WaitFor([&] { return fs::exists(runtime / socket); }, kStartLimit))
            return note("mutter made no socket");

        environment = session_;
        environment.insert(environment.end(), {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", socket},
                                               {"XDG_CURRENT_DESKTOP", desktop}});
        zaffle_ = services_.start(ProgramUnderTest(), {}, environment);
        if (!zaffle_)
            return note("the program did not start");
        QImage shown;
        if (!WaitFor(
                [&] {
                    shown = screen();
                    return SceneOrigin(shown).has_value();
                },
                kStartLimit))
            return note("the window never showed on mutter's monitor: " + SavePicture(shown, "MutterWayland-start")
                        + "\n" + clientErrors_);
        return true;
    }

    // What mutter's monitor shows; a null image when it cannot be read.
    QImage screen()
    {
        const fs::path file = folder_.path() / "shot.png";
        fs::remove(file);
        if (!session({"shot", file.string()}))
            return {};
        return QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
    }

    // What is wrong with the screen: the scene not whole, or not where it
    // was, or white reaching the screen's right or bottom edge (the window
    // grown to the screen).
    std::string faults(const QImage& shown, QPoint origin)
    {
        const std::optional<QPoint> now = SceneOrigin(shown);
        if (!now)
            return "no scene on the screen; ";
        std::string all;
        if (*now != origin)
            all += "the scene moved from " + std::to_string(origin.x()) + "," + std::to_string(origin.y()) + " to "
                + std::to_string(now->x()) + "," + std::to_string(now->y()) + "; ";
        all += SceneFaults({shown.copy(QRect(*now, kClient)), 1.0});
        const QRgb white = qRgb(255, 255, 255);
        int edge = 0;
        for (int y = 0; y < shown.height(); ++y)
            edge += shown.pixel(shown.width() - 1, y) == white;
        for (int x = 0; x < shown.width(); ++x)
            edge += shown.pixel(x, shown.height() - 1) == white;
        if (edge > 0)
            all += std::to_string(edge) + " pixels at the screen's right and bottom edges are white; ";
        return all;
    }

    // How often mutter has run its full screen shortcut.
    std::size_t handledShortcuts()
    {
        const std::string log = mutter_->out() + mutter_->err();
        std::size_t count = 0;
        for (std::size_t at = log.find(kHandled); at != std::string::npos; at = log.find(kHandled, at + 1))
            ++count;
        return count;
    }

    // Clicks there, then leaves the pointer in the monitor's far corner.
    void click(QPoint at, int clicks)
    {
        ASSERT_TRUE(session({"click", std::to_string(at.x()), std::to_string(at.y()), std::to_string(clicks),
                             std::to_string(kScreen.width() - 1), std::to_string(kScreen.height() - 1)}))
            << clientErrors_;
    }

    TemporaryFolder folder_;
    Services services_;
    Environment session_;
    ChildProcess* mutter_ = nullptr;
    ChildProcess* zaffle_ = nullptr;
    std::string failure_;
    std::string clientErrors_;
};

// mutter keeps a window of fixed size out of full screen, as it does on X11
// (FullScreenTest): asked twice, in and out, it must stay whole in its place.
TEST_F(MutterWayland, ShortcutLeavesTheWindowWhole)
{
    ASSERT_TRUE(startAll("GNOME")) << failure_;
    const QPoint origin = *SceneOrigin(screen());
    for (const char* when : {"in", "out"}) {
        SCOPED_TRACE(when);
        const std::size_t handled = handledShortcuts();
        std::vector<std::string> keys = {"keys"};
        keys.insert(keys.end(), kSuperF.begin(), kSuperF.end());
        ASSERT_TRUE(session(keys)) << clientErrors_;
        ASSERT_TRUE(mutter_->waitUntil([&] { return handledShortcuts() > handled; }, kSettle))
            << "mutter did not take the shortcut\n" << services_.logs();
        // A refusal is silent: the window is looked at once a change had
        // time to show.
        QThread::sleep(kSettle.count());
        const QImage shown = screen();
        EXPECT_EQ(faults(shown, origin), "") << "picture: " << SavePicture(shown, std::string("MutterWayland-") + when);
    }
    EXPECT_TRUE(zaffle_->running()) << zaffle_->err();
}

class MutterTitleBar : public MutterWayland, public testing::WithParamInterface<Row> {};

TEST_P(MutterTitleBar, ClickDoesNotMaximise)
{
    const Row& row = GetParam();
    ASSERT_TRUE(startAll(row.desktop)) << failure_;
    const QPoint origin = *SceneOrigin(screen());
    click(origin + row.at, row.clicks);
    // A maximise shows within the wait, and one taken back is gone again.
    QThread::sleep(kSettle.count());
    const QImage shown = screen();
    const std::string found = faults(shown, origin);
    EXPECT_EQ(found, "") << "after " << row.clicks << " click(s) at " << row.at.x() << "," << row.at.y() << ": "
                         << SavePicture(shown, std::string("MutterTitleBar-") + row.name);
    EXPECT_TRUE(zaffle_->running()) << zaffle_->err();
}

INSTANTIATE_TEST_SUITE_P(TitleBars, MutterTitleBar,
                         // A double-click on the title bar, a third of the
                         // way across: clear of the title and the buttons. A
                         // click on the plain one's maximise button, second
                         // from the right (as qtwayland's bradient plugin
                         // places it, from 6.4 on).
                         testing::Values(Row{"AdwaitaDoubleClick", "GNOME", QPoint(kClient.width() / 3, -8), 2},
                                         Row{"PlainMaximiseButton", "X-Zaffle", QPoint(kClient.width() - 37, -15), 1}),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}
