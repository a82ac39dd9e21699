#pragma once
// A highlight circle on the board photograph: a coloured ring blended into the picture under
// it, lit while the pointer is on it or its group, opening the popup of its option panel. The
// ring is blended at the resolution of the screen it is painted on.
//
// Assistive technology sees a button named by the caption text, described by its kind and
// whether the group's popup is open ("setting, popup closed"), expandable and expanded while
// the popup is open; its press action opens the popup and holds it, as pointing at the
// highlight and clicking does.

#include "HighlightType.h"

#include <QImage>
#include <QList>
#include <QWidget>
#include <QtGlobal>

class QAction;
class QMenu;
class QMenuBar;
class TBoardImage;
class TPopupForm;
class TRadioPanel;

class TBoardHighlight : public QWidget
{
    Q_OBJECT
public:
    explicit TBoardHighlight(QWidget *owner = nullptr);

    // Entering the highlight opens its popup.
    bool createPopup() const { return FCreatePopup; }
    void setCreatePopup(bool value) { FCreatePopup = value; }

    // Ring colour and strengths, the menu that lists the highlight, half of its group key.
    THighlightType highlightType() const { return FHighlightType; }
    void setHighlightType(THighlightType type);

    // The option panel that the popup shows; not owned. A panel serves one group only: naming
    // a panel that a highlight of another group names is refused.
    TRadioPanel *radioPanel() const { return FRadioPanel; }
    void setRadioPanel(TRadioPanel *panel);

    // The menu caption and, without its "&" marks, the popup caption; the other half of the
    // group key.
    const QString &title() const { return FTitle; }
    void setTitle(const QString &title);
    const QString &captionText() const { return FCaptionText; }
    // The title made an identifier: the stem of the names of the highlight's menu items.
    const QString &nameText() const { return FNameText; }

    QRgb ringColor() const { return highlightTypeFacts(FHighlightType).ringColor; }
    float restStrength() const { return highlightTypeFacts(FHighlightType).restStrength; }
    float litStrength() const { return highlightTypeFacts(FHighlightType).litStrength; }
    float brightStrength() const { return highlightTypeFacts(FHighlightType).brightStrength; }

    bool lit() const { return FLit; }
    bool pinned() const { return FPinned; }
    bool popupActive() const { return FPopupActive; }
    TPopupForm *popup() const { return FPopup; }

    // The look on screen now, once painted; its device pixel ratio is that of the last paint.
    const QImage &currentLook() const;

    // The group's popup is on screen.
    bool popupOpen() const { return FPopupOpen; }
    // The board image the highlight and its group act on; none when the parent is anything else.
    TBoardImage *boardImage() const;

    // Pointer notifications; forwarded is 1 when a member of the group passes them on.
    void MouseEnter(int forwarded);
    void MouseLeave(int forwarded);
    void Click();
    void PinGroup();
    void PinPopup();
    void ShowPopup();
    void SetPopupActive(bool value, bool propagate);
    void PopupClose();
    void Light();
    void ClearLit();
    void PreviousClick();
    void NextClick();
    void DoneClick();
    // The click handler of the group's menu item; the sender is the item, or a highlight whose
    // Previous or Next arrives here.
    void MenuItemClick(QObject *sender);
    // Opens the group's popup and holds it open: pointing at the highlight, clicking and
    // moving away.
    void Press();

signals:
    // A left click, before mouseUp().
    void clicked();
    // The mouse as any control reports it, in the highlight's coordinates: every press of any
    // button (each press of a double click too), every move over the highlight or while a
    // button pressed on it is held, and every release of a button pressed on it.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Look { Rest, Lit, Bright };

    void FirstPaint();
    Look LookNow() const;
    void PrepareBitmaps(qreal ratio);
    void ForgetLooks();
    void BlendCurrentLook();
    QImage SurfaceUnderneath(qreal ratio) const;
    void DescribeState();
    void SetPopupOpen(bool open);
    static TBoardHighlight *AsHighlight(QObject *object);
    QList<TBoardHighlight *> Group() const;
    bool SameGroup(const TBoardHighlight &other) const;
    void BuildMenu();
    void SetMenuCheck(bool value);
    QMenu *TypeMenuOf() const;
    QAction *GroupItemIn(const QMenu &menu) const;
    void WalkMenu(int step);

    QImage FRestBitmap;
    QImage FBrightBitmap;
    QImage FLitBitmap;
    QImage FUnderneath; // what the looks are blended into
    qreal FLooksRatio = 0; // the device pixel ratio the looks were prepared at; 0 before the first paint
    THighlightType FHighlightType = htOptions;
    bool FLit = false;
    TPopupForm *FPopup = nullptr;
    QString FTitle;
    QString FCaptionText;
    QString FNameText;
    QMenuBar *FMenu = nullptr; // the board image's menu bar, taken at the first paint
    bool FFirstPaintDone = false;
    bool FCreatePopup = true;
    bool FPinned = false;
    TRadioPanel *FRadioPanel = nullptr;
    bool FPopupActive = false;
    bool FPressed = false;
    bool FPopupOpen = false;
};
