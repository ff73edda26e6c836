#pragma once

// A round indicator lamp. It is grey when off; when lit it shows its lit
// colour; when blinking it alternates between its lit colour and grey every
// interval, whether or not it is lit. At start it is neither lit nor
// blinking.

#include <QColor>
#include <QTimer>
#include <QWidget>

namespace vepe {

class BlinkingLed : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor litColor READ litColor WRITE setLitColor)
    Q_PROPERTY(int interval READ interval WRITE setInterval)
    Q_PROPERTY(bool blinking READ isBlinking WRITE setBlinking)
    Q_PROPERTY(bool lit READ isLit WRITE setLit)

public:
    static constexpr int DefaultInterval = 500;

    explicit BlinkingLed(QWidget *parent = nullptr);

    QColor litColor() const;
    void setLitColor(const QColor &color);
    static QColor unlitColor();

    int interval() const;
    // Milliseconds between two changes while blinking; at least 1.
    void setInterval(int ms);

    bool isBlinking() const;
    // Starting to blink shows the lit colour first.
    void setBlinking(bool blinking);

    bool isLit() const;
    void setLit(bool lit);

    // What the lamp shows now: its lit colour (true) or grey.
    bool isShowingLit() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void blink();

    QColor m_litColor;
    bool m_lit = false;
    bool m_blinkPhaseLit = false;
    QTimer m_timer;
};

} // namespace vepe
