/*
 * Edits one record in a modal dialog through a list of field adapters. EditRecord builds the
 * adapters, loads the record into the controls and runs exec(); meanwhile OKButtonClick checks the
 * fields, with SaveOnOk saves through SaveInDialog, and closes only when this succeeds. The flags
 * m_saveInDialog and m_savedInDialog carry the state between the two, so that EditRecord neither
 * saves twice nor skips the save when the dialog was confirmed another way.
 */
#include "forms/fvsqldlg.h"

#include "base/textfunctions.h"
#include "controls/anchors.h"
#include "controls/orvaneimagebutton.h"
#include "forms/f_msgdlg.h"
#include "forms/startprogress.h"
#include "records/sqlobj.h"

TFVSQLDLG::TFVSQLDLG(QWidget *parent) : TFVorDLG(parent)
{
    setObjectName(QStringLiteral("FVSQLDLG"));
    StartStep(1, QStringLiteral("Laden...."));
    resize(530, 231);
    PlaceButtons(298, 413);
    SaveOnOk = true;
}

TFVSQLDLG::~TFVSQLDLG() = default;

void TFVSQLDLG::PlaceButtons(int okLeft, int cancelLeft)
{
    // The dialog must have its final height here: at 231 with buttons 25 high the top is 231 - 25
    // - 1 = 205.
    OkButton->move(okLeft, height() - OkButton->height() - 1);
    CancelButton->move(cancelLeft, height() - CancelButton->height() - 1);
    SetAnchors(OkButton, Qt::RightEdge | Qt::BottomEdge);
    SetAnchors(CancelButton, Qt::RightEdge | Qt::BottomEdge);
}

bool TFVSQLDLG::CheckFields()
{
    for (const auto &field : FieldList) {
        if (!field->check()) {
            // An adapter without a Control still keeps the dialog open; only the focus move is
            // left out.
            if (field->Control)
                field->Control->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

void TFVSQLDLG::ClearFields()
{
    for (const auto &field : FieldList)
        field->clearvalue();
}

void TFVSQLDLG::LoadFields(TSqlObj &record)
{
    for (const auto &field : FieldList)
        field->loadvalue(record);
}

bool TFVSQLDLG::EditRecord(TSqlObj &record, const QString &caption)
{
    SqlObj = &record;
    // The adapters of an earlier run go first, or each field would be loaded, checked and saved
    // twice.
    FieldList.clear();
    CreateFields();
    bool result = false;
    setWindowTitle(caption);
    try {
        LoadFields(record);
        m_saveInDialog = SaveOnOk;
        m_savedInDialog = false;
        exec();
        m_saveInDialog = false;
        if (!Confirmed)
            return false;
        // OK has saved the record already (see OKButtonClick), unless a derived dialog closed it otherwise.
        if (m_savedInDialog)
            return true;
        // Also reached when SaveOnOk is off: the values are then copied and true is returned
        // without a call to Save().
        for (const auto &field : FieldList)
            field->savevalue(record);
        BeforeSave(record);
        result = SaveOnOk ? record.Save() : true;
        if (!result)
            MsgFehler(QStringLiteral("Fehler beim Speichern:\r\n") + record.LastError);
    } catch (const EFeldNichtGefunden &e) {
        MsgFehler(e.Message());
        result = false;
    } catch (const EConvertError &e) {
        // A date the record cannot write: nothing has been written.
        MsgFehler(QStringLiteral("Fehler beim Speichern:\r\n") + e.Message());
        result = false;
    }
    m_saveInDialog = false;
    return result;
}

bool TFVSQLDLG::SaveInDialog(TSqlObj &record)
{
    try {
        for (const auto &field : FieldList)
            field->savevalue(record);
        BeforeSave(record);
        if (record.Save())
            return true;
        MsgFehler(QStringLiteral("Fehler beim Speichern:\r\n") + record.LastError);
    } catch (const EFeldNichtGefunden &e) {
        MsgFehler(e.Message());
    } catch (const EConvertError &e) {
        // A date the record cannot write: nothing has been written.
        MsgFehler(QStringLiteral("Fehler beim Speichern:\r\n") + e.Message());
    }
    return false;
}

bool TFVSQLDLG::NewRecord(TSqlObj &record, const QString &caption)
{
    // The qualified call bypasses an override of EditRecord, so a derived dialog that changes
    // EditRecord has to override NewRecord too if new records need the change.
    return TFVSQLDLG::EditRecord(record, caption);
}

void TFVSQLDLG::CreateFields() {}

void TFVSQLDLG::BeforeSave(TSqlObj &) {}

void TFVSQLDLG::OKButtonClick()
{
    if (!CheckFields())
        return;
    // Saved before the dialog closes: a save that fails (another desk changed the record
    // meanwhile, say) leaves everything typed on screen.
    if (m_saveInDialog && SqlObj) {
        if (!SaveInDialog(*SqlObj))
            return;
        m_savedInDialog = true;
    }
    TFVorDLG::OKButtonClick();
}
