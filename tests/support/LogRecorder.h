#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace testsupport {

// Records the program's own log lines (the corvale.* categories) while it lives and passes every
// message on to the handler before it. With debug on, the debug lines of those categories are
// written (and recorded) too.
class LogRecorder {
public:
    struct Line {
        QString category;
        QtMsgType type;
        QString text;
    };

    explicit LogRecorder(bool withDebug = false);
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const QList<Line>& lines() const { return m_lines; }
    QStringList texts() const;
    void clear() { m_lines.clear(); }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);

    QtMessageHandler m_previous;
    LogRecorder* m_outer;
    bool m_withDebug;
    QList<Line> m_lines;
};

} // namespace testsupport
