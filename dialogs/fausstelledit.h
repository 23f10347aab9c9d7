#pragma once

#include "forms/fvsqldlg.h"

class TOrvane2DEdit;
class TOrvaneDateTimePicker;
class TPanel;

/** Name, place and date of one exhibition. */
class TFAusStellEdit : public TFVSQLDLG
{
    Q_OBJECT

public:
    explicit TFAusStellEdit(QWidget *parent = nullptr);

    /** Binds Ebez to Bez, EOrt to Ort (both required) and EDatum to Datum. */
    void CreateFields() override;
    /** Puts the focus into Ebez, then shows as every dialog does. */
    void FormShow() override;

    TPanel *Panel1;
    TOrvane2DEdit *Ebez;
    TOrvane2DEdit *EOrt;
    TOrvaneDateTimePicker *EDatum;
};

/** Enters a new exhibition in dialog ("Neue Ausstellung"); its key when saved, otherwise -1. */
int NeueAusstellung(TFAusStellEdit &dialog);

/**
 * Changes the exhibition with that key in dialog ("Ausstellung ändern"); true when
 * saved. A show that cannot be loaded is reported with
 * "Fehler beim Öffnen der Ausstellung:" and the record's error.
 */
bool AusstellungAendern(TFAusStellEdit &dialog, int key);
