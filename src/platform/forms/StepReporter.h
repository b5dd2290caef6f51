#pragma once

#include "Guard.h"

#include <QString>
#include <utility>

namespace forms {

// The numbered-step error report of the few procedures that carry their own error handler:
// each step has a line number; a step that fails shows "Application Error" with the error's
// description and the place, and the procedure goes on with the next step.
//
//   StepReporter steps("frmLinenCharge", "flgQuery_Click");
//   steps.step(100, [&] { txtEnter->setText(flgQuery->text()); });
//   steps.step(102, [&] { ... });
class StepReporter {
public:
    StepReporter(QString object, QString procedure)
        : m_object(std::move(object)), m_procedure(std::move(procedure)) {}

    // Runs one step; returns false when it failed (the report has then been shown).
    template <class Fn> bool step(int line, Fn&& fn) noexcept {
        try {
            std::forward<Fn>(fn)();
            return true;
        } catch (...) {
            report(line, describeCurrentException(), currentExceptionContext());
            return false;
        }
    }

    // Writes the failure to the log with its place (and the error's own context), then shows
    // the report for it.
    void report(int line, const QString& description, const QString& context = {}) const noexcept;

    // The report's text: the description, CR LF, "in prjCorvale.<object>.<procedure> ",
    // "at line " and the line number.
    static QString text(const QString& description, const QString& object, const QString& procedure,
                        int line);

private:
    QString m_object;
    QString m_procedure;
};

} // namespace forms
