#pragma once

class QFont;
class QLineEdit;
class QWidget;

namespace forms {

// The borderless box in dark blue bold beside a list that shows how many records it holds.
// It can be read and selected, not typed into.
QLineEdit* countBox(QWidget* parent, const char* name, int left, int top, int width, int height,
                    const QFont& font);
// Shows the count as a plain whole number.
void showCount(QLineEdit* box, int count);

} // namespace forms
