#pragma once
// The panel that shows the board picture, keeps itself centred on its window, remembers where
// it was laid out, and hosts the highlight circles as its children.

#include "Picture.h"

#include <QWidget>

class QMenuBar;
class QPainter;
class TBoardHighlight;

// The device pixel ratio of what a painter paints on: a screen's backing store, or an image.
qreal paintTargetRatio(const QPainter &painter);

class TBoardImage : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool stretch READ stretch WRITE setStretch)
    Q_PROPERTY(bool center READ center WRITE setCenter)
    Q_PROPERTY(bool transparent READ transparent WRITE setTransparent)
    Q_PROPERTY(bool scale READ scale WRITE setScale)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(bool centerOnForm READ centerOnForm WRITE setCenterOnForm)

public:
    explicit TBoardImage(QWidget *owner = nullptr);

    const Picture &picture() const { return *FPicture; }
    // Copies the image into the panel's own picture; the caller keeps its image.
    void setPicture(const QImage &image);
    // A picture of the given size of which the panel keeps only the copy it shows (see
    // Picture::setShownCopy()).
    void setPicture(QSize size, const QImage &shown, const Picture::Reload &reload);

    // Draw the picture scaled to the whole panel.
    bool stretch() const { return FStretch; }
    void setStretch(bool value);
    // Without stretch: draw the picture at its own size, centred in the panel.
    bool center() const { return FCenter; }
    void setCenter(bool value);
    bool transparent() const { return FTransparent; }
    void setTransparent(bool value);
    // Only a form designer would use it (height follows width × aspect); kept for the layout.
    bool scale() const { return FScale; }
    void setScale(bool value);
    // Take the picture's size whenever the picture changes, within the size constraints.
    bool autoSize() const { return FAutoSize; }
    void setAutoSize(bool value);
    // Keep the panel centred on its window; takes effect from the first paint.
    bool centerOnForm() const { return FCenterOnForm; }
    void setCenterOnForm(bool value) { FCenterOnForm = value; }

    // The highlight that the start-tour message exercises; not owned.
    TBoardHighlight *first() const { return FFirst; }
    void setFirst(TBoardHighlight *highlight) { FFirst = highlight; }
    // The menu bar into which the highlights add their menus; not owned.
    QMenuBar *menu() const { return FMenu; }
    void setMenu(QMenuBar *menuBar) { FMenu = menuBar; }

    // Where the panel was laid out, in its parent's coordinates, recorded at the first paint
    // before any centring; 0 until then.
    int designLeft() const { return FDesignLeft; }
    int designTop() const { return FDesignTop; }
    // The picture's height divided by its width.
    double aspect() const { return FAspect; }

    // The rectangle that receives the picture.
    QRect DestRect() const;
    // What the panel itself paints (background and picture, no highlights) in an area of it,
    // at the given device pixel ratio.
    QImage PaintedArea(const QRect &area, qreal ratio = 1.0) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Realises the picture's palette on palette-based displays; there are none here.
    virtual bool DoPaletteChange() { return false; }

private:
    void PictureChanged();
    // Takes the First highlight through enter, click and leave, as a user would.
    void StartTour(int forwarded);
    void PaintContent(QPainter &painter) const;
    // The picture scaled straight from its own pixels to a target of the given size at the
    // ratio; kept for the next paint.
    const QImage &DevicePicture(QSize size, qreal ratio) const;
    void FirstPaint();
    bool CenterOnParent(); // true when the panel moved
    void AdjustSizeToPicture();

    Picture *FPicture;
    mutable QImage FDevicePicture;
    bool FStretch = false;
    bool FCenter = false;
    bool FTransparent = false;
    bool FDrawing = false;
    double FAspect = 1.0;
    bool FScale = true;
    bool FAutoSize = true;
    QMenuBar *FMenu = nullptr;
    bool FCenterOnForm = true;
    bool FPainted = false;
    TBoardHighlight *FFirst = nullptr;
    int FDesignLeft = 0;
    int FDesignTop = 0;
};
