#pragma once
// Reads the rich text of the help window into a text document: the part of RTF that word
// processors write for formatted paragraphs (font, size, bold, colour, alignment).

#include <QByteArrayView>

class QTextDocument;

// Replaces the document's content with the text of rtf. Every input gives a document: what
// cannot be read is skipped, groups left open end with the input and extra closing braces are
// ignored. Bytes above 0x7F decode as Windows-1252, the code page the program's text uses.
void readRtf(QByteArrayView rtf, QTextDocument &document);
