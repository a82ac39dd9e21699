#pragma once
// The popup window of a highlight group: a small stay-on-top tool window with the group's
// option panel, its explanatory text, Previous, Next and Done buttons and a status bar.

#include "Anchors.h"

#include <QWidget>
#include <functional>
#include <optional>

class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class TBoardHighlight;
class TRadioPanel;

class TPopupForm : public QWidget
{
    Q_OBJECT
public:
    // The whole popup of the highlight's group, captioned caption: the panel (or none) taken in
    // at the top-left corner, the client area sized from it, the first outer size kept as the
    // least, the controls under the panel, and the window placed where the panel was laid out.
    // Owned by the highlight; it reports its activation changes to it.
    TPopupForm(TBoardHighlight *highlight, TRadioPanel *panel, const QString &caption);

    TBoardHighlight *highlight() const { return FHighlight; }

    // Close when the pointer leaves the window, frame and title bar included (it came in from
    // the highlight).
    bool closeOnLeave() const { return FCloseOnLeave; }
    void setCloseOnLeave(bool value);

    // The ordinal of the highlight type; with the caption it identifies a group's popup.
    int tag() const;
    void setTag(int tag);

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
    void takePanel();
    void sizeClientArea();
    std::optional<QPoint> laidOutPlace() const;
    void placeAt(QPoint laidOut);
    void buildControls();
    void layOutControls();
    QPushButton *addButton(const QString &name, const QString &text, Anchors anchors,
                           void (TBoardHighlight::*command)());

    TBoardHighlight *FHighlight;
    TRadioPanel *FPanel;
    bool FCloseOnLeave = false;
    int FMemoHeight = 0;
};
