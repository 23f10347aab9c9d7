#pragma once

#include <QPixmap>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;
class TOrvane2DEdit;
class TOrvaneImageButton;

/** A heading picture in the program's look (the "Suchen" and "Neue Meldung" headings). */
QPixmap TitlePicture(const QString &text);

/**
 * The search panel of the main window and the record list window: the
 * heading "Suchen", the sort column's caption above the search field, the
 * field and its OK button (key S), and a hidden default button that catches
 * Enter. The window connects the button and says what Enter does.
 */
struct TSearchPanel
{
    QLabel *Image1 = nullptr;
    QLabel *SortLabel = nullptr;
    TOrvane2DEdit *SuchEdit = nullptr;
    TOrvaneImageButton *BtnSuch = nullptr;
    QPushButton *Button1 = nullptr;
};

/** Puts the search panel's parts on panel, the field and its button at fieldTop, the caption sortLabelSize big. */
TSearchPanel MakeSearchPanel(QWidget *panel, int fieldTop, int sortLabelWidth, int sortLabelHeight);
