#include "KeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace forms {

namespace {

// Pasted or dropped text goes through the validator, so "digits only" holds also for text that
// never passed as a key.
class DigitsValidator : public QRegularExpressionValidator {
public:
    explicit DigitsValidator(QObject* parent)
        : QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), parent) {}
};

} // namespace

KeyFilter::KeyFilter(QLineEdit* box, KeyRules rules) : QObject(box), m_box(box) {
    box->installEventFilter(this);
    setRules(rules);
}

void KeyFilter::setRules(KeyRules rules) {
    m_rules = rules;
    if (rules.testFlag(KeyRule::DigitsOnly) && !m_validator) {
        m_validator = new DigitsValidator(m_box);
        m_box->setValidator(m_validator);
    } else if (!rules.testFlag(KeyRule::DigitsOnly) && m_validator) {
        if (m_box->validator() == m_validator)
            m_box->setValidator(nullptr);
        delete m_validator;
    }
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || watched != m_box)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (m_rules.testFlag(KeyRule::EnterSendsTab) &&
        (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(m_box, &tab);
        return true;
    }
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return false; // editing and moving keys always pass
    if (m_rules.testFlag(KeyRule::SwallowApostrophe) && text.contains(QLatin1Char('\'')))
        return true;
    if (m_rules.testFlag(KeyRule::DigitsOnly)) {
        for (QChar c : text)
            if (c < u'0' || c > u'9')
                return true;
    }
    if (m_rules.testFlag(KeyRule::UpperCase)) {
        const QString upper = text.toUpper();
        if (upper != text) {
            // Typed as its capital: the box inserts it as it would the key's own text (over a
            // selection, within its length and validator), so its change signals follow.
            if (!m_box->isReadOnly())
                m_box->insert(upper);
            return true;
        }
    }
    return false;
}

KeyFilter* attachKeyFilter(QLineEdit* box, KeyRules rules) {
    return new KeyFilter(box, rules);
}

} // namespace forms
