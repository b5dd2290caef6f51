#pragma once

#include <QAbstractScrollArea>

#include <functional>

namespace reports {

class ReportDocument;

// The pages of a report one below the other, as on a reading desk. Only the pages that come into
// view are painted, each straight from its laid-out items at the zoom of the moment, so opening
// a report of thousands of pages costs what the few on screen cost, and nothing is kept per page.
class ReportPageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    enum class ZoomMode { FitToWidth, FitInView, Custom };

    explicit ReportPageView(QWidget* parent = nullptr);

    // The document stays the caller's; pagesChanged() tells the view it has grown or changed.
    void setDocument(const ReportDocument* document);
    // Called with each page (0-based) just before it is painted, for a document still growing.
    void setBeforePaint(std::function<void(int)> beforePaint) {
        m_beforePaint = std::move(beforePaint);
    }
    void pagesChanged();

    int pageCount() const;
    int currentPage() const; // 1-based: the page at the top of the view
    // Scrolls the top of the page (1-based, clamped) into view.
    void setCurrentPage(int page);

    qreal zoomFactor() const { return m_zoom; } // device pixels per point of the page
    ZoomMode zoomMode() const { return m_mode; }
    void setZoomFactor(qreal factor);
    void zoomIn();
    void zoomOut();
    void fitToWidth();
    void fitInView();

signals:
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSizeF pageSize() const; // in device pixels at the current zoom
    qreal pageStride() const;
    void applyZoom(qreal factor, ZoomMode mode);
    void updateScrollBars();
    void checkCurrentPage();

    const ReportDocument* m_document = nullptr;
    std::function<void(int)> m_beforePaint;
    qreal m_zoom = 1;
    ZoomMode m_mode = ZoomMode::FitToWidth;
    int m_lastCurrent = 1;
};

} // namespace reports
