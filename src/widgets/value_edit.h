#pragma once

// A read-only number field of the service windows: the operator changes it
// through the value input window that a click opens, and Enter in it sends
// the number on. It shows no context menu.

#include <QLineEdit>

namespace vepe {

class ValueEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit ValueEdit(const char *name, QWidget *parent = nullptr);

    int number() const { return text().toInt(); }
    void setNumber(qint64 value) { setText(QString::number(value)); }

signals:
    void clicked();
    void entered();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace vepe
