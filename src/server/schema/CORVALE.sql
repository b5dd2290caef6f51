-- The section's own tables. Written unqualified: the installer creates every statement in the
-- CORVALE database. Key columns (rooms, employees, item codes, admissions, slips) hold trimmed
-- values; room, employee and item keys compare without regard to case.

-- The section's setup row; readers take the first row.
CREATE TABLE tbCorvaleSetup (
    isAllowBIRChargeslipSetting INTEGER,
    RecentAdmissionHours        INTEGER NOT NULL DEFAULT 24
);

-- Per-user menu switches. A NULL switch is kept: the main window reads it as off.
CREATE TABLE tbUserSettings (
    EmployeeID   TEXT COLLATE NOCASE NOT NULL PRIMARY KEY CHECK (EmployeeID = trim(EmployeeID)),
    SR           INTEGER CHECK (SR IN (0, 1)),
    CL           INTEGER CHECK (CL IN (0, 1)),
    CR           INTEGER CHECK (CR IN (0, 1)),
    RO           INTEGER CHECK (RO IN (0, 1)),
    DN           INTEGER CHECK (DN IN (0, 1)),
    RoomAvail    INTEGER CHECK (RoomAvail IN (0, 1)),
    RoomStat     INTEGER CHECK (RoomStat IN (0, 1)),
    RecentAdm    INTEGER CHECK (RecentAdm IN (0, 1)),
    Cancellation INTEGER CHECK (Cancellation IN (0, 1)),
    Reprint      INTEGER CHECK (Reprint IN (0, 1)),
    UpdateRoom   INTEGER CHECK (UpdateRoom IN (0, 1)),
    RA           INTEGER CHECK (RA IN (0, 1)),
    RC           INTEGER CHECK (RC IN (0, 1)),
    RoomsCleaned INTEGER CHECK (RoomsCleaned IN (0, 1)),
    Defective    INTEGER CHECK (Defective IN (0, 1)),
    Income       INTEGER CHECK (Income IN (0, 1)),
    Cleaning     INTEGER CHECK (Cleaning IN (0, 1)),
    Engineering  INTEGER CHECK (Engineering IN (0, 1)),
    Activateroom INTEGER CHECK (Activateroom IN (0, 1)),
    RoomLog      INTEGER CHECK (RoomLog IN (0, 1)),
    CheckList    INTEGER CHECK (CheckList IN (0, 1))
);

-- The section's record of a room, one row per room, upserted by every state procedure.
CREATE TABLE tbCorvale (
    RoomId      TEXT COLLATE NOCASE NOT NULL PRIMARY KEY CHECK (RoomId = trim(RoomId)),
    Status      TEXT CHECK (Status IN ('0', '1', '2')),
    ForCleaning TEXT CHECK (ForCleaning IN ('0', '1')),
    Updateby    TEXT COLLATE NOCASE CHECK (Updateby = trim(Updateby)),
    DateUpdated TEXT
);

-- Rooms vacated and not yet cleaned; an entry is open while DateCleaned is NULL.
CREATE TABLE tbTambRoomForCleaning (
    EntryID       INTEGER PRIMARY KEY,
    RoomID        TEXT COLLATE NOCASE NOT NULL CHECK (RoomID = trim(RoomID)),
    IDNum         TEXT NOT NULL CHECK (IDNum = trim(IDNum)),
    NewRoomID     TEXT COLLATE NOCASE NOT NULL CHECK (NewRoomID = trim(NewRoomID)),
    OldRoomID     TEXT COLLATE NOCASE NOT NULL CHECK (OldRoomID = trim(OldRoomID)),
    PatientStatus TEXT NOT NULL DEFAULT '',
    Dcrdate       TEXT NOT NULL,
    Disposition   TEXT,
    Remarks       TEXT NOT NULL DEFAULT '',
    Corvaler      TEXT NOT NULL DEFAULT '',
    DateEntered   TEXT NOT NULL,
    DateCleaned   TEXT,
    CleanedBy     TEXT
);
CREATE UNIQUE INDEX uxRoomForCleaningOpen ON tbTambRoomForCleaning (RoomID) WHERE DateCleaned IS NULL;
CREATE INDEX ixRoomForCleaningRoom ON tbTambRoomForCleaning (RoomID);

-- Closings; a closing is open while DateReopened is NULL.
CREATE TABLE tbTambRoomClosed (
    ClosedID      INTEGER PRIMARY KEY,
    RoomID        TEXT COLLATE NOCASE NOT NULL CHECK (RoomID = trim(RoomID)),
    Remarks       TEXT NOT NULL DEFAULT '',
    ClosedBy      TEXT COLLATE NOCASE NOT NULL CHECK (ClosedBy = trim(ClosedBy)),
    DateClosed    TEXT NOT NULL,
    -- The Corvaler box text, often a person's name: stored as text, never taken as an identity.
    Corvaler      TEXT NOT NULL DEFAULT '',
    DateUpdated   TEXT NOT NULL,
    DateReopened  TEXT,
    ReopenedBy    TEXT,
    ReopenRemarks TEXT,
    EndReason     TEXT CHECK (EndReason IN ('reopened', 'activated', 'superseded'))
);
CREATE UNIQUE INDEX uxRoomClosedOpen ON tbTambRoomClosed (RoomID) WHERE DateReopened IS NULL;
CREATE INDEX ixRoomClosedRoom ON tbTambRoomClosed (RoomID);

-- Defective ("D") and on-hold ("H") periods; a period is open while DateActivated is NULL.
CREATE TABLE tbTambDefectiveRoom (
    DefectID        INTEGER PRIMARY KEY,
    RoomID          TEXT COLLATE NOCASE NOT NULL CHECK (RoomID = trim(RoomID)),
    Kind            TEXT NOT NULL CHECK (Kind IN ('D', 'H')),
    Remarks         TEXT NOT NULL DEFAULT '',
    TaggedBy        TEXT COLLATE NOCASE NOT NULL CHECK (TaggedBy = trim(TaggedBy)),
    DateTagged      TEXT NOT NULL,
    UpdatedBy       TEXT COLLATE NOCASE NOT NULL CHECK (UpdatedBy = trim(UpdatedBy)),
    DateUpdated     TEXT NOT NULL,
    HoldDateStart   TEXT,
    HoldDateEnd     TEXT,
    DateActivated   TEXT,
    ActivatedBy     TEXT,
    ActivateMode    TEXT CHECK (ActivateMode IN ('3', '4')),
    ActivateRemarks TEXT,
    EndReason       TEXT CHECK (EndReason IN ('activated', 'superseded'))
);
CREATE UNIQUE INDEX uxDefectiveRoomOpen ON tbTambDefectiveRoom (RoomID) WHERE DateActivated IS NULL;
CREATE INDEX ixDefectiveRoomRoom ON tbTambDefectiveRoom (RoomID);
CREATE INDEX ixDefectiveRoomTagged ON tbTambDefectiveRoom (DateTagged);

-- Cleanings; a room has at most one current cleaning.
CREATE TABLE tbTambRoomCleaned (
    CleanID     INTEGER PRIMARY KEY,
    RoomId      TEXT COLLATE NOCASE NOT NULL CHECK (RoomId = trim(RoomId)),
    EntryID     INTEGER REFERENCES tbTambRoomForCleaning (EntryID),
    -- A staff number or free text, as the screen sent it.
    CleanedBy   TEXT NOT NULL DEFAULT '',
    Shift       TEXT NOT NULL DEFAULT '',
    DateCleaned TEXT NOT NULL,
    Remarks     TEXT NOT NULL DEFAULT '',
    CheckedBy   TEXT COLLATE NOCASE CHECK (CheckedBy = trim(CheckedBy)),
    DateChecked TEXT,
    IsCurrent   INTEGER NOT NULL DEFAULT 1 CHECK (IsCurrent IN (0, 1))
);
CREATE UNIQUE INDEX uxRoomCleanedCurrent ON tbTambRoomCleaned (RoomId) WHERE IsCurrent = 1;
CREATE INDEX ixRoomCleanedRoom ON tbTambRoomCleaned (RoomId);
CREATE INDEX ixRoomCleanedEntry ON tbTambRoomCleaned (EntryID);
CREATE INDEX ixRoomCleanedDate ON tbTambRoomCleaned (DateCleaned);

-- The checklist catalogue. ItemID is a number, so the next code is the numeric highest + 1.
CREATE TABLE tbTamb_BuildCheckList (
    ItemID      INTEGER PRIMARY KEY CHECK (ItemID >= 1),
    Description TEXT NOT NULL,
    Section     TEXT NOT NULL CHECK (Section IN ('', '1', '2')),
    Status      TEXT NOT NULL DEFAULT 'A' CHECK (Status IN ('A', 'I'))
);

-- The checklist lines of one cleaning, one per catalogue item.
CREATE TABLE tbTambRoomChkList (
    CleanID     INTEGER NOT NULL REFERENCES tbTambRoomCleaned (CleanID) ON DELETE CASCADE,
    ItemID      INTEGER NOT NULL REFERENCES tbTamb_BuildCheckList (ItemID),
    Section     TEXT NOT NULL,
    ItemText    TEXT NOT NULL DEFAULT '',
    Mark1       TEXT NOT NULL DEFAULT '' CHECK (Mark1 IN ('', 'X')),
    Mark2       TEXT NOT NULL DEFAULT '' CHECK (Mark2 IN ('', 'X')),
    Remarks     TEXT NOT NULL DEFAULT '',
    UpdatedBy   TEXT COLLATE NOCASE CHECK (UpdatedBy = trim(UpdatedBy)),
    DateUpdated TEXT,
    PRIMARY KEY (CleanID, ItemID)
);
CREATE INDEX ixRoomChkListItem ON tbTambRoomChkList (ItemID);

-- Audit of the room-update digit. Insert-only: the digit means different things from different
-- senders, so no state is derived from it.
CREATE TABLE tbTambRoomUpdate (
    UpdateID    INTEGER PRIMARY KEY,
    RoomId      TEXT COLLATE NOCASE NOT NULL CHECK (RoomId = trim(RoomId)),
    StatusDigit TEXT NOT NULL,
    Who         TEXT NOT NULL,
    DateUpdated TEXT NOT NULL
);

-- The room log. RoomID keeps the room exactly as sent, blanks included; readers use RoomKey.
CREATE TABLE tbCorvaleLog (
    LogID     INTEGER PRIMARY KEY,
    TransDate TEXT NOT NULL DEFAULT (datetime('now', 'localtime')),
    RoomID    TEXT NOT NULL,
    RoomKey   TEXT COLLATE NOCASE NOT NULL CHECK (RoomKey = trim(RoomKey)),
    UserID    TEXT COLLATE NOCASE NOT NULL CHECK (UserID = trim(UserID)),
    Remarks   TEXT NOT NULL,
    Module    TEXT NOT NULL,
    Version   TEXT NOT NULL
);
CREATE INDEX ixCorvaleLogRoomDate ON tbCorvaleLog (RoomKey, TransDate);
-- The room history log of a period.
CREATE INDEX ixCorvaleLogDate ON tbCorvaleLog (TransDate);
-- The user-updates search's entries of a module named in any case.
CREATE INDEX ixCorvaleLogModuleFolded ON tbCorvaleLog (fold_case(Module));
-- The user-updates search reads every entry's remarks, newest first: this copy in the log's own
-- order holds only what that reading compares, in about half the pages of the log itself.
CREATE INDEX ixCorvaleLogRemarks ON tbCorvaleLog (LogID, Remarks, UserID);

-- Shifts, listed in ShiftID order. A NULL shift reads as "".
CREATE TABLE tbTamb_shift (
    ShiftID INTEGER PRIMARY KEY,
    Shift   TEXT
);

-- Cleaning staff; RecCount is the staff number (0 is a valid number).
CREATE TABLE tbcorvalers (
    RecCount   INTEGER PRIMARY KEY CHECK (RecCount >= 0),
    LastName   TEXT NOT NULL DEFAULT '',
    FirstName  TEXT NOT NULL DEFAULT '',
    MiddleName TEXT NOT NULL DEFAULT '',
    Status     INTEGER NOT NULL DEFAULT 1 CHECK (Status IN (0, 1))
);

-- The section's slip counter: the next number to hand out. One row, or none.
CREATE TABLE tbTambChargeSlip (
    ChargeSlip INTEGER NOT NULL
);

-- The linen and supplies catalogue. Money is in cents.
CREATE TABLE tbTambSupplyItem (
    itemid         TEXT COLLATE NOCASE NOT NULL PRIMARY KEY CHECK (itemid = trim(itemid)),
    Description    TEXT NOT NULL,
    Category       TEXT NOT NULL DEFAULT '1',
    UnitPriceCents INTEGER NOT NULL DEFAULT 0,
    RateACents     INTEGER NOT NULL DEFAULT 0,
    RateBCents     INTEGER NOT NULL DEFAULT 0,
    RateCCents     INTEGER NOT NULL DEFAULT 0,
    RateDCents     INTEGER NOT NULL DEFAULT 0,
    RateECents     INTEGER NOT NULL DEFAULT 0,
    RateFCents     INTEGER NOT NULL DEFAULT 0,
    -- Unique, so that a billing line maps back to exactly one item.
    OtherRevenueID TEXT COLLATE NOCASE NOT NULL UNIQUE CHECK (OtherRevenueID = trim(OtherRevenueID)),
    Active         INTEGER NOT NULL DEFAULT 1 CHECK (Active IN (0, 1))
);
-- A typed item code is looked up folded, as the item search ignores case in every script.
CREATE INDEX ixSupplyItemFolded ON tbTambSupplyItem (fold_case(itemid));

-- Running extra-bed and TV charges; a row runs while stopdate is NULL. Two rows may share a slip.
CREATE TABLE tbTambExtraBed (
    ExtraBedID   INTEGER PRIMARY KEY,
    csnumber     TEXT NOT NULL CHECK (csnumber = trim(csnumber)),
    IdNum        TEXT NOT NULL CHECK (IdNum = trim(IdNum)),
    Code         TEXT NOT NULL,
    Description  TEXT NOT NULL DEFAULT '',
    AmountCents  INTEGER NOT NULL,
    Transdate    TEXT NOT NULL,
    stopdate     TEXT,
    StoppedBy    TEXT COLLATE NOCASE CHECK (StoppedBy = trim(StoppedBy)),
    PostedLineID INTEGER
);
CREATE INDEX ixExtraBedSlip ON tbTambExtraBed (csnumber);
CREATE INDEX ixExtraBedAdmission ON tbTambExtraBed (IdNum);
-- The running charges alone: the lists read only those, however long the history grows.
CREATE INDEX ixExtraBedRunning ON tbTambExtraBed (Transdate) WHERE stopdate IS NULL;

-- Cancellation requests for billing lines; decided outside this program.
CREATE TABLE tbTambCancelRequest (
    RequestID     INTEGER PRIMARY KEY,
    LineID        INTEGER NOT NULL,
    RefNum        TEXT NOT NULL CHECK (RefNum = trim(RefNum)),
    HospNum       TEXT NOT NULL CHECK (HospNum = trim(HospNum)),
    IDNum         TEXT NOT NULL CHECK (IDNum = trim(IDNum)),
    RoomID        TEXT COLLATE NOCASE NOT NULL CHECK (RoomID = trim(RoomID)),
    ItemCode      TEXT COLLATE NOCASE NOT NULL CHECK (ItemCode = trim(ItemCode)),
    Quantity      INTEGER NOT NULL,
    AmountCents   INTEGER NOT NULL,
    RequestedBy   TEXT COLLATE NOCASE NOT NULL CHECK (RequestedBy = trim(RequestedBy)),
    RequestDate   TEXT NOT NULL,
    Status        TEXT NOT NULL DEFAULT 'P' CHECK (Status IN ('P', 'A', 'D')),
    ProcessedBy   TEXT,
    ProcessedDate TEXT
);
-- A line has at most one request that is pending or approved.
CREATE UNIQUE INDEX uxCancelRequestLine ON tbTambCancelRequest (LineID) WHERE Status IN ('P', 'A');

-- The hidden "Auto Charging" switch per admission. Stored only.
CREATE TABLE tbTambAutoCharging (
    IDNum       TEXT NOT NULL PRIMARY KEY CHECK (IDNum = trim(IDNum)),
    IsAuto      INTEGER NOT NULL CHECK (IsAuto IN (0, 1)),
    UpdatedBy   TEXT COLLATE NOCASE NOT NULL CHECK (UpdatedBy = trim(UpdatedBy)),
    DateUpdated TEXT NOT NULL
);

-- The section's clearing of a discharge notice, one per admission.
CREATE TABLE tbTambDischargeClearance (
    IDNum        TEXT NOT NULL PRIMARY KEY CHECK (IDNum = trim(IDNum)),
    UserID       TEXT COLLATE NOCASE NOT NULL CHECK (UserID = trim(UserID)),
    ClearDate    TEXT NOT NULL,
    ClearRemarks TEXT NOT NULL DEFAULT ''
);
