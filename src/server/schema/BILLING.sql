-- The hospital's billing lines. Written unqualified: the installer creates every statement in
-- the BILLING database. Amount is in cents; a negative amount is a revocation.

CREATE TABLE tbBillDailyBill (
    -- AUTOINCREMENT: other databases refer to a line by this number without a foreign key,
    -- so a number must never be handed out twice, even after a line is deleted by hand.
    LineID        INTEGER PRIMARY KEY AUTOINCREMENT,
    RefNum        TEXT NOT NULL CHECK (RefNum = trim(RefNum)),
    HospNum       TEXT NOT NULL DEFAULT '' CHECK (HospNum = trim(HospNum)),
    IDNum         TEXT NOT NULL CHECK (IDNum = trim(IDNum)),
    RoomID        TEXT COLLATE NOCASE NOT NULL DEFAULT '' CHECK (RoomID = trim(RoomID)),
    RefDate       TEXT,
    ItemID        TEXT COLLATE NOCASE NOT NULL CHECK (ItemID = trim(ItemID)),
    SectionItemID TEXT COLLATE NOCASE CHECK (SectionItemID = trim(SectionItemID)),
    Description   TEXT NOT NULL DEFAULT '',
    Quantity      INTEGER NOT NULL,
    Amount        INTEGER NOT NULL,
    UserID        TEXT COLLATE NOCASE NOT NULL CHECK (UserID = trim(UserID)),
    DeptCode      TEXT NOT NULL DEFAULT 'QX',
    Source        TEXT NOT NULL DEFAULT 'L' CHECK (Source IN ('L', 'B')),
    RevokesLineID INTEGER REFERENCES tbBillDailyBill (LineID),
    TransDate     TEXT NOT NULL DEFAULT (datetime('now', 'localtime'))
);
-- A line can be revoked once only.
CREATE UNIQUE INDEX uxBillDailyBillRevokes ON tbBillDailyBill (RevokesLineID) WHERE RevokesLineID IS NOT NULL;
CREATE INDEX ixBillDailyBillSlip ON tbBillDailyBill (RefNum);
-- Also serves the lookups by admission alone.
CREATE INDEX ixBillDailyBillAdmissionItem ON tbBillDailyBill (IDNum, ItemID, RefNum);
-- The lines posted within a shift or a period, for the charges and income reports.
CREATE INDEX ixBillDailyBillDate ON tbBillDailyBill (TransDate);
