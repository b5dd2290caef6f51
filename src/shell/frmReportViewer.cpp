#include "shell/frmReportViewer.h"

#include "platform/forms/MsgBox.h"
#include "platform/reports/ReportOutput.h"
#include "platform/reports/ReportViewerWidget.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

namespace shell {

frmReportViewer::frmReportViewer(std::shared_ptr<const Module1::PreparedReport> report,
                                 QObject* parent)
    : forms::Form(parent ? parent : forms::mainWindow()), m_report(std::move(report)) {
    // One object per viewed report: it goes with its window.
    setDeleteOnUnload(true);
}

namespace {

QMdiSubWindow* subWindowOf(QDialog* window) {
    return window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
}

} // namespace

void frmReportViewer::Show() {
    showMdiChild();
    QDialog* w = windowIfLoaded();
    if (!w)
        return;
    QMdiSubWindow* sub = subWindowOf(w);
    if (!sub) {
        w->showMaximized(); // no main window to hold it
        CRViewer1->preview()->setFocus();
        return;
    }
    // Added and shown in one go, the window keeps the few pixels of a bare title bar as its
    // normal size, and the main window may already have maximised it (it does so while the
    // active child is maximised). A viewer put back to normal, by its title bar or by another
    // maximised window, would then show nothing. So it gets a normal size first, three quarters
    // of the main window, and is maximised from there.
    if (QMdiArea* area = sub->mdiArea()) {
        if (sub->isMaximized())
            sub->showNormal();
        sub->resize(area->viewport()->size() * 3 / 4);
    }
    sub->showMaximized();
    // The keys (pages, zoom, Esc) act on the report at once, without a click into it first.
    restoreLoadFocus();
}

void frmReportViewer::createControls(QDialog* window) {
    window->setObjectName(QStringLiteral("frmReportViewer"));
    window->resize(900, 640);
    CRViewer1 = new reports::ReportViewerWidget(window);
    CRViewer1->setObjectName(QStringLiteral("CRViewer1"));
    // Printing and saving failures are told like every other message of the program.
    CRViewer1->setErrorHandler(
        [](const QString& text) { forms::MsgBox(text, forms::Icon::Critical); });
    // A viewer only shows: Esc closes it as its close box does.
    setEscapeCloses();
}

void frmReportViewer::Form_Load() {
    windowIfLoaded()->setWindowTitle(Caption);
    CRViewer1->setLayout(m_report->layout);
    CRViewer1->setGroupTreeVisible(ShowGroupTree);
    Form_Resize();
    if (DirectPrint) {
        CRViewer1->waitForLayout();
        reports::printToDefaultPrinter(m_report->document());
        return;
    }
    // The report opens fitted to the width of its page.
    CRViewer1->preview()->fitToWidth();
    CRViewer1->preview()->setFocus();
}

void frmReportViewer::Form_Resize() {
    // The viewer always fills the window.
    if (QDialog* w = windowIfLoaded(); w && CRViewer1)
        CRViewer1->setGeometry(0, 0, w->width(), w->height());
}

void frmReportViewer::Form_Unload() {
    // Whichever report the module-wide reference names now: nothing else reads it, and this
    // window's own report goes with the window.
    Module1::objReport().reset();

    // Only one child window can be maximised, so the viewer on top covers the others at their
    // normal size. When it closes, the window under it comes forward; a viewer among them fills
    // the main window again, as it did when it opened, instead of the main window's own choice
    // of the first child at its normal size.
    QMdiSubWindow* closing = subWindowOf(windowIfLoaded());
    QMdiArea* area = closing ? closing->mdiArea() : nullptr;
    if (!area || !closing->isMaximized())
        return;
    QPointer<QMdiSubWindow> next;
    const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        if (*it != closing && (*it)->isVisible()) {
            next = *it;
            break;
        }
    }
    if (!next || !next->widget() ||
        next->widget()->objectName() != QLatin1String("frmReportViewer"))
        return;
    // After the closing window is gone from the screen, which happens once this returns.
    QTimer::singleShot(0, area, [area, next] {
        if (!next || !next->isVisible())
            return;
        area->setActiveSubWindow(next);
        next->showMaximized();
    });
}

} // namespace shell
