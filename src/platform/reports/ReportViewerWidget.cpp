/*
 * Builds the viewer's widgets and drives a ReportLayout forward while the window stays responsive.
 * setLayout() installs a layout and starts a timer; each tick runs layoutSlice(), and
 * layoutChanged() then brings the tree, the pages, the page box and the status line up to date.
 * When the layout is finished, layoutChanged() also stops the timer and runs the one action that
 * whenLaidOut() may have put aside. The preview holds the current page, and the page box and the
 * toolbar's page actions work through it.
 */
#include "ReportViewerWidget.h"

#include "Logging.h"
#include "ReportError.h"
#include "ReportOutput.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace reports {

namespace {
// Item data role for a group's page. The stored number is zero-based, while the viewer's page
// numbers start at 1.
constexpr int PageRole = Qt::UserRole + 1;
// Each slice of layout between the window's events: short enough that the window answers at
// once, long enough that a report of thousands of pages is laid out in seconds.
constexpr int LayoutSliceMs = 30;
} // namespace

// Starts with a layout of an empty document, so m_layout is never null and document() and
// isLayingOut() need no check.
ReportViewerWidget::ReportViewerWidget(QWidget* parent)
    : QWidget(parent), m_layout(std::make_shared<ReportLayout>(ReportDocument())) {

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("tbrReport"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(m_toolBar);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(m_splitter, 1);

    m_tree = new QTreeWidget(m_splitter);
    m_tree->setObjectName(QStringLiteral("tvwGroupTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setVisible(false);
    m_tree->setEnabled(false);

    m_preview = new ReportPageView(m_splitter);
    // The preview is given the address of a document that lives inside m_layout, so it has to be
    // pointed anew whenever m_layout is replaced.
    m_preview->setDocument(&m_layout->document());
    m_preview->setObjectName(QStringLiteral("pvwReport"));
    // Extra width goes to the pages; the tree keeps its own.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({220, 800});

    m_statusBar = new QWidget(this);
    m_statusBar->setObjectName(QStringLiteral("stbLayout"));
    auto* status = new QHBoxLayout(m_statusBar);
    status->setContentsMargins(6, 2, 6, 2);
    m_status = new QLabel(m_statusBar);
    m_status->setObjectName(QStringLiteral("lblLayoutStatus"));
    status->addWidget(m_status, 1);
    m_stopButton = new QToolButton(m_statusBar);
    m_stopButton->setObjectName(QStringLiteral("cmdStopLayout"));
    m_stopButton->setText(tr("Stop"));
    m_stopButton->setToolTip(
        tr("Stop laying out the report: it ends at the pages laid out so far"));
    status->addWidget(m_stopButton);
    connect(m_stopButton, &QToolButton::clicked, this, [this] { stopLayout(); });
    m_statusBar->setVisible(false);
    layout->addWidget(m_statusBar);

    m_layoutTimer = new QTimer(this);
    // A zero interval fires whenever the event loop has dealt with its waiting events, which puts
    // the slices between the window's events. setLayout() starts the timer.
    m_layoutTimer->setInterval(0);
    connect(m_layoutTimer, &QTimer::timeout, this, [this] { layoutSlice(); });

    const auto addAction = [this](QStyle::StandardPixmap icon, const QString& text,
                                  const char* name, const QKeySequence& keys, auto&& slot) {
        QAction* action = m_toolBar->addAction(style()->standardIcon(icon), text);
        action->setObjectName(QLatin1String(name));
        // Fit Width and Whole Page pass an empty sequence and get no keys.
        if (!keys.isEmpty())
            action->setShortcut(keys);
        // The keys work while the viewer has the focus, and nowhere else: the main window
        // around it has shortcuts of its own (Ctrl+S among them).
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // Adds the action to the viewer as well as the toolbar; with the toolbar alone, the
        // shortcut context would cover only the toolbar and its children. The class name is
        // spelled out because the lambda has the same name.
        QWidget::addAction(action);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };

    addAction(QStyle::SP_DialogSaveButton, tr("Save as PDF"), "actSavePdf", QKeySequence::SaveAs,
              [this] { saveAsPdf(); });
    addAction(QStyle::SP_FileIcon, tr("Print"), "actPrint", QKeySequence::Print,
              [this] { printWithDialog(); });
    m_toolBar->addSeparator();
    addAction(QStyle::SP_MediaSkipBackward, tr("First"), "actFirstPage",
              QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { setCurrentPage(1); });
    addAction(QStyle::SP_MediaSeekBackward, tr("Previous"), "actPreviousPage",
              QKeySequence(Qt::Key_PageUp), [this] { setCurrentPage(currentPage() - 1); });

    // Created between the Previous and Next actions because the toolbar shows its contents in the
    // order they are added.
    m_pageBox = new QSpinBox(this);
    m_pageBox->setObjectName(QStringLiteral("spnPage"));
    m_pageBox->setRange(1, 1);
    // A typed "12" is reported once the entry is complete, so the view does not go to page 1 on
    // the way.
    m_pageBox->setKeyboardTracking(false);
    m_toolBar->addWidget(m_pageBox);
    m_pageCountLabel = new QLabel(this);
    m_pageCountLabel->setObjectName(QStringLiteral("lblPageCount"));
    m_pageCountLabel->setContentsMargins(4, 0, 4, 0);
    m_toolBar->addWidget(m_pageCountLabel);
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int page) {
        if (page != m_preview->currentPage())
            m_preview->setCurrentPage(page);
    });
    // Page changes made in the preview come back to the box through updatePageBox(), which blocks
    // the box's signals, so the two do not call each other in a circle.
    connect(m_preview, &ReportPageView::currentPageChanged, this, [this] { updatePageBox(); });

    addAction(QStyle::SP_MediaSeekForward, tr("Next"), "actNextPage",
              QKeySequence(Qt::Key_PageDown), [this] { setCurrentPage(currentPage() + 1); });
    addAction(QStyle::SP_MediaSkipForward, tr("Last"), "actLastPage",
              QKeySequence(Qt::CTRL | Qt::Key_End), [this] { setCurrentPage(pageCount()); });
    m_toolBar->addSeparator();
    addAction(QStyle::SP_ArrowUp, tr("Zoom In"), "actZoomIn", QKeySequence::ZoomIn,
              [this] { m_preview->zoomIn(); });
    addAction(QStyle::SP_ArrowDown, tr("Zoom Out"), "actZoomOut", QKeySequence::ZoomOut,
              [this] { m_preview->zoomOut(); });
    addAction(QStyle::SP_TitleBarMaxButton, tr("Fit Width"), "actFitWidth", QKeySequence(),
              [this] { m_preview->fitToWidth(); });
    addAction(QStyle::SP_TitleBarNormalButton, tr("Whole Page"), "actFitPage", QKeySequence(),
              [this] { m_preview->fitInView(); });

    // The item is null when the tree loses its current item, for example when it is cleared.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            setCurrentPage(item->data(0, PageRole).toInt() + 1);
    });

    updatePageBox();
}

ReportViewerWidget::~ReportViewerWidget() = default;

void ReportViewerWidget::setDocument(ReportDocument document) {
    setLayout(std::make_shared<ReportLayout>(std::move(document)));
}

// The layout is shared, so the caller may hold on to it; null stands for an empty report. The
// timer and any waiting action are dropped first, so that a print or save asked for the previous
// report cannot run on this one.
void ReportViewerWidget::setLayout(std::shared_ptr<ReportLayout> layout) {
    m_layoutTimer->stop();
    m_whenLaidOut = nullptr;
    m_pendingText.clear();
    m_layout = layout ? std::move(layout) : std::make_shared<ReportLayout>(ReportDocument());
    // syncTree() keeps the top-level items it finds, so the previous report's groups have to go
    // first.
    m_tree->clear();
    syncTree();
    m_preview->setDocument(&m_layout->document());
    // The hook holds a plain pointer. It stays valid because m_layout owns the layout until the
    // next setLayout(), which installs a new hook.
    m_preview->setBeforePaint(
        [layout = m_layout.get()](int page) { layout->refreshPageCount(page); });
    m_preview->setCurrentPage(1);
    updatePageBox();
    // Nothing is left to lay out, so the timer stays off, and the status line and busy cursor that
    // an earlier report may have left are removed.
    if (m_layout->isFinished()) {
        m_statusBar->setVisible(false);
        unsetCursor();
        return;
    }
    // The window stays in use while the rest is laid out; the cursor says work goes on.
    setCursor(Qt::BusyCursor);
    // layoutChanged() disables the button after a stop or a failure, so a new layout has to enable
    // it again.
    m_stopButton->setEnabled(true);
    m_statusBar->setVisible(true);
    layoutChanged();
    m_layoutTimer->start();
}

// One timer tick: lays out for about LayoutSliceMs, then shows the result.
void ReportViewerWidget::layoutSlice() {
    m_layout->advance(LayoutSliceMs);
    if (!m_layout->failure().isEmpty() && !m_failureShown) {
        // A report cut short is neither printed nor saved as if it were whole.
        m_failureShown = true;
        // Has to be cleared before layoutChanged(), which runs whatever is still waiting once the
        // layout is finished.
        m_whenLaidOut = nullptr;
        m_pendingText.clear();
        layoutChanged();
        showError(m_layout->failure());
        return;
    }
    layoutChanged();
}

// Blocks until the layout ends, without returning to the event loop between slices. A waiting
// print or save is run by layoutChanged() before this returns.
void ReportViewerWidget::waitForLayout() {
    if (m_layout->isFinished())
        return;
    m_layout->finish();
    layoutChanged();
}

// Does nothing once the layout is finished, so a late click leaves the status line as it is.
void ReportViewerWidget::stopLayout() {
    if (m_layout->isFinished())
        return;
    // What was to follow the layout (a print, a PDF) is called off with it.
    m_whenLaidOut = nullptr;
    m_pendingText.clear();
    m_layout->stop();
    layoutChanged();
}

// Shows what the layout has added since the last look: pages, groups, how far it has come.
void ReportViewerWidget::layoutChanged() {
    syncTree();
    // Comes before updatePageBox(), which takes the page count from the preview.
    m_preview->pagesChanged();
    updatePageBox();
    if (!m_layout->isFinished()) {
        // A negative value means that no percentage is known, and the text then gives the pages
        // alone.
        const int percent = m_layout->progress();
        QString text =
            percent < 0
                ? tr("Laying out the report: %1 pages so far").arg(m_layout->document().pageCount())
                : tr("Laying out the report: %1 pages so far (%2%)")
                      .arg(m_layout->document().pageCount())
                      .arg(percent);
        if (!m_pendingText.isEmpty())
            text += QStringLiteral("; ") + m_pendingText;
        m_status->setText(text);
        return;
    }
    // With its zero interval the timer would otherwise go on firing and keep the event loop busy.
    m_layoutTimer->stop();
    unsetCursor();
    // A report that ended early keeps the status line to say so, with Stop disabled; a complete
    // one hides it.
    if (!m_layout->failure().isEmpty()) {
        m_status->setText(tr("The rest of the report could not be read: it ends after page %1.")
                              .arg(m_layout->document().pageCount()));
        m_stopButton->setEnabled(false);
    } else if (m_layout->isStopped()) {
        m_status->setText(
            tr("Stopped: the report ends after page %1.").arg(m_layout->document().pageCount()));
        m_stopButton->setEnabled(false);
    } else {
        m_statusBar->setVisible(false);
    }
    if (m_whenLaidOut) {
        // Taken out of the member before it runs: the action may open a dialog with its own event
        // loop, and a further call of layoutChanged() must not find it and run it again.
        const auto action = std::exchange(m_whenLaidOut, nullptr);
        m_pendingText.clear();
        action();
    }
}

// The tree follows the layout: groups already listed stay, the last one is refilled (it may have
// gained nested groups since), and new ones are added below it.
void ReportViewerWidget::syncTree() {
    const QList<GroupNode>& groups = m_layout->document().groups;
    // Removing children can move the tree's current item, and the currentItemChanged handler would
    // then turn the page under the reader.
    const QSignalBlocker block(m_tree);
    const int shown = m_tree->topLevelItemCount();
    // With 3 groups shown out of 5, the item at index 2 is checked for new children and those at 3
    // and 4 are added below.
    if (shown > 0 && shown <= groups.size()) {
        QTreeWidgetItem* last = m_tree->topLevelItem(shown - 1);
        if (last->childCount() != groups[shown - 1].children.size()) {
            // takeChildren() detaches the items and hands them over, so they have to be deleted
            // here.
            qDeleteAll(last->takeChildren());
            fillTree(last, groups[shown - 1].children);
        }
    }
    for (qsizetype i = shown; i < groups.size(); ++i) {
        auto* item = new QTreeWidgetItem(m_tree);
        item->setText(0, groups[i].text);
        item->setData(0, PageRole, groups[i].page);
        fillTree(item, groups[i].children);
        item->setExpanded(true);
    }
}

// Adds the nodes in order, each followed by its own children through recursion, which ends at an
// empty list. A null parent puts the nodes at the top level.
void ReportViewerWidget::fillTree(QTreeWidgetItem* parent, const QList<GroupNode>& nodes) {
    for (const GroupNode& node : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        item->setText(0, node.text);
        item->setData(0, PageRole, node.page);
        fillTree(item, node.children);
    }
}

void ReportViewerWidget::setGroupTreeVisible(bool visible) {
    m_tree->setVisible(visible);
    m_tree->setEnabled(visible);
}

bool ReportViewerWidget::isGroupTreeVisible() const {
    // isHidden() tells whether the tree itself was hidden. isVisible() would also be false while
    // the viewer's window is not yet shown.
    return !m_tree->isHidden() && m_tree->isEnabled();
}

int ReportViewerWidget::pageCount() const {
    return m_preview->pageCount();
}

int ReportViewerWidget::currentPage() const {
    return m_preview->currentPage();
}

// Out-of-range pages are clamped, which lets Previous and Next pass the neighbouring number
// unchecked: with 12 pages, 0 becomes 1 and 13 becomes 12. The early return matters because
// std::clamp needs a lower bound no greater than the upper one.
void ReportViewerWidget::setCurrentPage(int page) {
    if (pageCount() < 1)
        return;
    m_preview->setCurrentPage(std::clamp(page, 1, pageCount()));
    updatePageBox();
}

void ReportViewerWidget::updatePageBox() {
    const int pages = std::max(1, pageCount());
    // setRange() alone can change the value: going from 12 pages to 3 cuts a 12 down to 3.
    // Unblocked, that would turn the preview's page.
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setRange(1, pages);
    m_pageBox->setValue(std::clamp(currentPage(), 1, pages));
    // While the layout goes on, the count is the pages so far.
    m_pageCountLabel->setText(isLayingOut() ? tr("of %1…").arg(pageCount())
                                            : tr("of %1").arg(pageCount()));
}

// An empty function brings back the built-in warning box.
void ReportViewerWidget::setErrorHandler(std::function<void(const QString&)> handler) {
    m_errorHandler = std::move(handler);
}

void ReportViewerWidget::showError(const QString& text) {
    // Logged whether or not a handler is set; simplified() puts a text of several lines on one.
    qCWarning(lcReports).noquote() << text.simplified();
    if (m_errorHandler) {
        m_errorHandler(text);
        return;
    }
    QMessageBox box(QMessageBox::Warning, document().title, text, QMessageBox::Ok, this);
    // Characters such as < in a message are shown as they are and not read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ReportViewerWidget::printWithDialog() {
    // The dialog offers the report's pages, so it waits until they are all laid out; the window
    // stays in use meanwhile.
    if (whenLaidOut(tr("it prints when it is laid out"), [this] { printWithDialog(); }))
        return;
    // Reached only with a finished layout: while it is unfinished, whenLaidOut() keeps the call
    // and this method runs again from the start later.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(document().pageLayout());
    printer.setDocName(document().title);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, std::max(1, document().pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Failures arrive as Error exceptions and are turned into a message here, since Qt does not
    // support exceptions passing through its event loop.
    try {
        print(document(), printer);
    } catch (const Error& e) {
        showError(e.description());
    }
}

// Asks for the file name at once, even during layout; savePdf() does the waiting.
void ReportViewerWidget::saveAsPdf() {
    QString name = document().title.isEmpty() ? QStringLiteral("report") : document().title;
    // Replaces characters that separate folders or that some systems forbid in file names: "Sales
    // 1/2: East" is offered as "Sales 1_2_ East.pdf".
    name.replace(QRegularExpression(QStringLiteral(R"([\\/:*?"<>|])")), QStringLiteral("_"));
    QString path = QFileDialog::getSaveFileName(
        this, tr("Save as PDF"), QDir::home().filePath(name + ".pdf"), tr("PDF files (*.pdf)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    // "june" becomes "june.pdf", while "june.PDF" stays as typed.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    savePdf(path);
}

// The waiting action captures the path by value, because the caller's string may be gone when it
// runs.
void ReportViewerWidget::savePdf(const QString& path) {
    if (whenLaidOut(tr("it is saved to %1 when it is laid out").arg(QDir::toNativeSeparators(path)),
                    [this, path] { savePdf(path); }))
        return;
    try {
        exportPdf(document(), path);
    } catch (const Error& e) {
        showError(e.description());
    }
}

// Holds one action at a time: a later request replaces the earlier one, so a save asked for after
// a print, both during layout, leaves only the save. On true the caller has to return, as its work
// will be done later.
bool ReportViewerWidget::whenLaidOut(const QString& what, std::function<void()> action) {
    if (!isLayingOut())
        return false;
    m_whenLaidOut = std::move(action);
    m_pendingText = what;
    // Shows the waiting text at once instead of after the next slice.
    layoutChanged();
    return true;
}

} // namespace reports
