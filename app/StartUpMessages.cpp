// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/StartUpMessages.h"
#include "app/UserLanguage.h"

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

StartUpMessages::StartUpMessages(const UserLanguage& language) : language_(language)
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
    // Qt's list is names and commas, the same in every language.
    const qsizetype listed = fatal.indexOf(QLatin1String("Available platform plugins are: "));
    QString available = listed < 0 ? QString() : fatal.mid(listed).section(QLatin1String(": "), 1).simplified();
    if (available.endsWith(QLatin1Char('.')))
        available.chop(1);
    // Each text is named whole, for lupdate.
    QString line;
    for (const Held& message : held_) {
        if (!line.isEmpty() || message.category != "qt.qpa.plugin")
            continue;
        const QString missing = QuotedPluginName(message.text, "^Could not find the Qt platform plugin \"([^\"]*)\"");
        if (!missing.isEmpty() && available.isEmpty())
            line = language_.translate("StartUpMessages", "the Qt platform plugin \"%1\" is not installed").arg(missing);
        else if (!missing.isEmpty())
            line = language_.translate("StartUpMessages", "the Qt platform plugin \"%1\" is not installed (installed: %2)")
                       .arg(missing, available);
        const QString broken = QuotedPluginName(message.text, "^Could not load the Qt platform plugin \"([^\"]*)\"");
        if (broken.isEmpty() || unconnected.count(broken) != 0)
            continue;
        if (qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS"))
            line = language_.translate("StartUpMessages", "the Qt platform plugin \"%1\" could not be loaded").arg(broken);
        else
            line = language_.translate("StartUpMessages",
                "the Qt platform plugin \"%1\" could not be loaded (QT_DEBUG_PLUGINS=1 shows why)").arg(broken);
    }
    if (line.isEmpty() && !unconnected.empty())
        line = language_.translate("StartUpMessages", "no display found (check DISPLAY or WAYLAND_DISPLAY)");
    // A failure this does not know: Qt's own first line, as it is.
    if (line.isEmpty())
        line = fatal.section(QLatin1Char('\n'), 0, 0);
    const QString cannotOpen = language_.translate("StartUpMessages", "zaffle: cannot open the window: %1");
    return cannotOpen.arg(line).toStdString() + "\n";
}
