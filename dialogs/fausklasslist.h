#pragma once

#include "forms/fvsqlgrid.h"

#include <functional>

class TFAusKlassEdit;

/** The active exhibition classes with their place on the registration sheet; managed from the main window. */
class TFAusKlassList : public TFvsqlgrid
{
    Q_OBJECT

public:
    /** The dialog for a new or changed class, made by the owner of the windows when first asked for. */
    std::function<TFAusKlassEdit &()> AusKlassEdit;

    explicit TFAusKlassList(QWidget *parent = nullptr);

protected:
    void init_columns() override;
    void init_sql() override;
    /** A new class; true when saved. */
    bool new_record() override;
    /** Changes the selected class; true when saved. */
    bool edit_record() override;
    /** Asks "Wirklich löschen?" and retires the selected class (active = 'N'); the row stays. */
    bool delete_record() override;
};
