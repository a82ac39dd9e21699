#pragma once
// The menu item of a highlight group: choosing it runs the click handler of the highlight that
// created it, which opens and pins, or closes, the group's popup.

#include <QAction>
#include <QPointer>

class TBoardHighlight;

class THighlightMenuItem : public QAction
{
    Q_OBJECT
public:
    THighlightMenuItem(const QString &caption, TBoardHighlight *highlight, QObject *parent);

    // Runs the item's click handler with the given sender, as choosing the item does with the
    // item itself as sender.
    void Click(QObject *sender);

private:
    QPointer<TBoardHighlight> FHighlight; // the menus outlive a highlight that goes
};
