#pragma once

#include "forms/fvorform.h"

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableView;
class TResultTableModel;
class TAusStellung;
class TFAusKlassList;
class TFAusStellEdit;
class TFAusstellerWahl;
class TFBackup;
class TFKatalogDlg;
class TFMeldungEdit;
class TFPreview;
class TFStart;
class TFUrkundeDlg;
class TFausStellList;
struct TDocumentEntry;
class TGeloeschteMeldung;
class TOrvane2DEdit;
class TOrvaneImageButton;
class TPanel;
class TPrintData;

/**
 * The program's main window: holds the open show, shows one line per
 * registered cat of that show, sorts and searches those lines and carries
 * every command of the show office. Its first show runs the start-up
 * sequence; closing it ends the program.
 */
class TFmain : public TFVorForm
{
    Q_OBJECT

public:
    explicit TFmain(QWidget *parent = nullptr);
    ~TFmain() override;

    /** Opens the show with that key, or closes the open show when the key is 0 or negative. */
    void OpenAusstellung(int key);
    /**
     * After the settings dialog reconnected the database: opens the open
     * show (or, with none open, the last show of the settings) again from the
     * new connection, closes it when the new database lacks it, and only
     * clears the window (keeping the last show's key in the settings) when
     * the connection did not open.
     */
    void ReopenAusstellung();
    /** Refills the grid and keeps the selected row (by position). */
    void RefreshGrid();
    /** Runs the overview query into the grid; true when at least one row came. */
    bool FillGrid();
    /** The overview query for the open show with the order clause of SortSpalte and SortAufsteigend. */
    QString OverviewSQL() const;
    /** Chooses the sort column; the column in force again reverses the direction. */
    void SetSortSpalte(int column);
    /** Looks for the search text at the start of the sort column's cells, from the first row on. */
    void Suchen();
    /** Opens the registration dialog for a registration; true when it saved. */
    bool EditMeldung(int key);
    /** Chooses an exhibitor and opens the registration dialog for a new or existing registration; true when it saved.
     */
    bool NewMeldung();

    /** Key of the registration in the current row (-1 when there is none). */
    int SelMeldungID() const;
    /** Key of the exhibitor in the current row (-1 when there is none). */
    int SelAusstellerID() const;
    /** Key of the cat registration in the current row (-1 for a registration without cats, or no row). */
    int SelTierMeldungID() const;
    /** Key of the open show (-1 when none is open). */
    int AktAusstellungID() const;
    /** The open show, or nullptr. */
    TAusStellung *AktAusstellung() const { return m_aktAusstellung.get(); }

    /** Index of the sort and search column; 0 after a show is opened. */
    int SortSpalte = 0;
    /** Sort direction, true = ascending. */
    bool SortAufsteigend = true;

    /** Shown when the database cannot be opened at start, so that the user can correct the connection. */
    std::function<void()> ShowSettings;
    /** The windows the main window opens; the owner of the windows makes each when first asked for. */
    struct TFenster
    {
        std::function<TFausStellList &()> AusStellList;
        std::function<TFAusStellEdit &()> AusStellEdit;
        std::function<TFAusKlassList &()> AusKlassList;
        std::function<TFMeldungEdit &()> MeldungEdit;
        std::function<TFAusstellerWahl &()> AusstellerWahl;
        std::function<TFPreview &()> Preview;
        std::function<TFUrkundeDlg &()> UrkundeDlg;
        std::function<TFKatalogDlg &()> KatalogDlg;
        std::function<TFBackup &()> Backup;
        /** The splash window while start-up runs (nullptr without one). */
        std::function<TFStart *()> Start;
    };
    TFenster Fenster;

    // Handlers of the menus, buttons and grid.
    void EnterButtonClick();
    void Meldunglschen1Click();
    /** Puts the registration deleted last back, with its cats' entries and classes and their keys. */
    void Rueckgaengig1Click();
    /** Undo is offered, and names what it restores, only for a deletion in the open show. */
    void UpdateRueckgaengig();
    /** Selects the first line of registration key and gives the grid the focus. */
    void ZeigeMeldung(int key);
    void gridDblClick();
    /**
     * Makes a document of the open show: asks what it needs (the catalogue's
     * day, the certificate's class, whether the control lists come along),
     * takes the current row's exhibitor or cat, and shows it in the preview;
     * the exhibited-cats table opens in the spreadsheet program.
     */
    void DocumentClick(const TDocumentEntry &document);
    void MeldungenEinlesen1Click();
    /** The window that mails the open show's confirmations; the grid is read again afterwards. */
    void MeldebestaetigungenMail1Click();
    /** Notes the confirmation of the exhibitor (-1: of every exhibitor with cats) as printed now. */
    void ConfirmationsPrinted(int ausstellerId);
    /** Backs the database up into the folder the user chooses (remembered for the run). */
    void Datensichern1Click();
    /** Restores the database from a backup file, then reloads the classes and the open show. */
    void Dateneinspielen1Click();

signals:
    /** The start-up sequence opened the database; emitted before the last show is opened. */
    void Gestartet();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateMenus();
    /** Shows or hides what belongs to an open show and enables its commands. */
    void OpenAusstellungState(bool open);
    void LayoutControls();
    int RowKey(int column) const;
    /** Shows a document of the open show in the preview and stores the printer chosen there. */
    void PrintDocument(const QString &templateFile, std::unique_ptr<TPrintData> dataSource);
    /**
     * The confirmations of every exhibitor with cats in the open show, and on
     * request their veterinary control lists, as one document in the preview.
     */
    void PrintBook(const TDocumentEntry &document);

    std::unique_ptr<TAusStellung> m_aktAusstellung;
    /** The rows of the grid (owned by the grid). */
    TResultTableModel *m_uebersicht = nullptr;
    // The registration deleted last since the program started, for "Rückgängig".
    std::unique_ptr<TGeloeschteMeldung> m_geloescht;
    // The exhibitor's surname of that registration, as undo names it.
    QString m_geloeschtName;
    // The registration saved last by NewMeldung.
    int m_neueMeldung = -1;
    bool m_shownBefore = false;

    QMenuBar *MainMenu1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    TPanel *Panel1 = nullptr;
    QLabel *LabelAustellungName = nullptr;
    QLabel *LabelAusstellungDaten = nullptr;
    QTableView *Grid = nullptr;
    TPanel *pNothing = nullptr;
    QLabel *pNothingCaption = nullptr;
    TPanel *Panel2 = nullptr;
    QLabel *SortLabel = nullptr;
    QLabel *Image1 = nullptr;
    TOrvane2DEdit *SuchEdit = nullptr;
    TOrvaneImageButton *BtnSuch = nullptr;
    QPushButton *Button1 = nullptr;
    TPanel *Panel4 = nullptr;
    QLabel *Image2 = nullptr;
    TOrvaneImageButton *btnNeueMeldung = nullptr;
    TPanel *Panel3 = nullptr;
    // The documents' buttons, in their order below the grid.
    std::vector<TOrvaneImageButton *> m_documentButtons;

    QAction *Ausstellunganlegen1 = nullptr;
    QAction *Auswhlen1 = nullptr;
    QAction *aendern = nullptr;
    QAction *AusClose = nullptr;
    QAction *Einstellungen1 = nullptr;
    QAction *Ausstellungsklassen1 = nullptr;
    // The documents of the "Extras" menu, enabled while a show is open.
    std::vector<QAction *> m_showDocumentActions;
    QAction *MeldungenEinlesen1 = nullptr;
    QAction *MeldebestaetigungenMail1 = nullptr;
    QAction *Datensichern1 = nullptr;
    QAction *Dateneinspielen1 = nullptr;
    QAction *Beenden1 = nullptr;
    QAction *Meldungbearbeiten1 = nullptr;
    QAction *NeueMeldung1 = nullptr;
    QAction *Meldunglschen1 = nullptr;
    QAction *Rueckgaengig1 = nullptr;
};
