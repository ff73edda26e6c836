#pragma once

// The strip at the top of a panel: a caption on a vertical gradient.

#include <QColor>
#include <QString>
#include <QWidget>

namespace vepe {

class HeaderBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit HeaderBar(QWidget *parent = nullptr);
    explicit HeaderBar(const QString &text, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);

    QColor gradientTop() const;
    QColor gradientBottom() const;
    void setGradient(const QColor &top, const QColor &bottom);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont captionFont() const;

    QString m_text;
    QColor m_top;
    QColor m_bottom;
};

} // namespace vepe
