#pragma once

#include <QString>

class QIODevice;
class TPlxPrint;

/**
 * Draws every page of document (loaded, template read, drawn at scale 1.0)
 * into a PDF on device, A4 in the document's orientation, as a printer
 * would get it. False with a German reason in error when the PDF cannot be
 * written.
 */
bool SchreibePdf(TPlxPrint &document, QIODevice *device, QString &error);
