#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace rooms {

// A member's display name, "Last, First Middle", as SQL over the roster table's columns: the
// roster and the staff picker list members in this one form.
extern const char* const CorvalerDisplayName;

// One member of the cleaning staff, read by staff number.
class clsCorvalers {
public:
    qint16 reccount() const { return m_reccount; }
    void setReccount(qint16 value) { m_reccount = value; }
    QString Lastname() const { return m_lastName; }
    void setLastname(const QString& value) { m_lastName = value; }
    QString MiddleName() const { return m_middleName; }
    void setMiddleName(const QString& value) { m_middleName = value; }
    QString Firstname() const { return m_firstName; }
    void setFirstname(const QString& value) { m_firstName = value; }
    bool Status() const { return m_status; }
    void setStatus(bool active) { m_status = active; }

    // Reads the member whose staff number is the text's leading digits (blanks around ignored);
    // no such member leaves the record as it was created: number 0, empty names, in-active.
    void Load(db::Connection& connection, const QString& CorvaleID);

private:
    qint16 m_reccount = 0;
    QString m_lastName;
    QString m_middleName;
    QString m_firstName;
    bool m_status = false;
};

} // namespace rooms
