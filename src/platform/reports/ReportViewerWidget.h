#pragma once

#include "ReportDocument.h"
#include "ReportPageView.h"
#include "ReportRenderer.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QSpinBox;
class QSplitter;
class QTimer;
class QToolButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace reports {

// Shows one laid-out report: a toolbar (pages, zoom, print, save as PDF), the pages and,
// when asked, the tree of the report's groups, which turns to a group's page when one is chosen.
// It keeps its own copy of the document, so any number of viewers can be open at once.
//
// A report still being laid out is shown from its first page on while the rest is laid out a
// slice at a time between the window's events; the status line tells how far it has come and
// offers to stop it there. Printing or saving a report still being laid out happens once the
// layout is done, the window in use meanwhile.
class ReportViewerWidget : public QWidget {
    Q_OBJECT

public:
    explicit ReportViewerWidget(QWidget* parent = nullptr);
    ~ReportViewerWidget() override;

    void setDocument(ReportDocument document);
    void setLayout(std::shared_ptr<ReportLayout> layout);
    const ReportDocument& document() const { return m_layout->document(); }
    bool isLayingOut() const { return !m_layout->isFinished(); }
    // Lays out the rest of the report at once (for callers that need it whole).
    void waitForLayout();
    void stopLayout();

    // Shows and enables the group tree, or hides and disables it.
    void setGroupTreeVisible(bool visible);
    bool isGroupTreeVisible() const;

    int pageCount() const;
    int currentPage() const; // 1-based, as the page box shows it
    void setCurrentPage(int page);

    // How a failure of printing or saving is told to the user; by default a warning box. The
    // program routes it to its own message box.
    void setErrorHandler(std::function<void(const QString&)> handler);

    ReportPageView* preview() const { return m_preview; }
    QTreeWidget* groupTree() const { return m_tree; }
    QToolBar* toolBar() const { return m_toolBar; }
    QLabel* statusLabel() const { return m_status; }

public slots:
    void printWithDialog();
    void saveAsPdf();
    // Writes the report to the file, once it is laid out.
    void savePdf(const QString& path);

private:
    void updatePageBox();
    void showError(const QString& text);
    void fillTree(QTreeWidgetItem* parent, const QList<GroupNode>& nodes);
    void syncTree();
    void layoutSlice();
    void layoutChanged();
    // Runs the action once the report is laid out (false, and nothing kept, when it is already).
    bool whenLaidOut(const QString& what, std::function<void()> action);

    std::shared_ptr<ReportLayout> m_layout;
    QTimer* m_layoutTimer = nullptr;
    QWidget* m_statusBar = nullptr;
    QLabel* m_status = nullptr;
    QToolButton* m_stopButton = nullptr;
    std::function<void()> m_whenLaidOut;
    QString m_pendingText;
    QToolBar* m_toolBar = nullptr;
    QSplitter* m_splitter = nullptr;
    QTreeWidget* m_tree = nullptr;
    ReportPageView* m_preview = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_pageCountLabel = nullptr;
    std::function<void(const QString&)> m_errorHandler;
    bool m_failureShown = false; // the layout's failure to read its rows, told once
};

} // namespace reports
