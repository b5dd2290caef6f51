#include "LogRecorder.h"

#include <QLoggingCategory>

namespace testsupport {

namespace {
LogRecorder* current = nullptr;
}

LogRecorder::LogRecorder(bool withDebug)
    : m_previous(qInstallMessageHandler(&LogRecorder::handle)), m_outer(current),
      m_withDebug(withDebug) {
    current = this;
    if (m_withDebug)
        QLoggingCategory::setFilterRules(QStringLiteral("corvale.*.debug=true"));
}

LogRecorder::~LogRecorder() {
    if (m_withDebug)
        QLoggingCategory::setFilterRules(QString());
    current = m_outer;
    qInstallMessageHandler(m_previous);
}

QStringList LogRecorder::texts() const {
    QStringList texts;
    for (const Line& line : m_lines)
        texts.append(line.text);
    return texts;
}

void LogRecorder::handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    LogRecorder* recorder = current;
    if (!recorder)
        return;
    const QString category = QString::fromUtf8(context.category ? context.category : "");
    if (category.startsWith(QStringLiteral("corvale.")))
        recorder->m_lines.append({category, type, text});
    if (recorder->m_previous)
        recorder->m_previous(type, context, text);
}

} // namespace testsupport
