-- Mivo database schema for Microsoft SQL Server.
--
-- Create the database with a German case-insensitive collation, for example
--   CREATE DATABASE Mivo COLLATE Latin1_General_CI_AS;
-- so that names and texts compare without regard to case.

CREATE TABLE Ausstellungen (
  AusstellungID INT IDENTITY(1, 1) NOT NULL PRIMARY KEY,
  Bez VARCHAR(100) NULL DEFAULT '',
  Ort VARCHAR(100) NULL DEFAULT '',
  Datum DATETIME NULL
);

CREATE TABLE AusKlassen (
  AusKlasseID INT IDENTITY(1, 1) NOT NULL PRIMARY KEY,
  Bez VARCHAR(100) NULL DEFAULT '',
  active CHAR(1) NULL DEFAULT 'J',
  MeldebogenSpalte INT NULL,
  MeldebogenZeile INT NULL
);

CREATE TABLE Aussteller (
  AusstellerID INT IDENTITY(1, 1) NOT NULL PRIMARY KEY,
  Anrede VARCHAR(30) NULL DEFAULT '',
  Vorname VARCHAR(50) NULL DEFAULT '',
  Nachname VARCHAR(50) NULL DEFAULT '',
  Strasse VARCHAR(80) NULL DEFAULT '',
  Hausnummer VARCHAR(10) NULL DEFAULT '',
  PLZ VARCHAR(10) NULL DEFAULT '',
  Ort VARCHAR(50) NULL DEFAULT '',
  Land VARCHAR(50) NULL DEFAULT 'Deutschland',
  Tel VARCHAR(30) NULL DEFAULT '',
  Fax VARCHAR(30) NULL DEFAULT '',
  email VARCHAR(80) NULL DEFAULT '',
  Verein VARCHAR(80) NULL DEFAULT '',
  active CHAR(1) NULL DEFAULT 'J'
);

CREATE TABLE Tiere (
  TierID INT IDENTITY(1, 1) NOT NULL PRIMARY KEY,
  TierName VARCHAR(80) NULL DEFAULT '',
  Titel VARCHAR(80) NULL DEFAULT '',
  Geburtsdatum DATETIME NULL,
  Rasse VARCHAR(80) NULL DEFAULT '',
  FellFarbe VARCHAR(80) NULL DEFAULT '',
  Geschlecht CHAR(1) NULL DEFAULT 'M',
  Augenfarbe VARCHAR(50) NULL DEFAULT '',
  Zuechter VARCHAR(80) NULL DEFAULT '',
  ZuchtBuchNummer VARCHAR(50) NULL DEFAULT '',
  Chipnummer VARCHAR(50) NULL DEFAULT '',
  Vater VARCHAR(120) NULL DEFAULT '',
  Mutter VARCHAR(120) NULL DEFAULT ''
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
  Ausklassen VARCHAR(255) NULL DEFAULT '',
  KaefigNrSa VARCHAR(10) NULL DEFAULT '',
  KaefigNrSo VARCHAR(10) NULL DEFAULT ''
);

CREATE TABLE TiermeldungAusklassen (
  TierMeldungAusKlasseID INT IDENTITY(1, 1) NOT NULL PRIMARY KEY,
  AusKlasseID INT NOT NULL,
  TierMeldungID INT NOT NULL
);

CREATE INDEX Meldungen_Ausstellung ON Meldungen (AusStellungID);
CREATE INDEX Meldungen_Aussteller ON Meldungen (AusStellerID);
CREATE INDEX TierMeldungen_Meldung ON TierMeldungen (MeldungID);
CREATE INDEX TierMeldungen_Tier ON TierMeldungen (TierID);
CREATE INDEX TiermeldungAusklassen_TierMeldung ON TiermeldungAusklassen (TierMeldungID);
