# Tierärztliche Einlasskontrolle für einen Aussteller
# Eine Zeile je gemeldeter Katze mit Feldern zum Abhaken.
SETORIENTATION 0
SETBORDERBOTTOM 2.0

# ---------------------------------------------------------------------------
# Jede Seite: Kopf und Fußzeile
# ---------------------------------------------------------------------------
IFNEWPAGE
GRAPHIC 1.5,0.9,2.0,0,LOGO.JPG
SETFONT Arial,16PT,BOLD
TEXTOUTRECT 3.9,0.95,15.6,0.8,LEFT,CENTER,"Tierärztliche Einlasskontrolle"
SETFONT Arial,11PT,BOLD
TEXTOUTRECT 3.9,1.8,15.6,0.55,LEFT,CENTER,$Ausstellungsbezeichnung$
SETFONT Arial,9PT
TEXTOUTRECT 3.9,2.35,15.6,0.45,LEFT,CENTER,$AusstellungsOrt$
SETLINE 0.05
MOVETO 1.5,3.2
LINETO 19.5,3.2
SETLINE 0.02
MOVETO 1.5,28.1
LINETO 19.5,28.1
SETFONT Arial,7PT
TEXTOUTRECT 1.5,28.2,10,0.4,LEFT,CENTER,"Tierärztliche Einlasskontrolle",NONEWLINE
TEXTOUTRECT 11.5,28.2,8,0.4,RIGHT,CENTER,$Ausstellungsbezeichnung$
MOVETO 1.5,3.3
SETFONT Arial,9PT,ITALIC
TEXTOUTRECT 1.5,+0.3,2.5,0.55,LEFT,CENTER,"Aussteller:",NONEWLINE
SETFONT Arial,12PT,BOLD
TEXTOUTRECT 4.0,+0,15.5,0.55,LEFT,CENTER,$Tierhaltername$
ENDNEWPAGE

# ---------------------------------------------------------------------------
# Erste Seite: Hinweis
# ---------------------------------------------------------------------------
IFFIRSTPAGE
SETFONT Arial,8PT,ITALIC
TEXTOUTRECT 1.5,+0.15,18,0,LEFT,TOP,"Bitte halten Sie für jede Katze den gültigen Impfpass bereit. Die Katzen werden einzeln vorgestellt; der Einlass wird erst nach der Kontrolle aller Katzen gestattet."
MOVETO 1.5,+0.1
ENDFIRSTPAGE

# ---------------------------------------------------------------------------
# Jede Seite: Spaltenköpfe
# ---------------------------------------------------------------------------
IFNEWPAGE
SETFONT Arial,7PT,BOLD
TEXTOUTRECT 1.5,+0.3,1.2,0.4,CENTER,CENTER,"Käfig Sa",NONEWLINE
TEXTOUTRECT 2.7,+0,1.2,0.4,CENTER,CENTER,"Käfig So",NONEWLINE
TEXTOUTRECT 4.1,+0,4.8,0.4,LEFT,CENTER,"Katze / Chipnummer",NONEWLINE
TEXTOUTRECT 9.0,+0,3.6,0.4,LEFT,CENTER,"Rasse / Farbe",NONEWLINE
TEXTOUTRECT 12.7,+0,2.9,0.4,LEFT,CENTER,"Geschlecht / geb.",NONEWLINE
TEXTOUTRECT 15.7,+0,1.25,0.4,CENTER,CENTER,"Impfpass",NONEWLINE
TEXTOUTRECT 16.95,+0,1.25,0.4,CENTER,CENTER,"Chip",NONEWLINE
TEXTOUTRECT 18.2,+0,1.3,0.4,CENTER,CENTER,"gesund"
SETLINE 0.03
MOVETO 1.5,+0.05
LINETO 19.5,+0
ENDNEWPAGE

# ---------------------------------------------------------------------------
# Eine Katze
# ---------------------------------------------------------------------------
# Name und Titel brechen auf zwei Zeilen um, die Chipnummer steht darunter.
BEGINDETAIL 1.5
MOVETO 1.5,+0.1
SETFONT Arial,11PT,BOLD
TEXTOUTRECT 1.5,+0,1.2,0.5,CENTER,CENTER,$KatzeKaefigNrSa$,NONEWLINE
TEXTOUTRECT 2.7,+0,1.2,0.5,CENTER,CENTER,$KatzeKaefigNrSo$,NONEWLINE
SETFONT Arial,9PT,BOLD
TEXTOUTRECT 4.1,+0,4.8,0.8,LEFT,TOP,$KatzeNameTitel$,NONEWLINE
SETFONT Arial,8PT
TEXTOUTRECT 9.0,+0,3.6,0.45,LEFT,CENTER,$KatzeRasse$,NONEWLINE
TEXTOUTRECT 12.7,+0,2.9,0.45,LEFT,CENTER,$Katzegeschlecht$,NONEWLINE
MOVETO 1.5,+0.45
TEXTOUTRECT 9.0,+0,3.6,0.4,LEFT,CENTER,$KatzeFarbe$,NONEWLINE
TEXTOUTRECT 12.7,+0,2.9,0.4,LEFT,CENTER,$KatzeGeburtsdatum$,NONEWLINE

# Kästchen zum Abhaken
SETLINE 0.02
MOVETO 16.1,-0.2
LINETO +0.45,+0
LINETO +0,+0.45
LINETO -0.45,+0
LINETO +0,-0.45
MOVETO 17.35,+0
LINETO +0.45,+0
LINETO +0,+0.45
LINETO -0.45,+0
LINETO +0,-0.45
MOVETO 18.625,+0
LINETO +0.45,+0
LINETO +0,+0.45
LINETO -0.45,+0
LINETO +0,-0.45

MOVETO 1.5,+0.6
SETFONT Arial,8PT
TEXTOUTRECT 4.1,+0,4.8,0.4,LEFT,CENTER,$KatzeChipNummer$,NONEWLINE

SETLINE 0.01
MOVETO 1.5,+0.45
LINETO 19.5,+0
ENDDETAIL

# ---------------------------------------------------------------------------
# Letzte Seite: Ergebnis und Unterschrift
# ---------------------------------------------------------------------------
IFLASTPAGE
SETLINE 0.03
MOVETO 1.5,+0.2
LINETO 19.5,+0
SETFONT Arial,10PT,BOLD
TEXTOUTRECT 1.5,+0.3,18,0.5,LEFT,CENTER,"Ergebnis der Kontrolle"
SETLINE 0.02
MOVETO 1.6,+0.3
LINETO +0.45,+0
LINETO +0,+0.45
LINETO -0.45,+0
LINETO +0,-0.45
SETFONT Arial,9PT
TEXTOUTRECT 2.3,+0,7.0,0.45,LEFT,CENTER,"Alle Katzen zur Ausstellung zugelassen",NONEWLINE
MOVETO 10.0,+0
LINETO +0.45,+0
LINETO +0,+0.45
LINETO -0.45,+0
LINETO +0,-0.45
TEXTOUTRECT 10.7,+0,8.8,0.45,LEFT,CENTER,"Nicht zugelassen (Käfignummer und Grund):"
SETLINE 0.01
MOVETO 1.5,+0.9
LINETO 19.5,+0
MOVETO 1.5,+0.8
LINETO 19.5,+0
SETLINE 0.02
MOVETO 1.5,+1.6
LINETO 7.5,+0
MOVETO 10.5,+0
LINETO 19.5,+0
SETFONT Arial,7PT,ITALIC
TEXTOUTRECT 1.5,+0.05,6.0,0.4,LEFT,CENTER,"Datum, Uhrzeit",NONEWLINE
TEXTOUTRECT 10.5,+0,9.0,0.4,LEFT,CENTER,"Stempel und Unterschrift der Tierärztin / des Tierarztes"
ENDLASTPAGE
