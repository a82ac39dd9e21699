#pragma once
// The option panel: the container of one highlight's popup content (jumpers, switches, labels,
// lists) and the explanatory text, anchors and activation handlers it hands to the popup.

#include "Anchors.h"

#include <QColor>
#include <QStringList>
#include <QWidget>
#include <functional>

class QPlainTextEdit;

class TRadioPanel : public QWidget
{
    Q_OBJECT
public:
    enum TBevelCut { bvNone, bvLowered, bvRaised };
    using TNotifyEvent = std::function<void(QObject *sender)>;

    explicit TRadioPanel(QWidget *owner = nullptr);

    // Stored for board code; nothing reads or fires them.
    bool RadioEnabled = false;
    TNotifyEvent OnRadioChange;

    // The explanatory text of the popup, one entry a line. Assignment copies.
    const QStringList &lines() const { return FLines; }
    void setLines(const QStringList &lines) { FLines = lines; }

    // Height of the popup's status memo under the panel.
    int memoHeight() const { return FMemoHeight; }
    void setMemoHeight(int height) { FMemoHeight = height; }

    // Handed to the popup, which calls them (with itself as sender) when it becomes, or stops
    // being, the active window.
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;

    // The anchors the panel takes once it is in its popup.
    Anchors finalAnchors() const { return FFinalAnchors; }
    void setFinalAnchors(Anchors anchors);

    // Set by the popup that took the panel in.
    bool inPopup() const { return FInPopup; }
    void setInPopup(bool value) { FInPopup = value; }
    QPlainTextEdit *statusMemo() const { return FStatusMemo; }
    void setStatusMemo(QPlainTextEdit *memo) { FStatusMemo = memo; }

    // The panel's colour: the button face unless the layout sets another.
    QColor color() const { return FColor; }
    void setColor(const QColor &color);

    TBevelCut bevelOuter() const { return FBevelOuter; }
    void setBevelOuter(TBevelCut cut);
    TBevelCut bevelInner() const { return FBevelInner; }
    void setBevelInner(TBevelCut cut);
    int bevelWidth() const { return FBevelWidth; }
    void setBevelWidth(int width);
    int borderWidth() const { return FBorderWidth; }
    void setBorderWidth(int width);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList FLines;
    QPlainTextEdit *FStatusMemo = nullptr;
    int FMemoHeight = 58;
    Anchors FFinalAnchors = DefaultAnchors;
    bool FInPopup = false;
    QColor FColor;
    TBevelCut FBevelOuter = bvNone;
    TBevelCut FBevelInner = bvNone;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
};
