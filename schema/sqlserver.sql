-- Mivo database schema for Microsoft SQL Server.
--
-- Create the database with a German case-insensitive collation, for example
--   CREATE DATABASE Mivo COLLATE Latin1_General_CI_AS;
-- so that names and texts compare without regard to case.
--
-- Text columns are NVARCHAR (the program writes its text literals as N'...')
-- so that names from all over Europe keep their letters, and each is at least
-- as long as its dialog allows; the joined class names and the two texts of
-- combo boxes, which take any length, are NVARCHAR(MAX), which still compares
-- with "=".

CREATE TABLE Ausstellungen (
  AusstellungID INT IDENTITY(1, 1) NOT NULL PRIMARY KEY,
  Bez NVARCHAR(255) NULL DEFAULT '',
  Ort NVARCHAR(255) NULL DEFAULT '',
  Datum DATETIME NULL
);

CREATE TABLE AusKlassen (
  AusKlasseID INT IDENTITY(1, 1) NOT NULL PRIMARY KEY,
  Bez NVARCHAR(255) NULL DEFAULT '',
  active CHAR(1) NULL DEFAULT 'J',
  MeldebogenSpalte INT NULL,
  MeldebogenZeile INT NULL
);

CREATE TABLE Aussteller (
  AusstellerID INT IDENTITY(1, 1) NOT NULL PRIMARY KEY,
  Anrede NVARCHAR(MAX) NULL DEFAULT '',
  Vorname NVARCHAR(100) NULL DEFAULT '',
  Nachname NVARCHAR(100) NULL DEFAULT '',
  Strasse NVARCHAR(100) NULL DEFAULT '',
  Hausnummer NVARCHAR(50) NULL DEFAULT '',
  PLZ NVARCHAR(10) NULL DEFAULT '',
  Ort NVARCHAR(100) NULL DEFAULT '',
  Land NVARCHAR(MAX) NULL DEFAULT 'Deutschland',
  Tel NVARCHAR(30) NULL DEFAULT '',
  Fax NVARCHAR(30) NULL DEFAULT '',
  email NVARCHAR(100) NULL DEFAULT '',
  Verein NVARCHAR(100) NULL DEFAULT '',
  active CHAR(1) NULL DEFAULT 'J'
);

CREATE TABLE Tiere (
  TierID INT IDENTITY(1, 1) NOT NULL PRIMARY KEY,
  TierName NVARCHAR(255) NULL DEFAULT '',
  Titel NVARCHAR(200) NULL DEFAULT '',
  Geburtsdatum DATETIME NULL,
  Rasse NVARCHAR(100) NULL DEFAULT '',
  FellFarbe NVARCHAR(100) NULL DEFAULT '',
  Geschlecht CHAR(1) NULL DEFAULT 'M',
  Augenfarbe NVARCHAR(100) NULL DEFAULT '',
  Zuechter NVARCHAR(100) NULL DEFAULT '',
  ZuchtBuchNummer NVARCHAR(50) NULL DEFAULT '',
  Chipnummer NVARCHAR(50) NULL DEFAULT '',
  Vater NVARCHAR(120) NULL DEFAULT '',
  Mutter NVARCHAR(120) NULL DEFAULT ''
);

CREATE TABLE Meldungen (
  MeldungID INT IDENTITY(1, 1) NOT NULL PRIMARY KEY,
  AusStellerID INT NULL DEFAULT -1,
  AusStellungID INT NULL DEFAULT -1,
  EinzelKaefige INT NULL DEFAULT 0,
  DoppelKaefige INT NULL DEFAULT 0,
  Preis DECIMAL(10, 2) NULL DEFAULT 0,
  LetzteAenderung DATETIME NULL DEFAULT '19000101',
  Angelegtam DATETIME NULL DEFAULT GETDATE(),
  MeldeBestaetigungdruck DATETIME NULL DEFAULT '19010101'
);

CREATE TABLE TierMeldungen (
  TierMeldungID INT IDENTITY(1, 1) NOT NULL PRIMARY KEY,
  TierID INT NULL DEFAULT -1,
  MeldungID INT NULL DEFAULT -1,
  Samstag CHAR(1) NULL DEFAULT 'J',
  Sonntag CHAR(1) NULL DEFAULT 'J',
  Ausklassen NVARCHAR(MAX) NULL DEFAULT '',
  KaefigNrSa NVARCHAR(50) NULL DEFAULT '',
  KaefigNrSo NVARCHAR(50) NULL DEFAULT ''
);

CREATE TABLE TiermeldungAusklassen (
  TierMeldungAusKlasseID INT IDENTITY(1, 1) NOT NULL PRIMARY KEY,
  AusKlasseID INT NOT NULL,
  TierMeldungID INT NOT NULL
);

CREATE INDEX Meldungen_Ausstellung ON Meldungen (AusStellungID);
CREATE INDEX Meldungen_Aussteller ON Meldungen (AusStellerID);
-- One registration per exhibitor and show.
CREATE UNIQUE INDEX Meldungen_AusstellerAusstellung ON Meldungen (AusStellerID, AusStellungID);
CREATE INDEX TierMeldungen_Meldung ON TierMeldungen (MeldungID);
CREATE INDEX TierMeldungen_Tier ON TierMeldungen (TierID);
CREATE INDEX TiermeldungAusklassen_TierMeldung ON TiermeldungAusklassen (TierMeldungID);
-- The selection windows list exhibitors and cats in name order.
CREATE INDEX Aussteller_Name ON Aussteller (Nachname, Vorname);
CREATE INDEX Tiere_Name ON Tiere (TierName);
