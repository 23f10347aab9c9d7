#include "forms/recordgrid.h"

#include <QHeaderView>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>

void SetUpRecordGrid(QTableWidget *grid, QAbstractItemView::SelectionMode selectionMode)
{
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(selectionMode);
    grid->setShowGrid(true);
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->horizontalHeader()->setSectionsClickable(false);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Base, QColor(254, 253, 245));
    palette.setColor(QPalette::Highlight, QColor(210, 133, 41));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    grid->setPalette(palette);
}

QPushButton *AddHiddenButton(QWidget *parent, const QString &name, bool isDefault)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setGeometry(0, 0, 0, 0);
    button->setFocusPolicy(Qt::NoFocus);
    button->setDefault(isDefault);
    return button;
}
