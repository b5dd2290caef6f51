-- The nurse stations' discharge notices and requests. Written unqualified: the installer
-- creates every statement in the STATION database.

-- One discharge notice per admission; billeddate is NULL while the notice is unbilled.
CREATE TABLE tbNurseDischargeNotice (
    IdNum          TEXT NOT NULL PRIMARY KEY CHECK (IdNum = trim(IdNum)),
    HospNum        TEXT NOT NULL CHECK (HospNum = trim(HospNum)),
    NoticeDate     TEXT,
    OrderedDate    TEXT,
    DischargeNurse TEXT,
    Remarks        TEXT,
    billeddate     TEXT
);

-- A nurse's request to a section: pending ("P"), all lines charged ("C"), revoked ("X").
CREATE TABLE tbNurseRequest (
    RequestNo   TEXT NOT NULL PRIMARY KEY CHECK (RequestNo = trim(RequestNo)),
    IDNum       TEXT NOT NULL CHECK (IDNum = trim(IDNum)),
    DeptCode    TEXT NOT NULL DEFAULT 'QX',
    StationID   TEXT COLLATE NOCASE NOT NULL CHECK (StationID = trim(StationID)),
    RequestDate TEXT NOT NULL,
    RequestedBy TEXT NOT NULL,
    Urgent      TEXT NOT NULL DEFAULT 'N' CHECK (Urgent IN ('Y', 'N')),
    Remarks     TEXT NOT NULL DEFAULT '',
    Status      TEXT NOT NULL DEFAULT 'P' CHECK (Status IN ('P', 'C', 'X')),
    RevokedBy   TEXT,
    RevokedDate TEXT
);
CREATE INDEX ixNurseRequestAdmission ON tbNurseRequest (IDNum);
-- The pending requests alone, so the main window's once-a-second count reads only those and not
-- the years of charged and revoked requests behind them.
CREATE INDEX ixNurseRequestPending ON tbNurseRequest (DeptCode) WHERE Status = 'P';

-- The request's lines; ChargeSlip stays NULL until the line is charged.
CREATE TABLE tbNurseLogbook (
    RequestLine INTEGER PRIMARY KEY,
    RequestNo   TEXT NOT NULL REFERENCES tbNurseRequest (RequestNo),
    itemid      TEXT COLLATE NOCASE NOT NULL CHECK (itemid = trim(itemid)),
    Quantity    INTEGER NOT NULL CHECK (Quantity > 0),
    ChargeSlip  TEXT CHECK (ChargeSlip = trim(ChargeSlip)),
    ChargedDate TEXT
);
CREATE INDEX ixNurseLogbookRequest ON tbNurseLogbook (RequestNo);

-- The one meaning of "pending" for the section: its own requests still pending that have at
-- least one uncharged line. A view may name only tables of its own database, which is why it
-- lives here and not beside the section's tables; the names below resolve in STATION.
CREATE VIEW vwNursePendingRequest AS
SELECT r.*
FROM tbNurseRequest r
WHERE r.DeptCode = 'QX' AND r.Status = 'P'
  AND EXISTS (SELECT 1 FROM tbNurseLogbook l
              WHERE l.RequestNo = r.RequestNo AND l.ChargeSlip IS NULL);
