// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// The built program as a native Wayland client of sway (wlroots), headless,
// on two outputs side by side of scale 1 and 2. sway moves the window from
// one to the other, in the race and deep in the finale, when a tick has just
// painted and the next is far off. The program must paint the whole window
// at the output's scale at once (its log of paints tells), and a screenshot
// (grim) taken shortly after must show the scene whole at that scale, not
// the old picture blown up by the compositor.

#include "SceneGeometry.h"
#include "ScreenFixture.h"
#include "scene/Form1.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Environment = std::vector<std::pair<std::string, std::string>>;

// The outputs: sway's headless backend makes the first, the test the second.
// (sway's pixman renderer scales a picture of another scale pixel by pixel:
// blown up, the cats are the same blocks as drawn anew; the text is not.)
constexpr const char* kOutputs[] = {"HEADLESS-1", "HEADLESS-2"};
constexpr int kScales[] = {1, 2};
constexpr const char* kSwayConfig = R"(output HEADLESS-1 resolution 1280x800 position 0 0 scale 1
output HEADLESS-2 resolution 1280x800 position 1280 0 scale 2
default_border none
default_floating_border none
)";

// sway will not run as root; as root the test runs it and the program as
// nobody, in a runtime folder of their own.
constexpr uid_t kNobody = 65534;

constexpr auto kStartLimit = 30s;
constexpr auto kPhaseLimit = 120s;
// What a working window takes to paint at the new scale once sway has
// moved it, with room for a busy machine.
constexpr auto kSettle = 300ms;
// The next tick is at least this far off when the window is moved: a
// window that waits for a tick still shows the old picture on the screenshot.
constexpr auto kQuiet = 500ms;

struct Row {
    const char* name;
    // The program's clock against the real one: the race slowed so much
    // that its ticks come seconds apart; the show sped up to reach the
    // finale, whose growing interval then leaves the quiet to move in.
    double clockSpeed;
    Phase phase;
};

std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << row.name;
}

class SwayTest : public testing::TestWithParam<Row> {
protected:
    bool note(const std::string& why)
    {
        failure_ = why + "\n" + services_.logs();
        return false;
    }

    // The command that runs program as the unprivileged user (as root) with
    // the environment given; the parent's death still ends it.
    std::vector<std::string> asUser(const std::vector<std::string>& command, const Environment& environment) const
    {
        std::vector<std::string> all;
        if (getuid() == 0)
            all = {"setpriv", "--reuid=" + std::to_string(kNobody), "--regid=" + std::to_string(kNobody),
                   "--clear-groups", "--pdeathsig", "KILL", "--"};
        all.push_back("env");
        for (const auto& [name, value] : session_)
            all.push_back(name + "=" + value);
        // Set after the switch: libfaketime started as root would share its
        // clock with the program in memory nobody may open.
        for (const auto& [name, value] : environment)
            all.push_back(name + "=" + value);
        all.insert(all.end(), command.begin(), command.end());
        return all;
    }

    ChildProcess* startAsUser(const std::vector<std::string>& command, const Environment& environment = {})
    {
        const std::vector<std::string> all = asUser(command, environment);
        return services_.start(all.front(), std::vector<std::string>(all.begin() + 1, all.end()));
    }

    // Runs a client of sway to its end; its output, or nothing on failure.
    std::optional<std::string> runClient(const std::vector<std::string>& command)
    {
        const std::vector<std::string> all = asUser(command, {});
        ChildProcess client(all.front(), std::vector<std::string>(all.begin() + 1, all.end()));
        if (client.run(20s) && client.exitCode() == 0)
            return client.out();
        clientErrors_ += command.front() + ": " + client.out() + client.err() + "\n";
        return std::nullopt;
    }

    bool startAll(const Row& row)
    {
        if (folder_.path().empty())
            return note("no folder");
        // Only the runtime folder is the user's; the configuration is read
        // through the test's folder.
        fs::permissions(folder_.path(), fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
        runtime_ = folder_.path() / "runtime";
        fs::create_directory(runtime_);
        fs::permissions(runtime_, fs::perms::owner_all);
        if (getuid() == 0 && chown(runtime_.c_str(), kNobody, kNobody) != 0)
            return note("the runtime folder cannot be given to nobody");
        const fs::path config = folder_.path() / "sway.conf";
        std::ofstream(config) << kSwayConfig;
        fs::permissions(config, fs::perms::others_read, fs::perm_options::add);
        session_ = {{"XDG_RUNTIME_DIR", runtime_.string()}, {"HOME", runtime_.string()},
                    {"XDG_CACHE_HOME", (runtime_ / "cache").string()}, {"DISPLAY", ""}};

        sway_ = startAsUser({"sway", "--config", config.string()},
                            {{"WLR_BACKENDS", "headless"}, {"WLR_RENDERER", "pixman"}, {"WLR_LIBINPUT_NO_DEVICES", "1"}});
        std::string socket, ipc;
        const bool ready = sway_ && sway_->waitUntil(
                                        [&] {
                                            std::error_code error;
                                            for (const auto& entry : fs::directory_iterator(runtime_, error)) {
                                                const std::string name = entry.path().filename().string();
                                                if (name.rfind("sway-ipc.", 0) == 0)
                                                    ipc = entry.path().string();
                                                else if (name.rfind("wayland-", 0) == 0 && entry.path().extension() != ".lock")
                                                    socket = name;
                                            }
                                            return !socket.empty() && !ipc.empty();
                                        },
                                        kStartLimit);
        if (!ready)
            return note("sway did not start");
        session_.emplace_back("SWAYSOCK", ipc);
        session_.emplace_back("WAYLAND_DISPLAY", socket);
        if (!runClient({"swaymsg", "create_output"}))
            return note("sway made no second output: " + clientErrors_);

        Environment environment = FastClock(row.clockSpeed);
        environment.insert(environment.end(), {{"QT_QPA_PLATFORM", "wayland"},
                                               // Each paint, to move right after one.
                                               {"QT_LOGGING_RULES", "zaffle.painting=true"}});
        // A copy nobody may run: a build under /root is out of its reach.
        const fs::path program = folder_.path() / "zaffle";
        std::error_code error;
        if (!fs::copy_file(ProgramUnderTest(), program, error))
            return note("the program cannot be copied: " + error.message());
        zaffle_ = startAsUser({program.string()}, environment);
        if (!zaffle_)
            return note("the program did not start");
        if (!zaffle_->waitUntil([this] { return place() && paints() > 0; }, kStartLimit))
            return note("sway shows no window titled Zaffle");
        return true;
    }

    // Where sway shows the window's client area, in its layout's
    // coordinates, and on which output; false when it shows none.
    bool place()
    {
        const std::optional<std::string> tree = runClient({"swaymsg", "--raw", "--type", "get_tree"});
        if (!tree)
            return false;
        const std::function<bool(const QJsonObject&, const QString&)> find = [&](const QJsonObject& node,
                                                                                 QString output) {
            if (node[QStringLiteral("type")] == QStringLiteral("output"))
                output = node[QStringLiteral("name")].toString();
            if (node[QStringLiteral("name")] == QStringLiteral("Zaffle") && node.contains(QStringLiteral("pid"))) {
                const QJsonObject box = node[QStringLiteral("rect")].toObject();
                const QJsonObject inside = node[QStringLiteral("window_rect")].toObject();
                area_ = QRect(box[QStringLiteral("x")].toInt() + inside[QStringLiteral("x")].toInt(),
                              box[QStringLiteral("y")].toInt() + inside[QStringLiteral("y")].toInt(),
                              inside[QStringLiteral("width")].toInt(), inside[QStringLiteral("height")].toInt());
                output_ = output.toStdString();
                return true;
            }
            for (const QString& key : {QStringLiteral("nodes"), QStringLiteral("floating_nodes")}) {
                for (const QJsonValue child : node[key].toArray()) {
                    if (find(child.toObject(), output))
                        return true;
                }
            }
            return false;
        };
        return find(QJsonDocument::fromJson(QByteArray::fromStdString(*tree)).object(), QString());
    }

    int scale() const
    {
        return output_ == kOutputs[1] ? kScales[1] : kScales[0];
    }

    // The paints the program has logged so far.
    int paints()
    {
        const std::string& log = zaffle_->err();
        int count = 0;
        for (std::size_t at = log.find("Flushed"); at != std::string::npos; at = log.find("Flushed", at + 1))
            ++count;
        return count;
    }

    // The window's client area as grim takes it, at the scale of the output
    // it is on: the program stands still meanwhile, so that no tick paints.
    WindowPicture picture()
    {
        place();
        const bool paused = zaffle_->pause(5s);
        const fs::path file = runtime_ / "shot.png";
        std::ostringstream area;
        area << area_.x() << "," << area_.y() << " " << area_.width() << "x" << area_.height();
        QImage image;
        if (runClient({"grim", "-g", area.str(), file.string()}))
            image = QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
        if (paused)
            zaffle_->resume();
        return {image, static_cast<double>(scale())};
    }

    // Returns right after a paint that came at least kQuiet after the one
    // before: the next tick is as far off.
    bool afterQuietPaint(std::chrono::milliseconds limit)
    {
        int seen = paints();
        std::optional<std::chrono::steady_clock::time_point> last;
        return zaffle_->waitUntil(
            [&] {
                const int now = paints();
                if (now == seen)
                    return false;
                const auto when = std::chrono::steady_clock::now();
                const bool quiet = last && when - *last >= kQuiet;
                seen = now;
                last = when;
                return quiet;
            },
            limit);
    }

    // The message's box in device pixels at the picture's scale.
    QRect label(const WindowPicture& shown) const
    {
        const MessageLabel& box = scene_.lblWinMessage;
        const int s = static_cast<int>(shown.scale);
        return QRect(box.left * s, box.top * s, box.width * s, box.height * s) & shown.image.rect();
    }

    // Whether a device pixel at scale s is clear of the lanes and the line:
    // in the message's box, only the text may be there.
    bool textOnly(int x, int y, int s) const
    {
        return x < (scene_.Finish.x - scene_.Finish.width) * s
            && std::none_of(scene_.cats.begin(), scene_.cats.end(), [&](const CatPicture& cat) {
                   return y >= cat.top * s && y < (cat.top + kSpriteSize) * s;
               });
    }

    // What is wrong with a picture said to be drawn at its scale: the
    // scene's own faults, and at scale 2 cats that are not blocks of 2 x 2
    // device pixels or a message made of such blocks only (a picture of
    // scale 1, blown up). A picture of scale 2 shrunk differs from one drawn
    // at 1 only in the text's blend with white, which each tick's colour
    // changes too: there the program's log of its paints tells.
    std::string faults(const WindowPicture& shown)
    {
        std::ostringstream all;
        all << SceneFaults(shown);
        const QImage& image = shown.image;
        const int s = static_cast<int>(shown.scale);
        if (s > 1) {
            const std::vector<std::vector<CatOnScreen>> lanes = CatsInLanes(shown);
            int blurred = 0;
            for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
                for (const CatOnScreen& cat : lanes[lane]) {
                    const QRect sprite = QRect(cat.left * s, scene_.cats[lane].top * s, kSpriteSize * s, kSpriteSize * s)
                        & image.rect();
                    for (int y = sprite.top(); y <= sprite.bottom(); ++y) {
                        for (int x = sprite.left(); x <= sprite.right(); ++x)
                            blurred += image.pixel(x, y) != image.pixel(x - x % s, y - y % s);
                    }
                }
            }
            if (blurred > 0)
                all << blurred << " device pixels of the cats differ from the rest of their logical pixel; ";
            // Text drawn at scale 2 has edges finer than a logical pixel.
            const QRect box = label(shown);
            bool text = false;
            int finer = 0;
            for (int y = box.top(); y <= box.bottom(); ++y) {
                for (int x = box.left(); x <= box.right(); ++x) {
                    if (!textOnly(x, y, s))
                        continue;
                    text = text || image.pixel(x, y) != SceneGeometry::kWhite;
                    finer += image.pixel(x, y) != image.pixel(x - x % s, y - y % s);
                }
            }
            if (text && finer == 0)
                all << "the message is made of whole logical pixels: drawn at scale 1 and blown up; ";
        }
        return all.str();
    }

    // Moves the window right after a paint, with the next tick far off: the
    // program must paint the whole window at the new scale at once.
    void moveTo(int output, const std::string& when)
    {
        SCOPED_TRACE(when);
        ASSERT_TRUE(afterQuietPaint(kPhaseLimit)) << "no paint came " << kQuiet.count() << " ms after the one before";
        const std::size_t logged = zaffle_->err().size();
        ASSERT_TRUE(runClient({"swaymsg", "[title=\"Zaffle\"]", "move", "container", "to", "output", kOutputs[output]}))
            << clientErrors_;
        // The program's own log of its paints, as a check on the picture.
        const std::string atScale = " at " + std::to_string(kScales[output]) + "\n";
        const auto since = [&] { return zaffle_->err().substr(logged); };
        const bool painted = zaffle_->waitUntil([&] { return since().find(atScale) != std::string::npos; }, kSettle);
        EXPECT_TRUE(painted) << "no paint at scale " << kScales[output] << " since the move; the program logged:\n"
                             << since();
        // What it painted reaches sway.
        QThread::msleep(50);
        ASSERT_TRUE(place() && output_ == kOutputs[output]) << "sway shows the window on " << output_;
        const WindowPicture shown = picture();
        EXPECT_EQ(faults(shown), "") << "picture: " << SavePicture(shown.image, GetParam().name + std::string("-") + when);
        ASSERT_TRUE(zaffle_->running()) << zaffle_->err();
    }

    TemporaryFolder folder_;
    Services services_;
    fs::path runtime_;
    Environment session_;
    ChildProcess* sway_ = nullptr;
    ChildProcess* zaffle_ = nullptr;
    QRect area_;
    std::string output_;
    std::string failure_;
    std::string clientErrors_;
    ShowWatch show_;
    const Form1& scene_ = SceneGeometry::kStart;
};

TEST_P(SwayTest, PaintsAtTheNewScaleAtOnce)
{
    const Row& row = GetParam();
    ASSERT_TRUE(startAll(row)) << failure_;
    ASSERT_EQ(output_, kOutputs[0]) << "the window opened on " << output_;
    WindowPicture opened;
    ASSERT_TRUE(WaitFor(
        [&] {
            opened = picture();
            return show_.reached(row.phase, opened);
        },
        kPhaseLimit))
        << "the " << Name(row.phase) << " never showed; the last picture: " << SavePicture(opened.image, row.name);
    moveTo(1, "to-scale-2");
    moveTo(0, "back-to-scale-1");
    EXPECT_TRUE(sway_->running()) << services_.logs();
}

INSTANTIATE_TEST_SUITE_P(Outputs, SwayTest,
                         testing::Values(Row{"MovesInTheRace", 0.02, Phase::Race},
                                         Row{"MovesDeepInTheFinale", 2, Phase::Finale}),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}
