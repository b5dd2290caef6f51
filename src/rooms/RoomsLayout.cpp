#include "rooms/RoomsLayout.h"

#include "platform/forms/Colours.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Guard.h"
#include "platform/forms/Twips.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>

namespace rooms::layout {

namespace {

// The band's blue, the one the posting confirmation's title band uses.
constexpr quint32 BandColour = 0x009C6110;

// Watches the caption row of a grid for a click or a double-click of the left button.
class CaptionRowWatcher : public QObject {
public:
    CaptionRowWatcher(QObject* parent, QEvent::Type type, std::function<void()> handler)
        : QObject(parent), m_type(type), m_handler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == m_type) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton)
                forms::guard(m_handler);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_handler;
};

void watchCaptionRow(forms::FlexGrid* grid, QEvent::Type type, std::function<void()> handler)
{
    QWidget* viewport = grid->horizontalHeader()->viewport();
    viewport->installEventFilter(new CaptionRowWatcher(viewport, type, std::move(handler)));
}

} // namespace

QLabel* headingBand(QWidget* parent, const QString& title, int widthTwips, int heightTwips)
{
    auto* band = new QLabel(parent);
    band->setObjectName(QStringLiteral("lblHeading"));
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, forms::vbColor(BandColour));
    palette.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(palette);
    forms::setGeometryTwips(band, 0, 0, widthTwips, heightTwips);

    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(forms::twipsToPixels(120), 0, forms::twipsToPixels(120), 0);
    auto* icon = new QLabel(band);
    icon->setObjectName(QStringLiteral("imgHeading"));
    const int iconSize = forms::twipsToPixels(heightTwips) * 2 / 3;
    icon->setPixmap(QApplication::style()
                        ->standardIcon(QStyle::SP_FileDialogDetailedView)
                        .pixmap(iconSize, iconSize));
    auto* caption = new QLabel(title, band);
    caption->setObjectName(QStringLiteral("lblTitle"));
    caption->setTextFormat(Qt::PlainText);
    caption->setPalette(palette);
    QFont font = caption->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    caption->setFont(font);
    row->addWidget(icon);
    row->addWidget(caption, 1);
    return band;
}

void onCaptionRowClick(forms::FlexGrid* grid, std::function<void()> handler)
{
    watchCaptionRow(grid, QEvent::MouseButtonRelease, std::move(handler));
}

void onCaptionRowDoubleClick(forms::FlexGrid* grid, std::function<void()> handler)
{
    watchCaptionRow(grid, QEvent::MouseButtonDblClick, std::move(handler));
}

} // namespace rooms::layout
