/*
 * Lets the user choose between the local file and a PostgreSQL server, and trades that choice with
 * the caller as a BaseLocation. The caller fills the dialog with setLocation() and reads it back
 * with location(), which takes its values straight from the widgets. The two radio buttons exclude
 * each other, and a change of choice enables the matching part of the form. Accepting first checks
 * that a server has its database and user.
 */
#include "sensorbase/connection_dialog.h"

#include "widgets/named.h"
#include "widgets/window_modal_message.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vepe {

namespace {

constexpr int kFieldWidth = 260;
// Wide enough for the base's path and the password note in a few lines.
constexpr int kDialogWidth = 500;

} // namespace

BaseConnectionDialog::BaseConnectionDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BaseConnectionDialog"));
    setWindowTitle(tr("Подключение к базе обмеров"));
    setWindowModality(Qt::WindowModal);

    m_sqlite = named(new QRadioButton(tr("Файл на этом компьютере")), "SqliteChoice");
    m_file = named(new QLabel, "SqliteFile");
    m_file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_file->setWordWrap(true);
    m_file->setIndent(22);
    m_postgreSql = named(new QRadioButton(tr("Сервер PostgreSQL (общая база нескольких стендов)")), "PostgreSqlChoice");

    m_host = named(new QLineEdit, "HostEdit");
    m_host->setPlaceholderText(QStringLiteral("localhost"));
    m_port = named(new QSpinBox, "PortEdit");
    // The spin box holds any value set later to this range too, so location() cannot return a port
    // outside it.
    m_port->setRange(1, 65535);
    m_port->setValue(5432);
    m_database = named(new QLineEdit, "DatabaseEdit");
    m_user = named(new QLineEdit, "UserEdit");
    for (QWidget *field : {static_cast<QWidget *>(m_host), static_cast<QWidget *>(m_database),
                           static_cast<QWidget *>(m_user)})
        field->setMinimumWidth(kFieldWidth);

    // One container for all the server's fields, so that a single call enables or disables them
    // together.
    m_serverFields = new QWidget;
    auto *form = new QFormLayout(m_serverFields);
    form->setContentsMargins(22, 0, 0, 0);
    form->addRow(tr("Сервер"), m_host);
    form->addRow(tr("Порт"), m_port);
    form->addRow(tr("База"), m_database);
    form->addRow(tr("Пользователь"), m_user);
    auto *password = named(new QLabel(tr("Пароль программа не хранит. Если сервер его спрашивает, запишите его в "
                                         "файл паролей PostgreSQL ~/.pgpass (строка "
                                         "«сервер:порт:база:пользователь:пароль», права 0600).")),
                           "PasswordNote");
    password->setWordWrap(true);
    form->addRow(password);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Подключить"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    // The pointer names the base class, but the call is virtual: it reaches the accept() below and
    // its check.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_sqlite);
    layout->addWidget(m_file);
    layout->addSpacing(6);
    layout->addWidget(m_postgreSql);
    layout->addWidget(m_serverFields);
    layout->addStretch();
    layout->addWidget(buttons);

    setMinimumWidth(kDialogWidth);
    // One button's signal is enough: the two share a parent and exclude each other, so choosing
    // either one toggles this one. The handler uses the server's container, which must exist
    // before the first setChecked().
    connect(m_sqlite, &QRadioButton::toggled, this, &BaseConnectionDialog::followKind);
    m_sqlite->setChecked(true);
    followKind();
}

void BaseConnectionDialog::setLocation(const BaseLocation &location)
{
    // No widget edits the folder; it is kept only for location() to hand back unchanged.
    m_folder = location.folder;
    // Described as an SQLite base whatever the current kind, so the file's path is shown even
    // while a server is in use.
    m_file->setText(describeLocation(BaseLocation{BaseLocation::Kind::SQLite, location.folder, {}, 5432, {}, {}}));
    (location.kind == BaseLocation::Kind::PostgreSQL ? m_postgreSql : m_sqlite)->setChecked(true);
    m_host->setText(location.host);
    m_port->setValue(location.port);
    m_database->setText(location.database);
    m_user->setText(location.user);
    // Needed when the choice did not change: toggled() is then not emitted.
    followKind();
}

BaseLocation BaseConnectionDialog::location() const
{
    BaseLocation location;
    location.kind = m_postgreSql->isChecked() ? BaseLocation::Kind::PostgreSQL : BaseLocation::Kind::SQLite;
    // The folder and the server's fields are returned for both kinds, so choosing the file does
    // not lose the server typed in before.
    location.folder = m_folder;
    location.host = m_host->text().trimmed();
    location.port = m_port->value();
    location.database = m_database->text().trimmed();
    location.user = m_user->text().trimmed();
    return location;
}

void BaseConnectionDialog::accept()
{
    const BaseLocation chosen = location();
    // location() has trimmed the texts, so a database of spaces alone counts as empty. An empty
    // host passes: describeLocation() shows it as localhost.
    if (chosen.kind == BaseLocation::Kind::PostgreSQL && (chosen.database.isEmpty() || chosen.user.isEmpty())) {
        showWindowModalMessage(this, QMessageBox::Warning, windowTitle(),
                               tr("Укажите базу данных и пользователя сервера."));
        (chosen.database.isEmpty() ? m_database : m_user)->setFocus();
        // Without the base class's accept() the dialog stays open with what was typed. When both
        // fields are empty the focus goes to the database first.
        return;
    }
    QDialog::accept();
}

void BaseConnectionDialog::followKind()
{
    // Disabling the container disables the fields within it but keeps their contents, ready if the
    // server is chosen again.
    m_serverFields->setEnabled(m_postgreSql->isChecked());
    m_file->setEnabled(m_sqlite->isChecked());
}

} // namespace vepe
