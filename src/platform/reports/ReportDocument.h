#pragma once

#include "ReportDefinition.h"

#include <QFont>
#include <QLineF>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace reports {

// Everything on a page is placed in points (1/72 inch) from the paper's top-left corner; painting
// scales that to whatever device it goes to (printer, preview, PDF), so one laid-out document
// serves them all.
struct TextItem {
    QRectF rect;
    QString text;
    TextStyle style = TextStyle::Normal;
    Align align = Align::Left;
};

struct RuleItem {
    QLineF line;
    qreal width = 0.5;
};

struct ReportPage {
    QList<TextItem> texts;
    QList<RuleItem> rules;
};

// A group of the report and the page (0-based) on which its header is printed; nested groups
// are the children of their enclosing group.
struct GroupNode {
    QString text;
    int page = 0;
    QList<GroupNode> children;
};

class ReportDocument {
public:
    QString title;
    QString path; // of the definition it was made from
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QString fontFamily;
    int fontSize = 9;
    QList<ReportPage> pages;
    QList<GroupNode> groups;
    int rowCount = 0;

    int pageCount() const { return int(pages.size()); }
    // The paper in points, turned for the orientation.
    QSizeF paperSize() const;
    // The paper with no margins: the document carries its own.
    QPageLayout pageLayout() const;
    // Fonts are sized in layout units (points) so that measuring and painting agree on any device.
    QFont font(TextStyle style) const;
    // Paints one page in layout units; the painter's transform maps them to the device.
    void paintPage(QPainter& painter, int index) const;
};

} // namespace reports
