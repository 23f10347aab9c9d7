# Testvorlage für das Golden-Bild: Rahmen, Texte in allen Ausrichtungen,
# Feldbezüge, Bilder aller Arten, Linien
SETORIENTATION 0
SETBORDERBOTTOM 1.5
SETLINE 0.05
MOVETO 1,1
LINETO 20,1
LINETO 20,28.7
LINETO 1,28.7
LINETO 1,1
SETFONT Arial,20pt,bold
TEXTOUTRECT 1.5,1.5,18,0,CENTER,TOP,$Ausstellung$
SETFONT Verdana,10pt
TEXTOUTRECT 1.5,+0.2,18,0.6,LEFT,CENTER,"Links, mittig"
TEXTOUTRECT 1.5,+0,18,0.6,CENTER,CENTER,Zentriert
TEXTOUTRECT 1.5,+0,18,0.6,RIGHT,BOTTOM,"Rechts unten — 5 €"
SETFONT Arial,12pt,italic,underline
TEXTOUTRECT 1.5,+0.3,6,0,LEFT,TOP,"Ein längerer Text, der in dem schmalen Kasten umbricht und mehrere Zeilen belegt."
SETFONT Arial,-12pt
TEXTOUTRECT 1.5,+0.3,18,0,LEFT,TOP,"&Datei && Fenster (Zeichenhöhe ohne internen Abstand)"
GRAPHIC 1.5,12,4,0,colour-200x100.bmp
GRAPHIC +0.5,12,4,0,colour-200x100.jpg
GRAPHIC +0.5,12,4,0,inkscape-200x100.wmf
GRAPHIC +0.5,12,3,3,grey-200x100.jpg
SETLINE 0.02
MOVETO 1.5,16
BEGINDETAIL 0.8
SETFONT Arial,11pt
TEXTOUTRECT 1.5,+0,6,0.8,LEFT,CENTER,$Name$,NONEWLINE
TEXTOUTRECT +0,+0,8,0.8,LEFT,CENTER,$Rasse$
MOVETO 1.5,+0
LINETO 19.5,+0
ENDDETAIL
IFLASTPAGE
SETFONT Arial,9pt
TEXTOUTRECT 1.5,+0.5,18,0,RIGHT,TOP,Ende der Liste
