#pragma once

// Saving the attached controller's parameters as a settings document, and
// opening a settings document into the parameter set.

#include "settings_file/device_params.h"

#include <QString>
#include <QStringList>

namespace vepe {

// Reads every section from the controller, in this order: 2/18 (the
// sections PidControllInd, PidControllRes, SinConfig, Temperature), 2/49
// for VE and PE (LineKoiff_VE, LineKoiff_PE), 2/33 for VE and PE
// (RangePosition, RangePositionPE), 2/32 (ProtectValue), 2/43 (PID_VE),
// 2/44 (PID_PE). Every read is tried; a section whose read failed keeps
// what out held. Gives the names of the sections that could not be read,
// in document order; empty when all were read.
QStringList readDeviceParams(TDeviceParams &out);

struct SettingsFileResult
{
    bool ok = false;
    QString error;              // why not, when !ok; for a message box
    QStringList failedSections; // save: the sections the controller did not answer
};

// Reads the controller and writes the document to path. When any read
// fails, nothing is written and a file already at path stays as it was;
// the file is replaced only by a complete document (written beside it and
// renamed over it). Blocks for the exchanges.
SettingsFileResult saveSettingsFile(const QString &path);

// Reads and checks the whole document at path; set is replaced only when
// the document is valid, and keeps every value otherwise. Sends nothing.
SettingsFileResult openSettingsFile(const QString &path, TDeviceParams &set);

// The line the window puts at the top of its report after a save or an
// open that succeeded.
QString savedReportLine();
QString openedReportLine();

} // namespace vepe
