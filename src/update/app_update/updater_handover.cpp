#include "update/app_update/updater_handover.h"

#include "base/atomic_file.h"
#include "update/app_update/update_address.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

namespace vepe {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(UpdaterHandOver)
};

bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

} // namespace

QString handOverFilePath(const QString &folder)
{
    return QDir(folder).filePath(QLatin1String(kHandOverFileName));
}

bool writeHandOverFile(const QString &folder, const QString &consoleProgramName, QString *error)
{
    const QByteArray text = "[exe_name]\nname=" + consoleProgramName.toUtf8() + "\n";
    return writeFileAtomically(handOverFilePath(folder), text, error);
}

QString readHandOverFile(const QString &folder)
{
    const QString path = handOverFilePath(folder);
    if (!QFile::exists(path))
        return {};
    const QSettings file(path, QSettings::IniFormat);
    const QString name = file.value(QStringLiteral("exe_name/name")).toString().trimmed();
    return isPlainFileName(name) ? name : QString();
}

void removeUpdateLeftovers(const QString &folder)
{
    QFile::remove(handOverFilePath(folder));
}

QStringList updaterArguments(const QUrl &documentUrl, const QString &product)
{
    return {QStringLiteral("-lxml"), documentUrl.toString(QUrl::FullyEncoded), QStringLiteral("-name"), product};
}

std::optional<UpdaterArguments> parseUpdaterArguments(const QStringList &arguments, QString *error)
{
    UpdaterArguments parsed;
    bool haveDocument = false;
    bool haveProduct = false;
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        const QString &option = arguments[i];
        if (i + 1 >= arguments.size()) {
            if (error)
                *error = Texts::tr("у параметра %1 нет значения").arg(option);
            return std::nullopt;
        }
        const QString &value = arguments[i + 1];
        if (option == QLatin1String("-lxml") && !haveDocument) {
            parsed.documentUrl = QUrl(value, QUrl::StrictMode);
            haveDocument = true;
            if (!isFetchableUrl(parsed.documentUrl)) {
                if (error)
                    *error = Texts::tr("адрес описания обновления не http или https: %1").arg(value);
                return std::nullopt;
            }
        } else if (option == QLatin1String("-name") && !haveProduct) {
            parsed.product = value;
            haveProduct = true;
            if (value.isEmpty()) {
                if (error)
                    *error = Texts::tr("пустое имя продукта");
                return std::nullopt;
            }
        } else {
            if (error)
                *error = Texts::tr("неизвестный параметр: %1").arg(option);
            return std::nullopt;
        }
    }
    if (!haveDocument || !haveProduct) {
        if (error)
            *error = Texts::tr("нужны параметры -lxml <адрес> и -name <продукт>");
        return std::nullopt;
    }
    return parsed;
}

} // namespace vepe
