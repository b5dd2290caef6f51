-- The hospital's building file: stations, accommodations, services and rooms. Written
-- unqualified: the installer creates every statement in the BUILD_FILE database. Keys are
-- trimmed and compare without regard to case.

CREATE TABLE tbCoStation (
    StationID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY CHECK (StationID = trim(StationID)),
    Station   TEXT NOT NULL
);

CREATE TABLE tbCoAccomodation (
    AccomodationID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY CHECK (AccomodationID = trim(AccomodationID)),
    Accomodation   TEXT NOT NULL
);

CREATE TABLE tbCoService (
    ServiceID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY CHECK (ServiceID = trim(ServiceID)),
    Service   TEXT NOT NULL
);

-- Status is the room's master letter: active, inactive, defective, on hold, closed. A NULL
-- reads as "".
CREATE TABLE tbCoRoom (
    RoomID          TEXT COLLATE NOCASE NOT NULL PRIMARY KEY CHECK (RoomID = trim(RoomID) AND RoomID <> ''),
    Status          TEXT CHECK (Status IN ('A', 'I', 'D', 'H', 'C')),
    RoomDescription TEXT NOT NULL DEFAULT '',
    StationID       TEXT COLLATE NOCASE NOT NULL REFERENCES tbCoStation (StationID),
    AccomodationID  TEXT COLLATE NOCASE REFERENCES tbCoAccomodation (AccomodationID),
    ServiceID       TEXT COLLATE NOCASE REFERENCES tbCoService (ServiceID),
    RoomClassID     TEXT NOT NULL CHECK (RoomClassID IN ('A', 'B', 'C', 'D', 'E', 'F')),
    TotalBeds       INTEGER NOT NULL DEFAULT 1,
    AdditionalBeds  INTEGER NOT NULL DEFAULT 0,
    RoomRateCents   INTEGER NOT NULL DEFAULT 0,
    Remarks         TEXT NOT NULL DEFAULT ''
);
CREATE INDEX ixCoRoomStation ON tbCoRoom (StationID);
CREATE INDEX ixCoRoomAccomodation ON tbCoRoom (AccomodationID);
CREATE INDEX ixCoRoomService ON tbCoRoom (ServiceID);
-- The room search matches the start of the folded room number.
CREATE INDEX ixCoRoomFolded ON tbCoRoom (fold_case(RoomID));
