#pragma once

#include "platform/forms/Form.h"
#include "platform/reports/ReportViewerWidget.h"
#include "shell/Module1Reports.h"

#include <QPointer>
#include <memory>

namespace shell {

// The report viewer: a new window for every viewed report, a maximised child of the main window
// holding the print preview (pages, zoom, print, save as PDF) and, when asked, the group tree.
// It keeps its own hold on its report, so any number of viewers can be open at once; the object
// goes away when its window closes.
class frmReportViewer : public forms::Form {
    Q_OBJECT
public:
    explicit frmReportViewer(std::shared_ptr<const Module1::PreparedReport> report,
                             QObject* parent = nullptr);

    // Set before the window shows; its load reads them.
    bool ShowGroupTree = false;
    bool DirectPrint = false;
    QString Caption;

    // Shows the window modeless as a maximised child of the main window.
    void Show();

    const Module1::PreparedReport& report() const { return *m_report; }
    reports::ReportViewerWidget* viewer() const { return CRViewer1; }

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload() override;

private:
    std::shared_ptr<const Module1::PreparedReport> m_report;
    QPointer<reports::ReportViewerWidget> CRViewer1;
};

} // namespace shell
