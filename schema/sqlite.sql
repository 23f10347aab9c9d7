-- Mivo database schema for SQLite (the embedded default database).
--
-- Text columns compare without regard to case: they are declared
-- COLLATE NOCASE, and the program replaces NOCASE on every connection by a
-- German case-insensitive collation. No index may be built on a NOCASE
-- column: it would be ordered by SQLite's built-in NOCASE and disagree with
-- the program's. Dates are stored as text 'YYYY-MM-DD HH:MM:SS' (a date at
-- midnight), which sorts correctly and reads back as a date.

CREATE TABLE Ausstellungen (
  AusstellungID INTEGER PRIMARY KEY AUTOINCREMENT,
  Bez VARCHAR(100) COLLATE NOCASE DEFAULT '',
  Ort VARCHAR(100) COLLATE NOCASE DEFAULT '',
  Datum DATETIME
);

CREATE TABLE AusKlassen (
  AusKlasseID INTEGER PRIMARY KEY AUTOINCREMENT,
  Bez VARCHAR(100) COLLATE NOCASE DEFAULT '',
  active CHAR(1) COLLATE NOCASE DEFAULT 'J',
  MeldebogenSpalte INTEGER,
  MeldebogenZeile INTEGER
);

CREATE TABLE Aussteller (
  AusstellerID INTEGER PRIMARY KEY AUTOINCREMENT,
  Anrede VARCHAR(30) COLLATE NOCASE DEFAULT '',
  Vorname VARCHAR(50) COLLATE NOCASE DEFAULT '',
  Nachname VARCHAR(50) COLLATE NOCASE DEFAULT '',
  Strasse VARCHAR(80) COLLATE NOCASE DEFAULT '',
  Hausnummer VARCHAR(10) COLLATE NOCASE DEFAULT '',
  PLZ VARCHAR(10) COLLATE NOCASE DEFAULT '',
  Ort VARCHAR(50) COLLATE NOCASE DEFAULT '',
  Land VARCHAR(50) COLLATE NOCASE DEFAULT 'Deutschland',
  Tel VARCHAR(30) COLLATE NOCASE DEFAULT '',
  Fax VARCHAR(30) COLLATE NOCASE DEFAULT '',
  email VARCHAR(80) COLLATE NOCASE DEFAULT '',
  Verein VARCHAR(80) COLLATE NOCASE DEFAULT '',
  active CHAR(1) COLLATE NOCASE DEFAULT 'J'
);

CREATE TABLE Tiere (
  TierID INTEGER PRIMARY KEY AUTOINCREMENT,
  TierName VARCHAR(80) COLLATE NOCASE DEFAULT '',
  Titel VARCHAR(80) COLLATE NOCASE DEFAULT '',
  Geburtsdatum DATETIME,
  Rasse VARCHAR(80) COLLATE NOCASE DEFAULT '',
  FellFarbe VARCHAR(80) COLLATE NOCASE DEFAULT '',
  Geschlecht CHAR(1) COLLATE NOCASE DEFAULT 'M',
  Augenfarbe VARCHAR(50) COLLATE NOCASE DEFAULT '',
  Zuechter VARCHAR(80) COLLATE NOCASE DEFAULT '',
  ZuchtBuchNummer VARCHAR(50) COLLATE NOCASE DEFAULT '',
  Chipnummer VARCHAR(50) COLLATE NOCASE DEFAULT '',
  Vater VARCHAR(120) COLLATE NOCASE DEFAULT '',
  Mutter VARCHAR(120) COLLATE NOCASE DEFAULT ''
);

CREATE TABLE Meldungen (
  MeldungID INTEGER PRIMARY KEY AUTOINCREMENT,
  AusStellerID INTEGER DEFAULT -1,
  AusStellungID INTEGER DEFAULT -1,
  EinzelKaefige INTEGER DEFAULT 0,
  DoppelKaefige INTEGER DEFAULT 0,
  Preis NUMERIC(10, 2) DEFAULT 0,
  LetzteAenderung DATETIME DEFAULT '1900-01-01 00:00:00',
  Angelegtam DATETIME DEFAULT (datetime('now', 'localtime')),
  MeldeBestaetigungdruck DATETIME DEFAULT '1901-01-01 00:00:00'
);

CREATE TABLE TierMeldungen (
  TierMeldungID INTEGER PRIMARY KEY AUTOINCREMENT,
  TierID INTEGER DEFAULT -1,
  MeldungID INTEGER DEFAULT -1,
  Samstag CHAR(1) COLLATE NOCASE DEFAULT 'J',
  Sonntag CHAR(1) COLLATE NOCASE DEFAULT 'J',
  Ausklassen VARCHAR(255) COLLATE NOCASE DEFAULT '',
  KaefigNrSa VARCHAR(10) COLLATE NOCASE DEFAULT '',
  KaefigNrSo VARCHAR(10) COLLATE NOCASE DEFAULT ''
);

CREATE TABLE TiermeldungAusklassen (
  TierMeldungAusKlasseID INTEGER PRIMARY KEY AUTOINCREMENT,
  AusKlasseID INTEGER NOT NULL,
  TierMeldungID INTEGER NOT NULL
);

CREATE INDEX Meldungen_Ausstellung ON Meldungen (AusStellungID);
CREATE INDEX Meldungen_Aussteller ON Meldungen (AusStellerID);
-- One registration per exhibitor and show.
CREATE UNIQUE INDEX Meldungen_AusstellerAusstellung ON Meldungen (AusStellerID, AusStellungID);
CREATE INDEX TierMeldungen_Meldung ON TierMeldungen (MeldungID);
CREATE INDEX TierMeldungen_Tier ON TierMeldungen (TierID);
CREATE INDEX TiermeldungAusklassen_TierMeldung ON TiermeldungAusklassen (TierMeldungID);
