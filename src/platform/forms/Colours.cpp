#include "Colours.h"

#include <QApplication>
#include <QPalette>

namespace forms {

namespace {

QColor systemColour(quint32 index) {
    const QPalette p = QApplication::palette();
    switch (index) {
    case 0x05: // window background
        return p.color(QPalette::Base);
    case 0x07: // menu text
    case 0x08: // window text
        return p.color(QPalette::WindowText);
    case 0x0C: // application workspace
        return p.color(QPalette::Dark);
    case 0x0D: // highlight
        return p.color(QPalette::Highlight);
    case 0x0E: // highlight text
        return p.color(QPalette::HighlightedText);
    case 0x10: // button shadow
        return p.color(QPalette::Mid);
    case 0x11: // grey text
        return p.color(QPalette::Disabled, QPalette::Text);
    case 0x12: // button text
        return p.color(QPalette::ButtonText);
    case 0x14: // button highlight
    case 0x16: // 3D light
        return p.color(QPalette::Light);
    case 0x15: // 3D dark shadow
        return p.color(QPalette::Shadow);
    case 0x17: // tool tip text
        return p.color(QPalette::ToolTipText);
    case 0x18: // tool tip background
        return p.color(QPalette::ToolTipBase);
    default: // button face, menu, borders and the rest
        return p.color(QPalette::Button);
    }
}

} // namespace

QColor vbColor(quint32 bbggrr) {
    if (bbggrr & 0x80000000u)
        return systemColour(bbggrr & 0xFFu);
    return QColor(int(bbggrr & 0xFF), int((bbggrr >> 8) & 0xFF), int((bbggrr >> 16) & 0xFF));
}

quint32 toVbColor(const QColor& c) {
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

} // namespace forms
