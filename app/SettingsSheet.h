#pragma once
// The settings sheet: one page that takes the board's settings to the bench. The title with the
// date, the board photograph with the settings circles, the chosen mode, termination and
// position, the jumpers and the DIP switch drawn as their popups show them with their states in
// words, and each panel's explanation. Everything is read from a main window's controls, so the
// sheet shows what the board rules made of the choices. Drawn as vectors and text; saved as PDF
// or PNG, or printed.

#include <QDate>
#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
class QPainter;
class QWidget;
class TMainForm;

class SettingsSheet
{
public:
    explicit SettingsSheet(const TMainForm &form, QDate date = QDate::currentDate());

    // A4, or Letter where the locale measures in US units; portrait with half-inch margins.
    static QPageLayout defaultPageLayout();

    // Paints the page with painter, whose origin is the top-left corner of the layout's paint
    // rectangle and whose unit is a device pixel at resolution dots per inch.
    void paint(QPainter &painter, const QPageLayout &layout, int resolution) const;

    // Where one of the form's drawn controls stands on the page, in points from the page's
    // top-left corner; null for a control the sheet does not draw.
    QRectF placeOnPage(const QWidget &control, const QPageLayout &layout) const;

    // The choices, every jumper and the DIP switch as a plain-text table, a line a row.
    QString table() const;

    // A name the sheet can be saved under: one ending in .pdf or .png, in any case.
    static bool isSheetFileName(const QString &fileName);
    // Writes the page as PDF or PNG, as the name's extension says, whole or not at all. Returns
    // why nothing was written, or an empty string.
    QString save(const QString &fileName) const;
    // Prints the page on the printer's page size.
    void print(QPagedPaintDevice &printer) const;

private:
    struct Placement;
    Placement placementOn(const QPageLayout &layout) const;
    QByteArray pdfBytes(const QPageLayout &layout) const;
    QByteArray pngBytes(const QPageLayout &layout) const;
    void paintPage(QPainter &painter) const;
    void paintTitle(QPainter &painter) const;
    void paintPhotograph(QPainter &painter) const;
    void paintChoices(QPainter &painter) const;
    void paintPositionSection(QPainter &painter) const;
    QString modeChoice() const;
    QString terminationChoice() const;
    QString positionChoice() const;

    const TMainForm &FForm;
    QDate FDate;
};
