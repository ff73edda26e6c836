#pragma once

// A small slide switch: a knob that sits on the right when on and on the
// left when off, with the state written beside it. A click, or Space or
// Enter with focus, flips it; a disabled switch takes no operator input.
// toggled() is emitted on every change of state, setOn() included.

#include <QWidget>

namespace vepe {

class OnOffSlider : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool on READ isOn WRITE setOn NOTIFY toggled)

public:
    explicit OnOffSlider(QWidget *parent = nullptr);

    bool isOn() const;
    void setOn(bool on);

    // Where the knob is painted for the present state.
    QRectF knobRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void toggled(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QRectF trackRect() const;
    QString caption() const;
    QFont captionFont() const;

    bool m_on = false;
    bool m_pressed = false;
};

} // namespace vepe
