#pragma once

#include <QObject>
#include <QString>
#include <concepts>
#include <utility>

// The rule for errors that no handler catches: the failing handler stops at the failing step,
// what it did before stays done, the user sees the error's description in a message box and the
// program goes on. No exception ever crosses Qt's event loop.
namespace forms {

// The description of the exception being handled: a db::Error's or forms::Error's description,
// a std::exception's what(), else a generic text. Call it only inside a catch block.
QString describeCurrentException() noexcept;
// Where the exception being handled came from (a db::Error's procedure and statement), for the
// log only; empty when nothing is known. Call it only inside a catch block.
QString currentExceptionContext() noexcept;

// Writes an error's description to the log, then shows it (critical icon, the program's title).
void reportUncaughtError(const QString& description, const QString& context = {}) noexcept;
// The same for the exception being handled. Call it only inside a catch block.
void reportCurrentException() noexcept;
// Writes the exception being handled to the log at debug level, for the errors the program
// passes over on purpose. Call it only inside a catch block.
void logIgnoredException() noexcept;

// Runs fn; an exception is reported and swallowed. Returns false when fn failed.
template <class Fn> bool guard(Fn&& fn) noexcept {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (...) {
        reportCurrentException();
        return false;
    }
}

// Runs fn and ignores an error in it, as the steps do whose errors the program deliberately
// passes over (a grid move past the edge). Returns false when fn failed.
template <class Fn> bool ignoringErrors(Fn&& fn) noexcept {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (...) {
        logIgnoredException();
        return false;
    }
}

// A slot wrapper that runs the handler under guard(). It takes as many of the signal's
// arguments as the handler accepts.
template <class Fn> struct GuardedSlot {
    Fn handler;
    template <class... Args>
    requires std::invocable<Fn&, Args...>
    void operator()(Args&&... args) {
        guard([&] { handler(std::forward<Args>(args)...); });
    }
};

// Connects an event handler through the guard: on(cmdSave, &QPushButton::clicked, [this] {
// cmdSave_Click(); }). The connection ends with the sender (or with the given context).
template <class Sender, class Signal, class Fn>
QMetaObject::Connection on(Sender* sender, Signal signal, Fn handler) {
    return QObject::connect(sender, signal, sender, GuardedSlot<Fn>{std::move(handler)});
}

template <class Sender, class Signal, class Fn>
QMetaObject::Connection on(Sender* sender, Signal signal, const QObject* context, Fn handler) {
    return QObject::connect(sender, signal, context, GuardedSlot<Fn>{std::move(handler)});
}

// Connects the handler of an option button (or check box) to its being chosen, however that
// happened: a click, the arrow keys, an access key, a screen reader, or the program setting it.
// Acting on clicked alone would leave an option chosen through the keyboard or the
// accessibility bus ticked without its effect.
template <class Button, class Fn> QMetaObject::Connection onChosen(Button* option, Fn handler) {
    return QObject::connect(option, &Button::toggled, option,
                            [slot = GuardedSlot<Fn>{std::move(handler)}](bool checked) mutable {
                                if (checked)
                                    slot();
                            });
}

} // namespace forms
