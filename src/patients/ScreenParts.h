#pragma once

#include <QFont>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The pieces the charging screens are built of, so that they look alike: the dark blue header
// band, captioned frames and boxes, and the fonts they use. Places and sizes are in twips.
namespace patients::parts {

QFont font(const QString& family, qreal points, bool bold = false);
QFont arial(qreal points, bool bold = false);

// The header band: white bold Arial 11.25 on &H009C6110.
QLabel* headerBand(QWidget* parent, const QString& caption, int left, int top, int width, int height);
// A frame with an optional caption on its border.
QFrame* frame(QWidget* parent, const char* name, const QString& caption, int left, int top,
              int width, int height);
// A label for a box; bold when asked.
QLabel* label(QWidget* parent, const QString& caption, int left, int top, int width, int height,
              bool bold = false);
// A text box; a locked one can be read and selected but not typed into.
QLineEdit* textBox(QWidget* parent, const char* name, int left, int top, int width, int height,
                   bool locked = false);
// A push button that never takes Enter as the window's default key.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top,
                    int width, int height, const QFont& font);

} // namespace patients::parts
