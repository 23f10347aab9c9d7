# Katalog eines Ausstellungstages
# Eine Zeile je Katze, sortiert nach der Käfignummer des Tages.
# Koordinaten in cm auf A4 hochkant, Ursprung oben links.
SETORIENTATION 0
SETBORDERBOTTOM 1.9

# ---------------------------------------------------------------------------
# Jede Seite: Kopfband und Fußzeile
# ---------------------------------------------------------------------------
IFNEWPAGE
GRAPHIC 1.5,0.9,1.7,0,LOGO.JPG
SETFONT Arial,16PT,BOLD
TEXTOUTRECT 3.6,0.95,8.8,0.75,LEFT,CENTER,"Katalog"
SETFONT Arial,10PT,BOLD
TEXTOUTRECT 3.6,1.75,8.8,0.5,LEFT,CENTER,$Ausstellungsbezeichnung$
SETFONT Arial,11PT,BOLD
TEXTOUTRECT 12.5,0.95,7,0.6,RIGHT,CENTER,$Datum$
SETFONT Arial,9PT
TEXTOUTRECT 12.8,1.75,6.7,0.5,RIGHT,CENTER,$AusstellungsOrt$
SETLINE 0.05
MOVETO 1.5,2.85
LINETO 19.5,2.85
SETLINE 0.02
MOVETO 1.5,28.15
LINETO 19.5,28.15
SETFONT Arial,7PT
TEXTOUTRECT 1.5,28.25,8,0.4,LEFT,CENTER,$Ausstellungsbezeichnung$
# "Seite n von m" in der Mitte der Fußzeile
TEXTOUTRECT 9.6,28.25,1.5,0.4,RIGHT,CENTER,"Seite"
TEXTOUTRECT 11.15,28.25,0.46,0.4,CENTER,CENTER,$Seite$
TEXTOUTRECT 11.64,28.25,0.5,0.4,LEFT,CENTER,"von"
TEXTOUTRECT 12.16,28.25,1.0,0.4,LEFT,CENTER,$Seiten$
TEXTOUTRECT 13.5,28.25,6,0.4,RIGHT,CENTER,$Datum$
MOVETO 1.5,2.9
ENDNEWPAGE

# ---------------------------------------------------------------------------
# Erste Seite: Begrüßung und Lesehilfe
# ---------------------------------------------------------------------------
IFFIRSTPAGE
SETFONT Arial,12PT,BOLD
TEXTOUTRECT 1.5,+0.35,18,0.6,CENTER,CENTER,"Herzlich willkommen auf unserer Ausstellung!"
SETFONT Arial,8PT,ITALIC
TEXTOUTRECT 2.5,+0.1,16,0,CENTER,TOP,"Die Katzen sind nach ihren Käfignummern geordnet; die Käfignummer ist zugleich die Katalognummer. Angegeben sind Rasse, Farbe, Geschlecht, Geburtsdatum, Eltern, Züchter und Chipnummer jeder Katze sowie die Klassen, in denen sie ausgestellt wird."
SETLINE 0.02
MOVETO 1.5,+0.3
LINETO 19.5,+0
MOVETO 1.5,+0.05
ENDFIRSTPAGE

# ---------------------------------------------------------------------------
# Eine Katze
# ---------------------------------------------------------------------------
BEGINDETAIL 3.41
MOVETO 1.5,+0.15
SETFONT Arial,16PT,BOLD
TEXTOUTRECT 1.5,+0,1.9,0.7,LEFT,CENTER,$KaefigNr$,NONEWLINE
SETFONT Arial,10PT,BOLD
TEXTOUTRECT 3.6,+0.08,15.9,0.5,LEFT,CENTER,$KatzeNameTitel$,NONEWLINE

MOVETO ,+0.5
SETFONT Arial,7PT,ITALIC
TEXTOUTRECT 3.6,+0,1.7,0.38,LEFT,CENTER,"Klasse:",NONEWLINE
SETFONT Arial,8PT,BOLD
TEXTOUTRECT 5.3,+0,14.2,0.38,LEFT,CENTER,$KatzeKlasse$,NONEWLINE

MOVETO ,+0.38
SETFONT Arial,7PT,ITALIC
TEXTOUTRECT 3.6,+0,1.7,0.36,LEFT,CENTER,"Rasse:",NONEWLINE
TEXTOUTRECT 10.8,+0,1.6,0.36,LEFT,CENTER,"Farbe:",NONEWLINE
SETFONT Arial,8PT
TEXTOUTRECT 5.3,+0,5.4,0.36,LEFT,CENTER,$KatzeRasse$,NONEWLINE
TEXTOUTRECT 12.4,+0,7.1,0.36,LEFT,CENTER,$KatzeFarbe$,NONEWLINE

MOVETO ,+0.36
SETFONT Arial,7PT,ITALIC
TEXTOUTRECT 3.6,+0,1.7,0.36,LEFT,CENTER,"Geschlecht:",NONEWLINE
TEXTOUTRECT 10.8,+0,1.6,0.36,LEFT,CENTER,"Geboren:",NONEWLINE
SETFONT Arial,8PT
TEXTOUTRECT 5.3,+0,5.4,0.36,LEFT,CENTER,$Katzegeschlecht$,NONEWLINE
TEXTOUTRECT 12.4,+0,7.1,0.36,LEFT,CENTER,$KatzeGeburtsdatum$,NONEWLINE

MOVETO ,+0.36
SETFONT Arial,7PT,ITALIC
TEXTOUTRECT 3.6,+0,1.7,0.36,LEFT,CENTER,"Vater:",NONEWLINE
TEXTOUTRECT 10.8,+0,1.6,0.36,LEFT,CENTER,"Mutter:",NONEWLINE
SETFONT Arial,8PT
TEXTOUTRECT 5.3,+0,5.4,0.36,LEFT,CENTER,$KatzeVater$,NONEWLINE
TEXTOUTRECT 12.4,+0,7.1,0.36,LEFT,CENTER,$KatzeMutter$,NONEWLINE

MOVETO ,+0.36
SETFONT Arial,7PT,ITALIC
TEXTOUTRECT 3.6,+0,1.7,0.36,LEFT,CENTER,"Züchter:",NONEWLINE
TEXTOUTRECT 10.8,+0,1.6,0.36,LEFT,CENTER,"Chip-Nr.:",NONEWLINE
SETFONT Arial,8PT
TEXTOUTRECT 5.3,+0,5.4,0.36,LEFT,CENTER,$Katzezuechter$,NONEWLINE
TEXTOUTRECT 12.4,+0,7.1,0.36,LEFT,CENTER,$KatzeChipNummer$,NONEWLINE

MOVETO ,+0.36
SETFONT Arial,7PT,ITALIC
TEXTOUTRECT 3.6,+0,1.7,0.36,LEFT,CENTER,"Aussteller:",NONEWLINE
SETFONT Arial,8PT
TEXTOUTRECT 5.3,+0,14.2,0.36,LEFT,CENTER,$Tierhaltername$,NONEWLINE

# Die Anschrift hat eine eigene Zeile, damit der Ort in seine Spalte passt.
MOVETO ,+0.36
SETFONT Arial,7PT,ITALIC
TEXTOUTRECT 3.6,+0,1.7,0.36,LEFT,CENTER,"Anschrift:",NONEWLINE
SETFONT Arial,8PT
TEXTOUTRECT 5.3,+0,6.8,0.36,LEFT,CENTER,$Ausstellerstrasse$,NONEWLINE
TEXTOUTRECT 12.2,+0,7.3,0.36,LEFT,CENTER,$AusstellerOrt$,NONEWLINE

SETLINE 0.01
MOVETO 1.5,+0.45
LINETO 19.5,+0
ENDDETAIL

# ---------------------------------------------------------------------------
# Letzte Seite: Abschluss
# ---------------------------------------------------------------------------
IFLASTPAGE
SETLINE 0.05
MOVETO 1.5,+0.3
LINETO 19.5,+0
SETFONT Arial,10PT,BOLD
TEXTOUTRECT 1.5,+0.3,18,0.5,CENTER,CENTER,"Ende des Katalogs"
SETFONT Arial,8PT,ITALIC
TEXTOUTRECT 1.5,+0.05,18,0.45,CENTER,CENTER,"Änderungen und Irrtümer vorbehalten. Wir wünschen allen Ausstellern viel Erfolg!"
ENDLASTPAGE
