# Meldebestätigung für einen Aussteller
# Eine Zeile je gemeldeter Katze; Meldegebühr auf der letzten Seite.
SETORIENTATION 0
SETBORDERBOTTOM 2.0

# ---------------------------------------------------------------------------
# Jede Seite: Briefkopf und Fußzeile
# ---------------------------------------------------------------------------
IFNEWPAGE
GRAPHIC 16.6,1.0,2.9,0,LOGO.JPG
SETFONT Arial,18PT,BOLD
TEXTOUTRECT 2.0,1.1,14,0.85,LEFT,CENTER,"Meldebestätigung"
SETFONT Arial,11PT,BOLD
TEXTOUTRECT 2.0,2.05,14,0.55,LEFT,CENTER,$Ausstellungsbezeichnung$
SETFONT Arial,9PT
TEXTOUTRECT 2.0,2.65,2.8,0.45,LEFT,CENTER,"Ausstellungstage:"
TEXTOUTRECT 4.8,2.65,8.0,0.45,LEFT,CENTER,$AusstellungsZeitraum$
TEXTOUTRECT 2.0,3.15,2.8,0.45,LEFT,CENTER,"Aussteller:"
TEXTOUTRECT 4.8,3.15,11.6,0.45,LEFT,CENTER,$Ausstellername$
SETLINE 0.05
MOVETO 2.0,4.1
LINETO 19.5,4.1
SETLINE 0.02
MOVETO 2.0,28.1
LINETO 19.5,28.1
SETFONT Arial,7PT
TEXTOUTRECT 2.0,28.2,11,0.4,LEFT,CENTER,$Ausstellungsbezeichnung$
TEXTOUTRECT 13.0,28.2,6.5,0.4,RIGHT,CENTER,$AusstellungsZeitraum$
MOVETO 2.0,4.2
ENDNEWPAGE

# ---------------------------------------------------------------------------
# Erste Seite: Anschrift, Datum, Anschreiben
# ---------------------------------------------------------------------------
IFFIRSTPAGE
SETFONT Arial,6PT,UNDERLINE
TEXTOUTRECT 2.0,4.9,8.5,0.35,LEFT,CENTER,"Ausstellungsleitung - Meldestelle"
SETFONT Arial,10PT
TEXTOUTRECT 2.0,5.5,8.5,0.48,LEFT,CENTER,$AusstellerAnrede$
TEXTOUTRECT 2.0,5.98,8.5,0.48,LEFT,CENTER,$Ausstellername$
TEXTOUTRECT 2.0,6.46,8.5,0.48,LEFT,CENTER,$Ausstellerstrasse$
TEXTOUTRECT 2.0,6.94,8.5,0.48,LEFT,CENTER,$AusstellerOrt$
SETFONT Arial,8PT,ITALIC
TEXTOUTRECT 13.0,5.5,2.6,0.45,LEFT,CENTER,"Datum:"
TEXTOUTRECT 13.0,5.98,2.6,0.45,LEFT,CENTER,"Meldegebühr:"
SETFONT Arial,9PT
TEXTOUTRECT 15.6,5.5,3.9,0.45,RIGHT,CENTER,$Datum$
TEXTOUTRECT 15.6,5.98,3.9,0.45,RIGHT,CENTER,$Meldegebuehrbetrag$
SETFONT Arial,12PT,BOLD
TEXTOUTRECT 2.0,9.3,17.5,0.6,LEFT,CENTER,"Bestätigung Ihrer Meldung"
SETFONT Arial,10PT
TEXTOUTRECT 2.0,+0.25,17.5,0,LEFT,TOP,"Guten Tag,"
TEXTOUTRECT 2.0,+0.15,17.5,0,LEFT,TOP,"vielen Dank für Ihre Meldung. Hiermit bestätigen wir Ihnen die Teilnahme der folgenden Katzen an unserer Ausstellung mit den angegebenen Klassen, Ausstellungstagen und Käfignummern:"
MOVETO 2.0,+0.2
ENDFIRSTPAGE

# ---------------------------------------------------------------------------
# Jede Seite: Spaltenköpfe der Tabelle
# ---------------------------------------------------------------------------
IFNEWPAGE
SETFONT Arial,8PT,BOLD
TEXTOUTRECT 2.0,+0.3,9.0,0.45,LEFT,CENTER,"Katze",NONEWLINE
TEXTOUTRECT 11.2,+0,4.1,0.45,LEFT,CENTER,"Klasse",NONEWLINE
TEXTOUTRECT 15.4,+0,2.0,0.45,CENTER,CENTER,"Samstag",NONEWLINE
TEXTOUTRECT 17.5,+0,2.0,0.45,CENTER,CENTER,"Sonntag",NONEWLINE
SETFONT Arial,7PT,ITALIC
TEXTOUTRECT 2.0,+0.45,9.0,0.35,LEFT,CENTER,"Rasse, Farbe, Geschlecht, Geburtsdatum, Chipnummer",NONEWLINE
TEXTOUTRECT 15.4,+0,2.0,0.35,CENTER,CENTER,"Käfig",NONEWLINE
TEXTOUTRECT 17.5,+0,2.0,0.35,CENTER,CENTER,"Käfig"
SETLINE 0.03
MOVETO 2.0,+0.05
LINETO 19.5,+0
ENDNEWPAGE

# ---------------------------------------------------------------------------
# Eine gemeldete Katze
# ---------------------------------------------------------------------------
BEGINDETAIL 1.55
MOVETO 2.0,+0.12
SETFONT Arial,9PT,BOLD
TEXTOUTRECT 2.0,+0,9.0,0.45,LEFT,CENTER,$KatzeNameTitel$,NONEWLINE
TEXTOUTRECT 15.4,+0,2.0,0.45,CENTER,CENTER,$KatzeMeldungSa$,NONEWLINE
TEXTOUTRECT 17.5,+0,2.0,0.45,CENTER,CENTER,$KatzeMeldungSo$,NONEWLINE
SETFONT Arial,8PT
TEXTOUTRECT 11.2,+0.06,4.1,1.0,LEFT,TOP,$KatzeKlasse$,NONEWLINE

MOVETO 2.0,+0.39
SETFONT Arial,8PT
TEXTOUTRECT 2.0,+0,4.4,0.38,LEFT,CENTER,$KatzeRasse$,NONEWLINE
TEXTOUTRECT 6.5,+0,4.5,0.38,LEFT,CENTER,$KatzeFarbe$,NONEWLINE
SETFONT Arial,9PT,BOLD
TEXTOUTRECT 15.4,+0,2.0,0.38,CENTER,CENTER,$KaefigNrSa$,NONEWLINE
TEXTOUTRECT 17.5,+0,2.0,0.38,CENTER,CENTER,$KaefigNrSo$,NONEWLINE

# Die Chipnummer endet vor der Spalte der Klassen, die drei Zeilen belegen kann.
MOVETO 2.0,+0.38
SETFONT Arial,8PT
TEXTOUTRECT 2.0,+0,2.9,0.38,LEFT,CENTER,$Katzegeschlecht$,NONEWLINE
SETFONT Arial,7PT,ITALIC
TEXTOUTRECT 5.0,+0,0.7,0.38,LEFT,CENTER,"geb.",NONEWLINE
TEXTOUTRECT 7.4,+0,0.8,0.38,LEFT,CENTER,"Chip:",NONEWLINE
SETFONT Arial,8PT
TEXTOUTRECT 5.7,+0,1.6,0.38,LEFT,CENTER,$KatzeGeburtsdatum$,NONEWLINE
TEXTOUTRECT 8.2,+0,2.9,0.38,LEFT,CENTER,$KatzeChipNummer$,NONEWLINE

SETLINE 0.01
MOVETO 2.0,+0.5
LINETO 19.5,+0
ENDDETAIL

# ---------------------------------------------------------------------------
# Letzte Seite: Meldegebühr und Gruß
# ---------------------------------------------------------------------------
IFLASTPAGE
SETLINE 0.03
MOVETO 2.0,+0.15
LINETO 19.5,+0
SETFONT Arial,10PT,BOLD
TEXTOUTRECT 11.2,+0.2,5.3,0.5,LEFT,CENTER,"Meldegebühr gesamt:",NONEWLINE
TEXTOUTRECT 16.5,+0,3.0,0.5,RIGHT,CENTER,$Meldegebuehrbetrag$
SETLINE 0.02
MOVETO 16.5,+0.05
LINETO 19.5,+0
MOVETO 16.5,+0.06
LINETO 19.5,+0
SETFONT Arial,10PT
TEXTOUTRECT 2.0,+0.6,17.5,0,LEFT,TOP,"Bitte bringen Sie diese Bestätigung und die gültigen Impfpässe Ihrer Katzen zur tierärztlichen Einlasskontrolle mit."
TEXTOUTRECT 2.0,+0.5,17.5,0.5,LEFT,CENTER,"Mit freundlichen Grüßen"
TEXTOUTRECT 2.0,+0.2,17.5,0.5,LEFT,CENTER,"Ihre Ausstellungsleitung"
ENDLASTPAGE
