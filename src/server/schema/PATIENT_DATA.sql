-- The hospital's patient data. Written unqualified: the installer creates every statement in
-- the PATIENT_DATA database. Admission and hospital numbers compare exactly (binary) and are
-- stored trimmed; rooms compare without regard to case.

-- The hospital's name and address; readers take the first row, and a NULL reads as "".
CREATE TABLE tbhospitalinfo (
    MTSServerName TEXT,
    Company       TEXT,
    Address1      TEXT
);

-- The hospital's central slip counter (prefix and next numbers); readers take the first row.
CREATE TABLE tbAdmNewLastNumber (
    Corvale          TEXT,
    Out_QXChargeslip INTEGER,
    In_QXChargeslip  INTEGER
);

CREATE TABLE tbPatient (
    HospNum    TEXT NOT NULL PRIMARY KEY CHECK (HospNum = trim(HospNum)),
    LastName   TEXT NOT NULL,
    FirstName  TEXT NOT NULL DEFAULT '',
    MiddleName TEXT NOT NULL DEFAULT ''
);
-- The charge-slip reprint finds admissions of every date by a prefix of the last name, in any
-- case; the in-patient searches keep to the current admissions and do not use it.
CREATE INDEX ixPatientLastNameFolded ON tbPatient (fold_case(LastName));

-- Admissions ("I") and out-patient registrations ("O"). An admission is current while
-- DischargeDate is NULL; RoomID is the current room (NULL for out-patients).
CREATE TABLE tbAdmission (
    IDNum          TEXT NOT NULL PRIMARY KEY CHECK (IDNum = trim(IDNum)),
    HospNum        TEXT NOT NULL REFERENCES tbPatient (HospNum) CHECK (HospNum = trim(HospNum)),
    PatientType    TEXT NOT NULL DEFAULT 'I' CHECK (PatientType IN ('I', 'O')),
    AdmDate        TEXT NOT NULL,
    RoomID         TEXT COLLATE NOCASE CHECK (RoomID = trim(RoomID)),
    AttendingDr    TEXT NOT NULL DEFAULT '',
    AdmDiagnosis   TEXT NOT NULL DEFAULT '',
    FinalDiagnosis TEXT NOT NULL DEFAULT '',
    DischargeDate  TEXT,
    Disposition    TEXT
);
CREATE INDEX ixAdmissionRoom ON tbAdmission (RoomID, DischargeDate);
CREATE INDEX ixAdmissionPatient ON tbAdmission (HospNum);
-- The current in-patients alone: the patient searches read only those, however many patients
-- the hospital has had, and whatever their names share.
CREATE INDEX ixAdmissionCurrent ON tbAdmission (HospNum)
    WHERE PatientType = 'I' AND DischargeDate IS NULL;
-- The same admissions by the hospital number as the searches fold it, so a typed prefix reads
-- only the numbers that start with it.
CREATE INDEX ixAdmissionCurrentFolded ON tbAdmission (fold_case(HospNum))
    WHERE PatientType = 'I' AND DischargeDate IS NULL;
-- Every admission not yet discharged, in-patients and out-patients alike, by its number: the
-- discharge-notice and cancellation lists start from these, however many past admissions lie
-- behind them. Those lists name both patient types, as this condition does, so the index serves
-- them and never the in-patient searches, which have their own.
CREATE INDEX ixAdmissionOpen ON tbAdmission (IDNum)
    WHERE PatientType IN ('I', 'O') AND DischargeDate IS NULL;
-- The registered out-patients not yet discharged, for the out-patient picker.
CREATE INDEX ixAdmissionOutPatient ON tbAdmission (IDNum)
    WHERE PatientType = 'O' AND DischargeDate IS NULL;
-- The discharged in-patients newest first, as the report of discharges prints them: its rows
-- come in order as they are read, so its first page needs no sort of the whole history.
CREATE INDEX ixAdmissionDischarged ON tbAdmission (DischargeDate DESC, IDNum)
    WHERE PatientType = 'I' AND DischargeDate IS NOT NULL;

-- ER admissions waiting for pick-up; Corvaler (the employee who picked it up) is NULL while
-- the admission waits.
CREATE TABLE tbER_Admitting_Communication (
    IdNum       TEXT NOT NULL PRIMARY KEY CHECK (IdNum = trim(IdNum)),
    OPDIdNum    TEXT NOT NULL DEFAULT '' CHECK (OPDIdNum = trim(OPDIdNum)),
    HospNum     TEXT NOT NULL REFERENCES tbPatient (HospNum) CHECK (HospNum = trim(HospNum)),
    RequestDate TEXT NOT NULL,
    RoomID      TEXT COLLATE NOCASE NOT NULL DEFAULT '' CHECK (RoomID = trim(RoomID)),
    Status      TEXT NOT NULL DEFAULT '',
    Corvaler    TEXT COLLATE NOCASE CHECK (Corvaler = trim(Corvaler))
);
CREATE INDEX ixERAdmittingPatient ON tbER_Admitting_Communication (HospNum);
-- The admissions still waiting for pick-up alone: the pick-up list reads those, however many
-- patients the section has picked up over the years.
CREATE INDEX ixERAdmittingWaiting ON tbER_Admitting_Communication (RequestDate)
    WHERE Corvaler IS NULL OR Corvaler = '';
