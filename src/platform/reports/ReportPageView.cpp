/*
 * Shows a document's pages in one scrolled column and paints those that meet the exposed area.
 * Page positions are not stored: they follow from the zoom, the page stride and the scroll bar
 * values. Zoom calls, resizes and a new document all go through applyZoom(), which settles the
 * factor, then the scroll ranges, then the page in view. The current page is derived from the
 * vertical bar, and checkCurrentPage() signals it only when it differs from the last one.
 */
#include "ReportPageView.h"

#include "ReportDocument.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace reports {

namespace {
constexpr int Gap = 12; // around and between pages, in device pixels
constexpr qreal ZoomStep = 1.25;
constexpr qreal MinZoom = 0.1;
constexpr qreal MaxZoom = 8;
} // namespace

ReportPageView::ReportPageView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

// Keeps only the pointer, so the document must stay alive until another one, or null, is set. Null
// counts as zero pages and paints nothing.
void ReportPageView::setDocument(const ReportDocument* document) {
    m_document = document;
    applyZoom(m_zoom, m_mode);
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    checkCurrentPage();
}

void ReportPageView::pagesChanged() {
    updateScrollBars();
    viewport()->update();
}

int ReportPageView::pageCount() const {
    return m_document ? m_document->pageCount() : 0;
}

QSizeF ReportPageView::pageSize() const {
    if (!m_document)
        return {};
    return m_document->paperSize() * m_zoom;
}

// Rounds the height up as paintEvent() does, so that spacing and painted pages agree: 792 points
// at zoom 0.8 give 634 + 12 = 646. It is at least Gap, so dividing by it is always possible.
qreal ReportPageView::pageStride() const {
    return std::ceil(pageSize().height()) + Gap;
}

int ReportPageView::currentPage() const {
    const int pages = pageCount();
    if (pages < 1)
        return 0;
    // The page that holds the line a little below the top of the view: a page scrolled until
    // only its foot shows is not the one being read.
    const qreal y = verticalScrollBar()->value() + std::min<qreal>(viewport()->height() / 3.0, 40);
    // With a stride of 804 and a view 600 high, scrolling to 760 gives (800 - 6) / 804, still page
    // 1; at 770 it is 804 / 804 = 1, so page 2.
    return std::clamp(int((y - Gap / 2.0) / pageStride()) + 1, 1, pages);
}

void ReportPageView::setCurrentPage(int page) {
    const int pages = pageCount();
    if (pages < 1)
        return;
    page = std::clamp(page, 1, pages);
    // Leaves the gap above the page in view. The bar stops at its maximum, so near the end an
    // earlier page can remain the current one.
    verticalScrollBar()->setValue(int(std::lround((page - 1) * pageStride())));
    checkCurrentPage();
}

void ReportPageView::setZoomFactor(qreal factor) {
    applyZoom(factor, ZoomMode::Custom);
}

void ReportPageView::zoomIn() {
    applyZoom(m_zoom * ZoomStep, ZoomMode::Custom);
}

void ReportPageView::zoomOut() {
    applyZoom(m_zoom / ZoomStep, ZoomMode::Custom);
}

void ReportPageView::fitToWidth() {
    applyZoom(m_zoom, ZoomMode::FitToWidth);
}

void ReportPageView::fitInView() {
    applyZoom(m_zoom, ZoomMode::FitInView);
}

// In the fit modes the given factor is replaced once there is a document; without one the mode is
// only remembered until setDocument() applies it.
void ReportPageView::applyZoom(qreal factor, ZoomMode mode) {
    // The page being read stays the one in view across a change of zoom.
    const int page = currentPage();
    m_mode = mode;
    if (m_document && mode != ZoomMode::Custom) {
        const QSizeF paper = m_document->paperSize();
        // The vertical bar's room is kept free in both fits, so a fit never toggles the bar.
        const qreal width =
            viewport()->width() - 2 * Gap -
            (verticalScrollBar()->isVisible() ? 0
                                              : style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        // A view 800 wide with its bar showing gives (800 - 24) / 612 = 1.27; at 600 high,
        // FitInView lowers that to (600 - 24) / 792 = 0.73.
        factor = width / paper.width();
        if (mode == ZoomMode::FitInView)
            factor = std::min(factor, (viewport()->height() - 2 * Gap) / paper.height());
    }
    // Also catches a view smaller than its gaps, where the fit comes out negative.
    m_zoom = std::clamp(factor, MinZoom, MaxZoom);
    // The ranges must come before setCurrentPage(), since a bar cuts a value to its present range.
    updateScrollBars();
    if (page > 0)
        setCurrentPage(page);
    viewport()->update();
}

void ReportPageView::updateScrollBars() {
    const QSizeF page = pageSize();
    const int pages = pageCount();
    // Each page brings the gap on one side of it, and one more closes the column: 3 pages at 804
    // make 2424.
    const int contentHeight = pages > 0 ? int(std::lround(pages * pageStride())) + Gap : 0;
    const int contentWidth = int(std::ceil(page.width())) + 2 * Gap;
    QScrollBar* v = verticalScrollBar();
    v->setPageStep(viewport()->height());
    v->setRange(0, std::max(0, contentHeight - viewport()->height()));
    QScrollBar* h = horizontalScrollBar();
    h->setPageStep(viewport()->width());
    h->setRange(0, std::max(0, contentWidth - viewport()->width()));
}

void ReportPageView::checkCurrentPage() {
    const int page = currentPage();
    if (page != m_lastCurrent) {
        m_lastCurrent = page;
        emit currentPageChanged(page);
    }
}

// A fit is worked out anew for the new size, while a custom zoom keeps its factor and only the
// ranges change.
void ReportPageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    applyZoom(m_zoom, m_mode);
}

void ReportPageView::scrollContentsBy(int, int) {
    viewport()->update();
    checkCurrentPage();
}

void ReportPageView::paintEvent(QPaintEvent* event) {
    if (!m_document || pageCount() < 1)
        return;
    QPainter painter(viewport());
    const QSizeF size = pageSize();
    const qreal stride = pageStride();
    const int width = int(std::ceil(size.width()));
    const int height = int(std::ceil(size.height()));
    // Centred while narrower than the view, else from the left edge as the bar scrolls it.
    const int x = width + 2 * Gap <= viewport()->width() ? (viewport()->width() - width) / 2
                                                         : Gap - horizontalScrollBar()->value();
    const int top = verticalScrollBar()->value();
    const QRect area = event->rect();
    // With a stride of 804, a scroll of 1000 and rows 0 to 599 exposed, first is 988 / 804 = 1 and
    // last is 1599 / 804 = 1, so one page is painted.
    const int first = std::max(0, int((top + area.top() - Gap) / stride));
    const int last = std::min(pageCount() - 1, int((top + area.bottom()) / stride));
    for (int i = first; i <= last; ++i) {
        const int y = int(std::lround(Gap + i * stride)) - top;
        const QRect rect(x, y, width, height);
        // The callback may update the page, but it must leave the document set and page i in it,
        // as both are used right after.
        if (m_beforePaint)
            m_beforePaint(i);
        painter.fillRect(rect.translated(2, 2), palette().shadow());
        painter.fillRect(rect, Qt::white);
        // Restoring also lifts the clip, which would otherwise cut off the next page's background
        // and shadow.
        painter.save();
        painter.setClipRect(rect);
        // Translating before scaling keeps x and y in device pixels; the other way round they
        // would be multiplied by the zoom.
        painter.translate(x, y);
        painter.scale(m_zoom, m_zoom);
        m_document->paintPage(painter, i);
        painter.restore();
    }
}

} // namespace reports
