#pragma once

// How the windows show a value of the settings document: the caption it
// has on its page and the value in that page's unit (30 mA, not the 372
// counts the document stores), and whether the parameter transfer writes
// it at all.

#include <QCoreApplication>
#include <QString>

namespace vepe {

class SettingsCaptions
{
    Q_DECLARE_TR_FUNCTIONS(SettingsCaptions)
public:
    // "ПИД VE, индуктивный датчик: \"П\" часть"; the document's own name for a
    // leaf it does not know.
    static QString caption(const QString &section, const QString &leaf);
    // The stored value in the page's unit, with the unit.
    static QString shown(const QString &section, const QString &leaf, const QString &stored);
};

// The live regulator coefficients are saved and compared, but the transfer
// never writes them.
bool transferWritesSection(const QString &section);

} // namespace vepe
