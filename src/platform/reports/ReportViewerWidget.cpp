#include "ReportViewerWidget.h"

#include "Logging.h"
#include "ReportError.h"
#include "ReportOutput.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace reports {

namespace {
constexpr int PageRole = Qt::UserRole + 1;
}

ReportViewerWidget::ReportViewerWidget(QWidget* parent) : QWidget(parent) {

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
    m_preview->setObjectName(QStringLiteral("pvwReport"));
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({220, 800});

    const auto addAction = [this](QStyle::StandardPixmap icon, const QString& text,
                                  const char* name, const QKeySequence& keys, auto&& slot) {
        QAction* action = m_toolBar->addAction(style()->standardIcon(icon), text);
        action->setObjectName(QLatin1String(name));
        if (!keys.isEmpty())
            action->setShortcut(keys);
        // The keys work while the viewer has the focus, and nowhere else: the main window
        // around it has shortcuts of its own (Ctrl+S among them).
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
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

    m_pageBox = new QSpinBox(this);
    m_pageBox->setObjectName(QStringLiteral("spnPage"));
    m_pageBox->setRange(1, 1);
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

    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            setCurrentPage(item->data(0, PageRole).toInt() + 1);
    });

    updatePageBox();
}

ReportViewerWidget::~ReportViewerWidget() = default;

void ReportViewerWidget::setDocument(ReportDocument document) {
    m_document = std::move(document);
    m_tree->clear();
    fillTree(nullptr, m_document.groups);
    m_tree->expandToDepth(0);
    m_preview->setDocument(&m_document);
    m_preview->setCurrentPage(1);
    updatePageBox();
}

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
    return !m_tree->isHidden() && m_tree->isEnabled();
}

int ReportViewerWidget::pageCount() const {
    return m_preview->pageCount();
}

int ReportViewerWidget::currentPage() const {
    return m_preview->currentPage();
}

void ReportViewerWidget::setCurrentPage(int page) {
    if (pageCount() < 1)
        return;
    m_preview->setCurrentPage(std::clamp(page, 1, pageCount()));
    updatePageBox();
}

void ReportViewerWidget::updatePageBox() {
    const int pages = std::max(1, pageCount());
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setRange(1, pages);
    m_pageBox->setValue(std::clamp(currentPage(), 1, pages));
    m_pageCountLabel->setText(tr("of %1").arg(pageCount()));
}

void ReportViewerWidget::setErrorHandler(std::function<void(const QString&)> handler) {
    m_errorHandler = std::move(handler);
}

void ReportViewerWidget::showError(const QString& text) {
    qCWarning(lcReports).noquote() << text.simplified();
    if (m_errorHandler) {
        m_errorHandler(text);
        return;
    }
    QMessageBox box(QMessageBox::Warning, m_document.title, text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ReportViewerWidget::printWithDialog() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(m_document.pageLayout());
    printer.setDocName(m_document.title);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, std::max(1, m_document.pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        print(m_document, printer);
    } catch (const Error& e) {
        showError(e.description());
    }
}

void ReportViewerWidget::saveAsPdf() {
    QString name = m_document.title.isEmpty() ? QStringLiteral("report") : m_document.title;
    name.replace(QRegularExpression(QStringLiteral(R"([\\/:*?"<>|])")), QStringLiteral("_"));
    QString path = QFileDialog::getSaveFileName(
        this, tr("Save as PDF"), QDir::home().filePath(name + ".pdf"), tr("PDF files (*.pdf)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    try {
        exportPdf(m_document, path);
    } catch (const Error& e) {
        showError(e.description());
    }
}

} // namespace reports
