#include "platform/forms/InputParts.h"

#include "platform/forms/Twips.h"

#include <QDateEdit>
#include <QFont>
#include <QToolButton>

namespace forms {

QDateEdit* datePicker(QWidget* parent, const char* name, int left, int top, int width,
                      const QFont& font) {
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setFont(font);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    setGeometryTwips(picker, left, top, width, 345);
    return picker;
}

QToolButton* pictureButton(QWidget* parent, const char* name, QStyle::StandardPixmap picture,
                           int left, int top) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(parent->style()->standardIcon(picture));
    setGeometryTwips(button, left, top, 495, 375);
    return button;
}

} // namespace forms
