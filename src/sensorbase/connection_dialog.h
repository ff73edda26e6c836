#pragma once

// "Подключение к базе обмеров": where the base lives. The file on this
// computer, or a PostgreSQL server that several benches share (address,
// port, database, user). There is no password field: the console never
// keeps one; libpq reads it from the user's password or service file.

#include "sensorbase/base_location.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace vepe {

class BaseConnectionDialog : public QDialog
{
    Q_OBJECT
public:
    explicit BaseConnectionDialog(QWidget *parent = nullptr);

    void setLocation(const BaseLocation &location);
    BaseLocation location() const;

protected:
    // A server needs its database and user: refused with a word, the
    // dialog stays open.
    void accept() override;

private:
    void followKind();

    QString m_folder;
    QRadioButton *m_sqlite = nullptr;
    QRadioButton *m_postgreSql = nullptr;
    QLabel *m_file = nullptr;
    QLineEdit *m_host = nullptr;
    QSpinBox *m_port = nullptr;
    QLineEdit *m_database = nullptr;
    QLineEdit *m_user = nullptr;
    QWidget *m_serverFields = nullptr;
};

} // namespace vepe
