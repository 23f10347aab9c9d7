#pragma once

#include "forms/fvsqlgrid.h"

#include <functional>

class TFAusStellEdit;

/** The list of all exhibitions; the main window opens a show through it in choosing mode. */
class TFausStellList : public TFvsqlgrid
{
    Q_OBJECT

public:
    /** The dialog for a new or changed show, made by the owner of the windows when first asked for. */
    std::function<TFAusStellEdit &()> AusStellEdit;

    explicit TFausStellList(QWidget *parent = nullptr);

protected:
    void init_columns() override;
    void init_sql() override;
    /** A new exhibition; true when one was saved. */
    bool new_record() override;
    /** Changes the selected exhibition; true when saved. */
    bool edit_record() override;
    /** Asks "Wirklich löschen?" and deletes the selected exhibition's row; its registrations stay. */
    bool delete_record() override;
};
