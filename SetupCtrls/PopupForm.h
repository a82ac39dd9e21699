#pragma once
// The popup window of a highlight group: a small stay-on-top tool window with the group's
// option panel, its explanatory text, Previous, Next and Done buttons and a status bar.

#include "Anchors.h"

#include <QWidget>
#include <functional>

class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class TBoardHighlight;
class TRadioPanel;

class TPopupForm : public QWidget
{
    Q_OBJECT
public:
    // Owned by the highlight that builds it; it reports its activation changes to it.
    explicit TPopupForm(TBoardHighlight *highlight);

    TBoardHighlight *highlight() const { return FHighlight; }

    // Close when the pointer leaves the window, frame and title bar included (it came in from
    // the highlight).
    bool closeOnLeave() const { return FCloseOnLeave; }
    void setCloseOnLeave(bool value);

    // The ordinal of the highlight type; with the caption it identifies a group's popup.
    int tag() const;
    void setTag(int tag);

    // Takes the panel in: at the top-left corner, shown, anchored as it asks.
    void adoptPanel(TRadioPanel *panel);
    // Creates the status bar, the buttons and the memo under a panel of the given memo height,
    // laid out for the client area as it is now and again once the window's frame is known.
    void buildControls(int memoHeight);
    // Puts the window's frame at the laid-out place, moved back onto the primary screen where
    // it would stick out.
    void placeAt(QPoint laidOut);

    // The option panel's activation handlers, called with the popup as sender.
    std::function<void(QObject *)> OnActivate;
    std::function<void(QObject *)> OnDeactivate;

    QStatusBar *PopupStatus = nullptr;
    QPushButton *PreviousButton = nullptr;
    QPushButton *NextButton = nullptr;
    QPushButton *DoneButton = nullptr;
    QPlainTextEdit *StatusMemo = nullptr;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ActivationChanged(bool active);
    void layOutControls();
    QPushButton *addButton(const QString &name, const QString &text, Anchors anchors,
                           void (TBoardHighlight::*command)());

    TBoardHighlight *FHighlight;
    TRadioPanel *FPanel = nullptr;
    bool FCloseOnLeave = false;
    int FMemoHeight = 0;
};
