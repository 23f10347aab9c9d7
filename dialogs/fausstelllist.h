#pragma once

#include "forms/fvsqlgrid.h"

/** The list of all exhibitions; the main window opens a show through it in choosing mode. */
class TFausStellList : public TFvsqlgrid
{
    Q_OBJECT

public:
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

/** The exhibition list's single instance (owned by TProgramWindows). */
extern TFausStellList *FausStellList;
