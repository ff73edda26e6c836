#include "auxiliary/language_registry.h"

#include "base/console_settings.h"

#include <QSettings>
#include <QUrl>

#include <memory>

namespace vepe {

namespace {

constexpr char kGroup[] = "Locales";

// Settings keys may not contain '/', which every path has.
QString keyFor(const QString &path)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(path));
}

QString settingKey(const QString &path)
{
    return QStringLiteral("%1/%2").arg(QLatin1String(kGroup), keyFor(path));
}

} // namespace

const QStringList LanguageRegistry::LangStr = {QStringLiteral("RU"), QStringLiteral("ENG")};

QString LanguageRegistry::GetLanToRegistry(const QString &path) const
{
    const QVariant value = openConsoleSettings()->value(settingKey(path));
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

bool LanguageRegistry::SetLanToRegistry(const QString &path, int lang) const
{
    if (lang < 0 || lang >= LangStr.size())
        return false;
    const std::unique_ptr<QSettings> s = openConsoleSettings();
    s->setValue(settingKey(path), LangStr[lang]);
    s->sync();
    return s->status() == QSettings::NoError;
}

} // namespace vepe
