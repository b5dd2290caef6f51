#pragma once

#include <QString>

namespace db {
class Connection;
}

// Clearing a patient for discharge: the clearing itself, the search for the admission's
// extra-bed rows and, when there are any, the stop of its extra-bed charging run in one write
// transaction, so a failure anywhere leaves the patient not cleared and the bed still charged,
// never one without the other. The notice is read again inside that transaction: when another
// workstation has cleared it meanwhile, nothing is written.
namespace patients {

// What the clearing screen sends, each as its call expects it.
struct ClearingRequest {
    QString admission;       // as the screen shows it; the clearing gets it untrimmed
    QString employeecode;    // the sign-in component's code, untrimmed (who clears)
    QString remarks;         // as typed; apostrophes become grave accents on the way
    QString strEmployeeCode; // the trimmed code, who stops the extra-bed charging
};

struct ClearingOutcome {
    bool cleared = false; // false: the notice was cleared meanwhile, nothing written
    QString extraBedSlip; // the first extra-bed row's slip; empty when there was none
};

ClearingOutcome clearPatientForDischarge(db::Connection& connection,
                                         const ClearingRequest& request);

// The remarks as the clearing stores them: every apostrophe turned into a grave accent.
QString clearingRemarks(const QString& typed);

} // namespace patients
