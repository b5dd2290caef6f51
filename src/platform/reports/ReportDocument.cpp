/*
 * Derives paper size, fonts and the painting of a page from the settings stored in a laid-out
 * document. The same font() serves measuring during layout and drawing here, so a text that was
 * fitted to its rectangle still fits when it is painted. Painting changes nothing in the document,
 * so pages can be painted in whatever order and more than once.
 */
#include "ReportDocument.h"

#include <QPainter>
#include <QPen>

namespace reports {

QSizeF ReportDocument::paperSize() const {
    // A4 is 595 x 842 points upright; landscape swaps the sides to 842 x 595.
    const QSizeF size = QPageSize(pageSize).size(QPageSize::Point);
    return orientation == QPageLayout::Landscape ? size.transposed() : size;
}

QPageLayout ReportDocument::pageLayout() const {
    return QPageLayout(QPageSize(pageSize), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

QFont ReportDocument::font(TextStyle style) const {
    QFont f(fontFamily);
    f.setStyleHint(QFont::SansSerif);
    // No hinting: glyph advances then scale linearly, so text measured at layout size fits the
    // same room at 1200 dpi and in a shrunken preview.
    f.setHintingPreference(QFont::PreferNoHinting);
    int size = fontSize;
    switch (style) {
    case TextStyle::Normal:
        break;
    case TextStyle::Bold:
        f.setBold(true);
        break;
    case TextStyle::Small:
        size = fontSize - 1;
        break;
    case TextStyle::Large:
        size = fontSize + 5;
        f.setBold(true);
        break;
    case TextStyle::Title:
        size = fontSize + 3;
        f.setBold(true);
        break;
    }
    // A pixel size ignores the device's dpi: a 9 here means 9 layout units, and the painter's
    // scale does the rest.
    f.setPixelSize(size);
    return f;
}

void ReportDocument::paintPage(QPainter& painter, int index) const {
    if (index < 0 || index >= pages.size())
        return;
    const ReportPage& page = pages[index];
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const RuleItem& rule : page.rules) {
        painter.setPen(QPen(Qt::black, rule.width));
        painter.drawLine(rule.line);
    }
    painter.setPen(Qt::black);
    // Indexed by the numeric value of TextStyle, so the order must follow the enum.
    const QFont fonts[] = {font(TextStyle::Normal), font(TextStyle::Bold), font(TextStyle::Small),
                           font(TextStyle::Large), font(TextStyle::Title)};
    int current = -1;
    for (const TextItem& item : page.texts) {
        const int f = int(item.style);
        if (f != current) {
            painter.setFont(fonts[f]);
            current = f;
        }
        const Qt::Alignment h = item.align == Align::Left     ? Qt::AlignLeft
                                : item.align == Align::Center ? Qt::AlignHCenter
                                                              : Qt::AlignRight;
        painter.drawText(item.rect, int(h | Qt::AlignVCenter | Qt::TextSingleLine), item.text);
    }
    painter.restore();
}

} // namespace reports
