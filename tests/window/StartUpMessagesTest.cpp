// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// The start-up watcher with Qt's messages coming from two threads at once, as
// they do when Qt's xcb event reader logs while the main thread starts.
// Built with -fsanitize=thread it also shows the watcher free of data races.
#include "app/StartUpMessages.h"
#include "app/UserLanguage.h"

#include <QLoggingCategory>
#include <QString>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

Q_LOGGING_CATEGORY(secondThread, "zaffle.test.second")
Q_LOGGING_CATEGORY(mainThread, "zaffle.test.main")

constexpr int kMessages = 2000;

struct Delivered {
    QtMsgType type;
    std::string category;
    QString text;
};

// Stands for the handler there is before start-up (Qt's own, which prints):
// what it was given, in the order it was given. A handler is a plain
// function, so what it records lives here.
struct Printed {
    std::mutex lock;
    std::vector<Delivered> messages;
};
Printed* gPrinted = nullptr;

void Print(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const std::lock_guard guard(gPrinted->lock);
    gPrinted->messages.push_back({type, context.category ? context.category : "", text});
}

class StartUpMessagesTest : public testing::Test {
protected:
    StartUpMessagesTest()
    {
        gPrinted = &printed_;
        qInstallMessageHandler(Print);
    }
    ~StartUpMessagesTest() override
    {
        qInstallMessageHandler(nullptr);
        gPrinted = nullptr;
    }

    std::vector<Delivered> printed()
    {
        const std::lock_guard guard(printed_.lock);
        return printed_.messages;
    }

    // The numbers of the messages of one category, in the order printed.
    std::vector<int> printedNumbers(const std::string& category)
    {
        std::vector<int> numbers;
        for (const Delivered& message : printed()) {
            if (message.category == category)
                numbers.push_back(message.text.toInt());
        }
        return numbers;
    }

private:
    Printed printed_;
};

std::vector<int> Count(int messages)
{
    std::vector<int> numbers(messages);
    for (int i = 0; i < messages; ++i)
        numbers[i] = i;
    return numbers;
}

TEST_F(StartUpMessagesTest, WarningsFromTwoThreadsAreAllHeldThenShownInTheOrderEachLoggedThem)
{
    const UserLanguage language;
    StartUpMessages startUp(language);
    std::thread reader([] {
        for (int i = 0; i < kMessages; ++i)
            qCWarning(secondThread).noquote() << QString::number(i);
    });
    for (int i = 0; i < kMessages; ++i)
        qCWarning(mainThread).noquote() << QString::number(i);
    reader.join();
    EXPECT_TRUE(printed().empty()) << printed().size() << " messages shown before start-up was over";

    startUp.finish();
    EXPECT_EQ(printedNumbers("zaffle.test.second"), Count(kMessages));
    EXPECT_EQ(printedNumbers("zaffle.test.main"), Count(kMessages));
    ASSERT_EQ(printed().size(), 2u * kMessages);
    for (const Delivered& message : printed())
        ASSERT_EQ(message.type, QtWarningMsg) << message.text.toStdString();
}

// A thread that goes on logging while start-up ends: each message shown once,
// the ones held back first, none overtaking another.
TEST_F(StartUpMessagesTest, AThreadLoggingAcrossTheEndOfStartUpKeepsItsOrder)
{
    const UserLanguage language;
    StartUpMessages startUp(language);
    std::atomic<int> logged = 0;
    std::thread reader([&logged] {
        for (int i = 0; i < kMessages; ++i) {
            qCWarning(secondThread).noquote() << QString::number(i);
            logged = i + 1;
        }
    });
    // Ends start-up in the middle of the thread's messages.
    while (logged < kMessages / 2)
        std::this_thread::yield();
    startUp.finish();
    reader.join();
    EXPECT_EQ(printedNumbers("zaffle.test.second"), Count(kMessages));
}

// Debugging output the user asked for is no warning to hold back.
TEST_F(StartUpMessagesTest, DebugOutputIsShownAtOnceAndWarningsAfterStartUp)
{
    const UserLanguage language;
    StartUpMessages startUp(language);
    qCWarning(mainThread).noquote() << "0";
    std::thread([] { qCDebug(secondThread).noquote() << "1"; }).join();
    ASSERT_EQ(printed().size(), 1u);
    EXPECT_EQ(printed().front().type, QtDebugMsg);
    EXPECT_EQ(printed().front().text, QStringLiteral("1"));

    startUp.finish();
    ASSERT_EQ(printed().size(), 2u);
    EXPECT_EQ(printed().back().type, QtWarningMsg);
    EXPECT_EQ(printed().back().category, "zaffle.test.main");
}

}  // namespace
