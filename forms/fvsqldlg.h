#pragma once

#include "forms/fvordlg.h"
#include "forms/sqlfield.h"

#include <memory>
#include <vector>

class TSqlObj;

/**
 * The generic dialog in which one record object is entered or changed. A
 * derived dialog lays out its controls and binds each to a column in
 * CreateFields; the base fills the controls, validates them on OK (the
 * first failing field names itself and gets the focus), copies the values
 * back and saves the record.
 */
class TFVSQLDLG : public TFVorDLG
{
    Q_OBJECT

public:
    explicit TFVSQLDLG(QWidget *parent = nullptr);
    ~TFVSQLDLG() override;

    /** The field adapters of the current run, in creation order; owned. */
    std::vector<std::unique_ptr<TSqlField>> FieldList;
    /** The record of the current run (not owned). */
    TSqlObj *SqlObj = nullptr;
    /** When false, OK copies the values into the record but leaves saving to the caller. */
    bool SaveOnOk = true;

    /** Runs every adapter's check in order; the first that fails gets the focus and the result is false. */
    virtual bool CheckFields();
    /** Empties every bound control. */
    virtual void ClearFields();
    /** Shows the record's values in the bound controls. */
    virtual void LoadFields(TSqlObj &record);
    /**
     * Edits an existing record: binds the controls, loads them, shows the
     * dialog modally and on OK copies the values back and (with SaveOnOk)
     * saves. True when saved. With SaveOnOk the save runs on OK while the
     * dialog is open: a failed save shows "Fehler beim Speichern:" CR LF and
     * the record's LastError and the dialog stays open with what was typed
     * (the record holds the typed values too).
     */
    virtual bool EditRecord(TSqlObj &record, const QString &caption);
    /** Enters a new record; the base does exactly what EditRecord does. */
    virtual bool NewRecord(TSqlObj &record, const QString &caption);
    /** Hook: a derived dialog creates its adapters here and appends them to FieldList. */
    virtual void CreateFields();
    /** Hook: runs after the adapters wrote their values into the record and before it is saved. */
    virtual void BeforeSave(TSqlObj &record);

    /** Validates the fields and closes the dialog confirmed only when all pass. */
    void OKButtonClick() override;

protected:
    /** Places OK and cancel at the bottom edge at the given left positions (and keeps them anchored there). */
    void PlaceButtons(int okLeft, int cancelLeft);

private:
    /** Copies the values into record and saves it; false after showing why. */
    bool SaveInDialog(TSqlObj &record);

    /** OK saves the record of the current EditRecord run before it closes the dialog. */
    bool m_saveInDialog = false;
    /** OK has saved the record of the current run. */
    bool m_savedInDialog = false;
};
