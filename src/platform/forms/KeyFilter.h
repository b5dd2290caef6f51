#pragma once

#include <QFlags>
#include <QObject>
#include <QPointer>
#include <QValidator>

class QLineEdit;

namespace forms {

// The key rules the text boxes of the screens apply as the user types.
enum class KeyRule {
    EnterSendsTab = 0x1,     // Enter is swallowed and the focus moves on, as a Tab would
    SwallowApostrophe = 0x2, // an apostrophe cannot be typed
    UpperCase = 0x4,         // typed letters become capitals
    DigitsOnly = 0x8,        // only 0 to 9 (and editing keys) reach the box, also when pasting
};
Q_DECLARE_FLAGS(KeyRules, KeyRule)
Q_DECLARE_OPERATORS_FOR_FLAGS(KeyRules)

// An event filter that applies KeyRules to the box it is attached to. The rules can change
// while it is attached (the in-cell editor changes them from column to column).
class KeyFilter : public QObject {
    Q_OBJECT
public:
    KeyFilter(QLineEdit* box, KeyRules rules);
    KeyRules rules() const { return m_rules; }
    void setRules(KeyRules rules);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_box;
    KeyRules m_rules;
    QPointer<QValidator> m_validator;
};

// Attaches the rules to a box; the filter belongs to the box. Returns it so the rules can be
// changed later.
KeyFilter* attachKeyFilter(QLineEdit* box, KeyRules rules);

} // namespace forms
