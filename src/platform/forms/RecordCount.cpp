#include "platform/forms/RecordCount.h"

#include "platform/forms/Colours.h"
#include "platform/forms/ScreenParts.h"

#include <QFont>
#include <QLineEdit>
#include <QPalette>

namespace forms {

QLineEdit* countBox(QWidget* parent, const char* name, int left, int top, int width, int height,
                    const QFont& font) {
    QFont bold = font;
    bold.setBold(true);
    QLineEdit* box = textBox(parent, name, left, top, width, height, bold, true);
    box->setFrame(false);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, vbColor(0x00800000));
    box->setPalette(palette);
    return box;
}

void showCount(QLineEdit* box, int count) {
    box->setText(QString::number(count));
}

} // namespace forms
