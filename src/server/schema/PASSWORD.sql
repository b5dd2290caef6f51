-- The hospital's user accounts. Written unqualified: the installer creates every statement in
-- the PASSWORD database. Passwords and access codes are kept only as Argon2id hashes; a NULL
-- hash means the account cannot sign in, or has no access code.

CREATE TABLE tbPasswordMain (
    EmployeeID          TEXT COLLATE NOCASE NOT NULL PRIMARY KEY CHECK (EmployeeID = trim(EmployeeID)),
    LastName            TEXT NOT NULL DEFAULT '',
    FirstName           TEXT NOT NULL DEFAULT '',
    MiddleName          TEXT NOT NULL DEFAULT '',
    DepartmentID        TEXT NOT NULL,
    PasswordHash        TEXT,
    AccessCodeHash      TEXT,
    CanEditUserSettings INTEGER NOT NULL DEFAULT 0 CHECK (CanEditUserSettings IN (0, 1)),
    Active              INTEGER NOT NULL DEFAULT 1 CHECK (Active IN (0, 1))
);
