#include "shell/frmReportViewer.h"

#include "platform/forms/MsgBox.h"
#include "platform/reports/ReportOutput.h"
#include "platform/reports/ReportViewerWidget.h"

#include <QDialog>
#include <QMdiSubWindow>
#include <QPrintPreviewWidget>

namespace shell {

frmReportViewer::frmReportViewer(std::shared_ptr<const Module1::PreparedReport> report,
                                 QObject* parent)
    : forms::Form(parent ? parent : forms::mainWindow()), m_report(std::move(report))
{
    // One object per viewed report: it goes with its window.
    setDeleteOnUnload(true);
}

void frmReportViewer::Show()
{
    showMdiChild();
    QDialog* w = windowIfLoaded();
    if (!w)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        sub->showMaximized();
    else
        w->showMaximized(); // no main window to hold it
}

void frmReportViewer::createControls(QDialog* window)
{
    window->setObjectName(QStringLiteral("frmReportViewer"));
    window->resize(900, 640);
    CRViewer1 = new reports::ReportViewerWidget(window);
    CRViewer1->setObjectName(QStringLiteral("CRViewer1"));
    // Printing and saving failures are told like every other message of the program.
    CRViewer1->setErrorHandler(
        [](const QString& text) { forms::MsgBox(text, forms::Icon::Critical); });
}

void frmReportViewer::Form_Load()
{
    windowIfLoaded()->setWindowTitle(Caption);
    CRViewer1->setDocument(m_report->document);
    CRViewer1->setGroupTreeVisible(ShowGroupTree);
    Form_Resize();
    if (DirectPrint) {
        reports::printToDefaultPrinter(m_report->document);
        return;
    }
    // The report opens fitted to the width of its page.
    CRViewer1->preview()->fitToWidth();
}

void frmReportViewer::Form_Resize()
{
    // The viewer always fills the window.
    if (QDialog* w = windowIfLoaded(); w && CRViewer1)
        CRViewer1->setGeometry(0, 0, w->width(), w->height());
}

void frmReportViewer::Form_Unload()
{
    // Whichever report the module-wide reference names now: nothing else reads it, and this
    // window's own report goes with the window.
    Module1::objReport().reset();
}

} // namespace shell
