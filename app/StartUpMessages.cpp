// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/StartUpMessages.h"

#include <QRegularExpression>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

// A message handler is a plain function: this is the one watching. Atomic,
// as any thread may log.
std::atomic<StartUpMessages*> gWatching = nullptr;

QString QuotedPluginName(const QString& text, const char* pattern)
{
    const QRegularExpressionMatch match = QRegularExpression(QString::fromLatin1(pattern)).match(text);
    return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace

StartUpMessages::StartUpMessages()
{
    // Held until previous_ is set: a message may come in before this returns.
    const std::lock_guard guard(lock_);
    gWatching = this;
    previous_ = qInstallMessageHandler(watch);
}

StartUpMessages::~StartUpMessages()
{
    finish();
    gWatching = nullptr;
}

void StartUpMessages::finish()
{
    const std::lock_guard guard(lock_);
    if (finished_)
        return;
    // The held messages go first; the handler comes back only after them, so
    // a thread's later message cannot overtake its earlier ones.
    for (const Held& message : held_) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        previous_(message.type, context, message.text);
    }
    held_.clear();
    qInstallMessageHandler(previous_);
    finished_ = true;
}

void StartUpMessages::watch(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    StartUpMessages* self = gWatching;
    if (!self) {
        // Came in as the watcher went: the handler before it has the message.
        qt_message_output(type, context, text);
        return;
    }
    const std::lock_guard guard(self->lock_);
    if (self->finished_ || type == QtDebugMsg) {
        self->previous_(type, context, text);
        return;
    }
    if (type == QtFatalMsg) {
        std::fputs(self->explain(text).c_str(), stderr);
        std::_Exit(1);
    }
    self->held_.push_back({type, context.category ? context.category : "", text});
}

std::string StartUpMessages::explain(const QString& fatal) const
{
    // Plugins that found no display to talk to: one that refuses, or none
    // named at all.
    std::set<QString> unconnected;
    for (const Held& message : held_) {
        if (message.category == "qt.qpa.xcb" && message.text.startsWith(QLatin1String("could not connect to display")))
            unconnected.insert(QStringLiteral("xcb"));
        if (message.text.startsWith(QLatin1String("Failed to create wl_display"))) {
            unconnected.insert(QStringLiteral("wayland"));
            unconnected.insert(QStringLiteral("wayland-egl"));
        }
    }
    const qsizetype listed = fatal.indexOf(QLatin1String("Available platform plugins"));
    const QString available = listed < 0 ? QString() : QStringLiteral(" ") + fatal.mid(listed).simplified();
    for (const Held& message : held_) {
        if (message.category != "qt.qpa.plugin")
            continue;
        const QString qtSays = QStringLiteral("Qt: ") + message.text.simplified();
        const QString missing = QuotedPluginName(message.text, "^Could not find the Qt platform plugin \"([^\"]*)\"");
        if (!missing.isEmpty()) {
            return QStringLiteral("zaffle: cannot open the window: the Qt platform plugin \"%1\" is not installed\n%2.%3\n")
                .arg(missing, qtSays, available)
                .toStdString();
        }
        const QString broken = QuotedPluginName(message.text, "^Could not load the Qt platform plugin \"([^\"]*)\"");
        if (!broken.isEmpty() && unconnected.count(broken) == 0) {
            const QString hint = qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS") ? QString()
                                                                               : QStringLiteral(" QT_DEBUG_PLUGINS=1 shows why.");
            return QStringLiteral("zaffle: cannot open the window: the Qt platform plugin \"%1\" could not be loaded\n%2%3\n")
                .arg(broken, qtSays, hint)
                .toStdString();
        }
    }
    if (!unconnected.empty())
        return "zaffle: no display found: cannot open the window (check DISPLAY or WAYLAND_DISPLAY)\n";
    return "zaffle: cannot open the window: " + fatal.section(QLatin1Char('\n'), 0, 0).toStdString() + "\n";
}
