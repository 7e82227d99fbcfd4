// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// The Debian package that `cpack -G DEB` makes (the MakePackage fixture): its
// control fields, its files, and the program unpacked from it (dpkg-deb -x)
// started on Qt's headless platforms with nothing of the build tree around.
#include "app/SpriteXpm.h"
#include "app/CatIcon.h"
#include "scene/Form1.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const fs::path kPackageDir = ZAFFLE_PACKAGE_DIR;
const std::string kPackage = (kPackageDir / "zaffle.deb").string();
const std::string kProgram = (kPackageDir / "root/usr/bin/zaffle").string();
// Long enough for a loaded machine or a sanitizer build; only a hang reaches it.
constexpr auto kPatience = 30s;

std::string Output(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return output;
    }
    char buffer[4096];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, got);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return output;
}

// The unpacked program as a child with the given environment, started in
// `folder`, its standard error piped here; killed if a test leaves it running.
class Program {
public:
    Program(const std::vector<std::pair<const char*, const char*>>& environment, const fs::path& folder)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            if (chdir(folder.c_str()) != 0)
                _exit(126);
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("QT_SCALE_FACTOR");
            for (const auto& [name, value] : environment)
                setenv(name, value, 1);
            dup2(fds[1], STDERR_FILENO);
            const int devNull = open("/dev/null", O_RDWR);
            dup2(devNull, STDIN_FILENO);
            dup2(devNull, STDOUT_FILENO);
            for (int fd = 3; fd < 256; ++fd)
                close(fd);
            execl(kProgram.c_str(), kProgram.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        errors_ = fds[0];
        fcntl(errors_, F_SETFL, O_NONBLOCK);
    }
    ~Program()
    {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (errors_ >= 0)
            close(errors_);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool started() const { return pid_ > 0 && errors_ >= 0; }
    const std::string& errors() const { return errorText_; }

    bool running()
    {
        if (ended_)
            return false;
        if (waitpid(pid_, &status_, WNOHANG) == pid_)
            ended_ = true;
        return !ended_;
    }

    // Reads standard error until `done` holds, the program ends or the
    // patience runs out.
    template <typename Done>
    bool waitFor(Done done)
    {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            readErrors();
            if (done())
                return true;
            if (!running())
                return false;
            pollfd readable{errors_, POLLIN, 0};
            poll(&readable, 1, 20);
        }
        return false;
    }

    // Asks the program to end as a session ending would; returns the wait status.
    int terminate()
    {
        if (running())
            kill(pid_, SIGTERM);
        if (!ended_ && waitpid(pid_, &status_, 0) == pid_)
            ended_ = true;
        return status_;
    }

private:
    void readErrors()
    {
        char buffer[4096];
        ssize_t got = 0;
        while ((got = read(errors_, buffer, sizeof buffer)) > 0)
            errorText_.append(buffer, static_cast<std::size_t>(got));
    }

    pid_t pid_ = -1;
    int errors_ = -1;
    int status_ = 0;
    bool ended_ = false;
    std::string errorText_;
};

// A folder of its own for each run, removed afterwards.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* name) : path_(kPackageDir / name)
    {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void ExpectTerminatedBySigterm(int status)
{
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM)
        << "the program had ended or crashed before it was asked to (status " << status << ")";
}

TEST(PackageTest, ControlFieldsNameTheComputedDependencies)
{
    const std::string fields = Output("dpkg-deb -f '" + kPackage + "' Package Depends Recommends Maintainer Section");
    EXPECT_NE(fields.find("Package: zaffle\n"), std::string::npos) << fields;
    for (const char* library : {"libc6 (", "libqt6core6 (", "libqt6gui6 (", "libqt6widgets6 (", "libstdc++6 ("})
        EXPECT_NE(fields.find(library), std::string::npos) << "Depends lacks " << library << "\n" << fields;
    EXPECT_NE(fields.find("Recommends: fonts-liberation\n"), std::string::npos) << fields;
    EXPECT_NE(fields.find("Maintainer: "), std::string::npos) << fields;
}

TEST(PackageTest, HoldsTheProgramTheDesktopEntryAndEveryIcon)
{
    const std::string listing = Output("dpkg-deb -c '" + kPackage + "'");
    std::set<std::string> files;
    std::size_t start = 0;
    while (start < listing.size()) {
        const std::size_t end = listing.find('\n', start);
        const std::string line = listing.substr(start, end - start);
        if (!line.empty() && line[0] == '-')
            files.insert(line.substr(line.rfind(' ') + 1));
        start = end == std::string::npos ? listing.size() : end + 1;
    }
    std::set<std::string> expected{"./usr/bin/zaffle", "./usr/share/applications/zaffle.desktop"};
    for (const int size : kCatIconSizes)
        expected.insert("./usr/share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/zaffle.png");
    EXPECT_EQ(files, expected);
    EXPECT_NE(listing.find("-rwxr-xr-x root/root"), std::string::npos) << "the program is not executable by all";

    // Each icon is the window's own icon at that size.
    for (const int size : kCatIconSizes) {
        const fs::path file = kPackageDir / "root/usr/share/icons/hicolor" /
            (std::to_string(size) + "x" + std::to_string(size)) / "apps/zaffle.png";
        const QImage icon(QString::fromStdString(file.string()));
        EXPECT_EQ(icon.convertToFormat(QImage::Format_RGB32), CatIconImage(size)) << file;
    }
}

// Qt's own painting log shows the window drawn and handed to the offscreen
// platform, all 632 x 375 pixels of it, with no hook in the program.
TEST(PackageTest, UnpackedProgramPaintsItsFirstFrameOffscreen)
{
    ScratchFolder folder("offscreen-run");
    Program zaffle({{"QT_QPA_PLATFORM", "offscreen"}, {"QT_LOGGING_RULES", "qt.widgets.painting=true"}}, folder.path());
    ASSERT_TRUE(zaffle.started());
    const std::string drawn = "Drawing QRegion(0,0 632x375) of RaceWindow";
    const std::string flushed = "Flushing QRegion(0,0 632x375) of RaceWindow";
    const bool painted = zaffle.waitFor([&] {
        const std::size_t draw = zaffle.errors().find(drawn);
        return draw != std::string::npos && zaffle.errors().find(flushed, draw) != std::string::npos;
    });
    EXPECT_TRUE(painted) << zaffle.errors();
    EXPECT_TRUE(zaffle.running()) << zaffle.errors();
    ExpectTerminatedBySigterm(zaffle.terminate());
}

// Qt's minimal platform saves every frame it is handed as outputNNNN.png when
// QT_DEBUG_BACKINGSTORE is set: the first must be the start of the show.
TEST(PackageTest, UnpackedProgramsFirstFrameIsTheStartOfTheShow)
{
    ScratchFolder folder("minimal-run");
    Program zaffle({{"QT_QPA_PLATFORM", "minimal"}, {"QT_DEBUG_BACKINGSTORE", "1"}}, folder.path());
    ASSERT_TRUE(zaffle.started());
    // Frames are saved one after the other: once the second appears the
    // first is complete.
    const bool saved = zaffle.waitFor([&] { return fs::exists(folder.path() / "output0001.png"); });
    ASSERT_TRUE(saved) << zaffle.errors();
    EXPECT_TRUE(zaffle.running()) << zaffle.errors();
    ExpectTerminatedBySigterm(zaffle.terminate());

    const QImage frame = QImage(QString::fromStdString((folder.path() / "output0000.png").string()))
                             .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(frame.size(), QSize(632, 375));
    const QImage sitting = QImage(SpriteXpm(kStartFrame)).convertToFormat(QImage::Format_RGB32);
    const Form1 start{[] { return 0.0f; }};
    int wrong = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            QRgb want = qRgb(255, 255, 255);
            if (x >= 540 && x < 548 && y >= 16 && y < 368)
                want = qRgb(0, 192, 0);
            for (const CatPicture& cat : start.cats) {
                if (x >= 8 && x < 8 + kSpriteSize && y >= cat.top && y < cat.top + kSpriteSize)
                    want = sitting.pixel(x - 8, y - cat.top);
            }
            wrong += frame.pixel(x, y) != want ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels of the first frame unlike four sitting cats at x 8 and the green line";
}

}  // namespace
