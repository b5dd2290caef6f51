#pragma once

#include <QColor>
#include <QtGlobal>

// Colours are given as &HBBGGRR: blue in the high byte, red in the low one (&H009C6110 is a dark
// blue, RGB 16, 97, 156). A value with the top bit set (&H8000000F) names a system colour,
// which maps to the nearest role of the application palette.
namespace forms {

QColor vbColor(quint32 bbggrr);
// The &H00BBGGRR value of a colour (alpha dropped).
quint32 toVbColor(const QColor& colour);

} // namespace forms
