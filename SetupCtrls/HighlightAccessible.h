#pragma once
// What assistive technology sees of a highlight: a button that expands into its group's popup,
// whose press action opens the popup and holds it, as pointing at the highlight and clicking does.

#include <QAccessibleWidget>

class TBoardHighlight;

class THighlightAccessible : public QAccessibleWidget
{
public:
    explicit THighlightAccessible(TBoardHighlight *highlight);

    // Makes every highlight seen through this interface; once is enough, more do nothing.
    static void installFactory();

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    TBoardHighlight *highlight() const;
};
