/*
 * Asks for a start and an end date in a small tool window and hands them back through the shared
 * sign-in values. The window is built with its heading band, two date pickers and two buttons, and
 * loading it sets both dates to today. Either button writes its result first and then unloads the
 * window, so a caller reads the answer from the shared values and not from the controls.
 */
#include "shell/frmDateEntry.h"

#include "platform/forms/Colours.h"
#include "platform/forms/Formats.h"
#include "platform/forms/Guard.h"
#include "platform/forms/InputParts.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/Twips.h"
#include "shell/Module1.h"

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace shell {

namespace {

// These colours hold blue in the high byte and red in the low one, the reverse of the usual RGB
// order: 0x0000FFFF is full green and red, which makes yellow.
constexpr quint32 BandColour = 0x009C6110;
constexpr quint32 Yellow = 0x0000FFFF;
constexpr quint32 Grey = 0x00808080;
constexpr int BandHeight = 300;

// The trailing spaces in the text hold the right-aligned title off the edge of the band. The
// offset moves the whole label, so two calls with different offsets give a title and its shadow.
QLabel* bandText(QWidget* band, quint32 colour, int offset) {
    QLabel* text = forms::label(band, QStringLiteral("Report Date   "), offset, 0,
                                frmDateEntry::FormWidth - 240, BandHeight,
                                forms::font(QStringLiteral("Arial"), 9.75, true));
    QFont italic = text->font();
    italic.setItalic(true);
    text->setFont(italic);
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, forms::vbColor(colour));
    text->setPalette(palette);
    return text;
}

} // namespace

frmDateEntry::frmDateEntry() {
    setObjectName(QStringLiteral("frmDateEntry"));
}

void frmDateEntry::createControls(QDialog* window) {
    forms::fixedWindow(window, QStringLiteral("frmDateEntry"), QStringLiteral("Date Entry"),
                       FormWidth, FormHeight);
    // A small tool window: a close box, no entry of its own in the task bar.
    window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);

    auto* band = new QWidget(window);
    band->setObjectName(QStringLiteral("picHeading"));
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, forms::vbColor(BandColour));
    band->setPalette(palette);
    band->setAutoFillBackground(true);
    forms::setGeometryTwips(band, 0, 0, FormWidth, BandHeight);
    // The grey copy lies behind, a little to the right: the title's shadow.
    bandText(band, Grey, 30);
    // Created second, the yellow title is stacked above the grey one. Only this label gets an
    // object name, so a search for lblHeading finds the title and not its shadow.
    bandText(band, Yellow, 0)->setObjectName(QStringLiteral("lblHeading"));

    auto* calendar = new QLabel(window);
    calendar->setObjectName(QStringLiteral("imgCalendar"));
    calendar->setPixmap(
        QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    forms::setGeometryTwips(calendar, 120, 390, 480, 480);

    const QFont bold = forms::font(QStringLiteral("Tahoma"), 8.25, true);
    const QFont plain = forms::font(QStringLiteral("Tahoma"), 8.25);
    forms::label(window, QStringLiteral("Start Date"), 720, 405, 1000, 255, bold);
    dtStart = forms::datePicker(window, "dtStart", 1740, 360, 1740, plain);
    forms::label(window, QStringLiteral("End Date"), 720, 765, 1000, 255, bold);
    dtEnd = forms::datePicker(window, "dtEnd", 1740, 720, 1740, plain);

    const QString captions[] = {QStringLiteral("&Ok"), QStringLiteral("&Cancel")};
    for (int i = 0; i < 2; ++i) {
        cmdDate[size_t(i)] =
            forms::button(window, "cmdDate", captions[i], 1440 + i * 1050, 1065, 990, 270, bold);
        // The index goes into the name, giving "cmdDate(0)" and "cmdDate(1)", so the two buttons
        // can be told apart.
        cmdDate[size_t(i)]->setObjectName(QStringLiteral("cmdDate(%1)").arg(i));
        forms::on(cmdDate[size_t(i)].data(), &QPushButton::clicked, this,
                  [this, i] { cmdDate_Click(i); });
    }
    setEscapeCloses();
}

void frmDateEntry::Form_Load() {
    forms::centreOnScreen(windowIfLoaded());
    dtStart->setDate(QDate::currentDate());
    dtEnd->setDate(QDate::currentDate());
    dtStart->setFocus();
}

// Cancel writes only the start date and leaves strEndDate with whatever it held before, so a
// caller must check strStartDate for "CANCEL" before using either value. The dates are read ahead
// of Unload because the pickers are children of the window.
void frmDateEntry::cmdDate_Click(int index) {
    Module1::SignInValuesT& v = Module1::SignInValues();
    if (index == 0) {
        v.strStartDate = forms::toMmDdYyyy(dtStart->date());
        v.strEndDate = forms::toMmDdYyyy(dtEnd->date());
    } else {
        v.strStartDate = QStringLiteral("CANCEL");
    }
    Unload();
}

} // namespace shell
