#pragma once

#include <QStyle>

class QDateEdit;
class QFont;
class QToolButton;
class QWidget;

namespace forms {

// A date picker showing its date month first, with a drop-down calendar; place and width in
// twips, the height of a text box.
QDateEdit* datePicker(QWidget* parent, const char* name, int left, int top, int width,
                      const QFont& font);
// A button that shows a picture instead of a caption (the search and list buttons beside a
// search box), in the size of a text box's height.
QToolButton* pictureButton(QWidget* parent, const char* name, QStyle::StandardPixmap picture,
                           int left, int top);

} // namespace forms
